#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "gps/gps_devices.h"

namespace tovrik {

// The machine's devices through the port map of `settingsFile`; counts the opens.
class CountingDevices : public GpsDevices {
 public:
  explicit CountingDevices(const std::filesystem::path& settingsFile) : system_(settingsFile) {}
  std::unique_ptr<SerialPort> OpenSerial(const std::string& portName, Clock& clock,
                                         Event* stop) override {
    ++opens;
    return system_.OpenSerial(portName, clock, stop);
  }
  std::unique_ptr<GpsDaemon> OpenDaemon(Clock& clock) override {
    ++opens;
    return system_.OpenDaemon(clock);
  }
  PortFailure LastPortFailure() const override { return system_.LastPortFailure(); }
  int opens = 0;  // read it after the worker was joined

 private:
  SystemGpsDevices system_;
};

}  // namespace tovrik
