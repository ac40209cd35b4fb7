#pragma once

#include <cstdint>
#include <string>

namespace tovrik {

// Why the GPS device failed, as far as the worker can tell: what a person
// needs to put it right.
enum class GpsTroubleKind {
  NONE,
  PORT_NOT_FOUND,       // the port's device does not exist (or the port names none)
  PORT_NOT_OPENED,      // it exists but cannot be opened: no access, or no serial port
  NO_LOCATION_SERVICE,  // neither gpsd nor GeoClue answers
  ACCESS_REFUSED,       // the user refused Tovrik the location
  READ_FAILED,          // a read error, bad data, or the service went away
  READ_TIMED_OUT,       // the receiver sent no complete line in time
  WORKER_FAILED,        // an unexpected error of the worker itself
};

struct GpsTrouble {
  GpsTroubleKind kind = GpsTroubleKind::NONE;
  std::string port;        // the port name without ':', "COM3" or "GPD0"
  std::string devicePath;  // the serial device of the port; empty when none or not serial

  bool operator==(const GpsTrouble&) const = default;
};

// The trouble behind a status of the worker (GpsStatus) and the message of its
// gps_exception; the port's device as the devices found it.
GpsTrouble TroubleOf(std::int32_t status, const std::string& message, const std::string& port,
                     const std::string& devicePath, bool deviceMissing);

}  // namespace tovrik
