/*
 * Turns a serial port name into a device path: the name is first reduced to a key without its
 * colon, then looked up in the overrides, then given the default.
 */
#include "platform/location/port_map.h"

#include <utility>

#include "platform/location/settings_file.h"

namespace tovrik {
namespace {

// "COMn" for n in 0..9, from "COMn" or "COMn:".
std::optional<std::string> PortKey(std::string_view portName) {
  if (portName.ends_with(':')) portName.remove_suffix(1);
  if (portName.size() != 4 || !portName.starts_with("COM")) return std::nullopt;
  if (portName[3] < '0' || portName[3] > '9') return std::nullopt;
  return std::string(portName);
}

}  // namespace

PortMap::PortMap(std::map<std::string, std::string> overrides)
    : overrides_(std::move(overrides)) {}

PortMap PortMap::FromSettings() { return FromFile(SettingsFilePath()); }

PortMap PortMap::FromFile(const std::filesystem::path& settingsFile) {
  return PortMap(ReadSettingsSection(settingsFile, PORTS_SECTION));
}

std::optional<std::string> PortMap::DevicePath(std::string_view portName) const {
  const std::optional<std::string> key = PortKey(portName);
  if (!key) return std::nullopt;
  const auto found = overrides_.find(*key);
  // An override with an empty value counts as none.
  if (found != overrides_.end() && !found->second.empty()) return found->second;
  // The key is four characters long, so this is its digit: "COM3:" becomes "COM3" and then
  // /dev/ttyUSB3.
  return "/dev/ttyUSB" + key->substr(3);
}

}  // namespace tovrik
