#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tovrik {

inline constexpr const char* PORTS_SECTION = "Ports";

// Maps the serial port names "COM0:" to "COM9:" (the colon may be left off) to
// device paths. COMn is /dev/ttyUSBn unless the [Ports] section of the settings
// file names another device, for example COM3=/dev/ttyACM0 or COM1=/dev/rfcomm0
// or a pseudo-terminal. Any other name has no device.
class PortMap {
 public:
  PortMap() = default;
  explicit PortMap(std::map<std::string, std::string> overrides);
  // The defaults with the overrides of the application's settings file.
  static PortMap FromSettings();
  static PortMap FromFile(const std::filesystem::path& settingsFile);

  std::optional<std::string> DevicePath(std::string_view portName) const;

 private:
  std::map<std::string, std::string> overrides_;
};

}  // namespace tovrik
