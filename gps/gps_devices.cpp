#include "gps/gps_devices.h"

#include <optional>

#include "platform/location/location_service.h"
#include "platform/location/port_map.h"
#include "platform/location/settings_file.h"

namespace tovrik {

SystemGpsDevices::SystemGpsDevices(std::filesystem::path settingsFile)
    : settingsFile_(std::move(settingsFile)) {}

SystemGpsDevices::SystemGpsDevices() : SystemGpsDevices(SettingsFilePath()) {}

std::unique_ptr<SerialPort> SystemGpsDevices::OpenSerial(const std::string& portName,
                                                         Clock& clock, Event* stop) {
  const std::optional<std::string> path = PortMap::FromFile(settingsFile_).DevicePath(portName);
  if (!path) return nullptr;
  return TtySerialPort::Open(*path, clock, stop);
}

std::unique_ptr<GpsDaemon> SystemGpsDevices::OpenDaemon(Clock& clock) {
  return OpenLocationService(ForcedLocationService(), clock);
}

}  // namespace tovrik
