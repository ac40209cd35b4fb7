#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "gps/gps_devices.h"
#include "gps/gps_exception.h"
#include "gps/gps_fix.h"
#include "gps/timed_wakeup.h"
#include "platform/power/power_state.h"

namespace tovrik {

inline const std::string DRIVER_DEVICE_NAME = "GPD0:";
inline const std::string FIX_EVENT_NAME = "GPSFixEvent";
inline constexpr std::uint32_t LINE_TIMEOUT_MS = 4000;    // serial: no complete line
inline constexpr std::size_t MAX_LINE_CHARS = 200;        // serial: longer without CR LF is bad data
inline constexpr std::uint32_t DRIVER_WAIT_MS = 4000;     // driver: wait for new data
// Messages of code 3: no system GPS service, or the user refused us access to it.
inline constexpr const char* DRIVER_OPEN_FAILED = "Error opening GPS IM driver";
inline constexpr const char* DRIVER_ACCESS_REFUSED = "Location access refused by the user";

// Thrown when the stop event ends a wait of the source: the worker is to end
// at once. Deliberately no gps_exception, so it is never reported as a status.
struct GpsStopRequested {};

// What a GPS source needs of the platform.
struct GpsSourceServices {
  Clock& clock;
  TimedWakeup& wakeup;   // timed notifications for the driver wait
  PowerState& power;     // unattended mode
  GpsDevices& devices;
  Event* stop = nullptr;  // ends every wait of the source when set
};

// Owns the GPS input device and turns it into GpsFix records. The name
// "GPD0:" selects the system GPS service, any other a serial port that
// delivers NMEA text. Every device error is thrown as gps_exception and
// leaves the source closed; the next ReadLine opens it again. The system
// stays in unattended mode while the source exists.
class GpsSource {
 public:
  explicit GpsSource(GpsSourceServices services);
  ~GpsSource();
  GpsSource(const GpsSource&) = delete;
  GpsSource& operator=(const GpsSource&) = delete;

  // Stores a different name and opens it (may throw); an equal name changes nothing.
  void SetPortName(const std::string& name);
  // Closes, then opens the device of the current name. Throws codes 3 or 4.
  void Open();
  void Close() noexcept;
  // Opens the device when closed. Serial: the next line, CR LF included.
  // Driver: waits for new data (at most 4000 ms) and returns a text that
  // Decode ignores; code 3 when the service turned us down after opening,
  // with DRIVER_ACCESS_REFUSED when the user did. Throws codes 3 to 6, or
  // GpsStopRequested.
  std::string ReadLine();
  // A valid fix from `line` (serial) or from the service's newest position (driver).
  bool Decode(const std::string& line, GpsFix& fix);

  bool IsOpen() const { return serial_ != nullptr || daemon_ != nullptr; }
  bool IsDriverMode() const { return portName_ == DRIVER_DEVICE_NAME; }
  const std::string& PortName() const { return portName_; }

 private:
  void OpenDriver();
  void OpenSerial();
  std::string ReadSerialLine();
  std::string ReadDriverLine();
  void FailUnlessRunning(ServiceState state);
  [[noreturn]] void Fail(std::string message, std::int32_t code);
  [[noreturn]] void Stopped();

  GpsSourceServices services_;
  UnattendedMode unattended_;
  std::string portName_;
  std::unique_ptr<SerialPort> serial_;
  std::unique_ptr<GpsDaemon> daemon_;
  std::shared_ptr<Event> fixEvent_;
};

}  // namespace tovrik
