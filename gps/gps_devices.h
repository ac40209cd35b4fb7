#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/location/gps_daemon.h"
#include "platform/location/serial_port.h"

namespace tovrik {

class Clock;
class Event;

// Why a serial port could not be opened.
struct PortFailure {
  std::string devicePath;  // the port's device; empty when the port names none
  bool missing = false;    // no such device, or no device named
};

// How a GPS source reaches its devices.
class GpsDevices {
 public:
  virtual ~GpsDevices() = default;
  // The serial port of a name such as "COM3:"; nullptr when it cannot be
  // opened. Its reads wait on `clock` and end when `stop` (may be null) is set.
  virtual std::unique_ptr<SerialPort> OpenSerial(const std::string& portName, Clock& clock,
                                                 Event* stop) = 0;
  // The system GPS service; nullptr when it does not answer.
  virtual std::unique_ptr<GpsDaemon> OpenDaemon(Clock& clock) = 0;
  // Why the last OpenSerial failed; nothing known by default.
  virtual PortFailure LastPortFailure() const { return {}; }
};

// The machine's devices: tty devices through the port map of the settings file
// (read again at every open, so an edited map applies without a restart), and
// gpsd at the address of the environment or GeoClue on the system bus, chosen
// at every open (see platform/location_service.h). Used by one thread.
class SystemGpsDevices : public GpsDevices {
 public:
  explicit SystemGpsDevices(std::filesystem::path settingsFile);
  SystemGpsDevices();

  std::unique_ptr<SerialPort> OpenSerial(const std::string& portName, Clock& clock,
                                         Event* stop) override;
  std::unique_ptr<GpsDaemon> OpenDaemon(Clock& clock) override;
  PortFailure LastPortFailure() const override { return lastPortFailure_; }

 private:
  void LogPortFailure(const std::string& text);

  std::filesystem::path settingsFile_;
  std::string lastFailure_;  // the last port failure logged as a warning
  PortFailure lastPortFailure_;
};

}  // namespace tovrik
