#include "platform/bus/system_bus.h"

#include <systemd/sd-bus.h>

namespace tovrik {

sd_bus* OpenSystemBus(const std::string& address) {
  sd_bus* bus = nullptr;
  if (address.empty()) {
    if (sd_bus_open_system(&bus) < 0) return nullptr;
  } else if (sd_bus_new(&bus) < 0) {
    return nullptr;
  } else if (sd_bus_set_address(bus, address.c_str()) < 0 || sd_bus_set_bus_client(bus, 1) < 0 ||
             sd_bus_start(bus) < 0) {
    sd_bus_unref(bus);
    return nullptr;
  }
  sd_bus_set_method_call_timeout(bus, BUS_CALL_TIMEOUT_USEC);
  return bus;
}

}  // namespace tovrik
