#pragma once

#include <cstdint>
#include <string>

struct sd_bus;

namespace tovrik {

// A hung service must not stall the GPS worker for sd-bus's default 25 s.
inline constexpr std::uint64_t BUS_CALL_TIMEOUT_USEC = 2'000'000;

// A new connection to the system bus ($DBUS_SYSTEM_BUS_ADDRESS or the
// standard socket), or to the bus at `address` when one is given, with
// method calls timed out after BUS_CALL_TIMEOUT_USEC; null when it fails.
sd_bus* OpenSystemBus(const std::string& address);

}  // namespace tovrik
