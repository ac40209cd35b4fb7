/*
 * Works out the platform type from files under `root`. A non-empty environment variable decides
 * alone; otherwise the chassis is the first non-empty answer from machine-info, the device tree
 * and DMI, in that order. Only the chassis "handset" gives the handset type.
 */
#include "platform/power/platform_type.h"

#include <cstdlib>
#include <fstream>
#include <string_view>


namespace tovrik {
namespace {

// DMI chassis type 11: "Hand Held".
constexpr std::string_view DMI_HAND_HELD = "11";

// A file that is missing or cannot be read gives an empty string, which sends MachineChassis on to
// its next source.
std::string FirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line, '\n');
  // Device-tree strings end with a zero byte.
  if (auto end = line.find('\0'); end != std::string::npos) line.resize(end);
  return line;
}

// machine-info is a shell-style KEY=VALUE file without sections.
std::string MachineInfoChassis(const std::filesystem::path& root) {
  std::ifstream in(root / "etc/machine-info");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.starts_with("CHASSIS=")) continue;
    std::string value = line.substr(8);
    // Only a matching pair of quotes is removed: "handset" in quotes gives handset, while a lone
    // quote stays.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    // The first CHASSIS line decides, even when its value is empty.
    return value;
  }
  return {};
}

}  // namespace

std::string MachineChassis(const std::filesystem::path& root) {
  if (std::string chassis = MachineInfoChassis(root); !chassis.empty()) return chassis;
  for (const char* treeFile : {"sys/firmware/devicetree/base/chassis-type", "proc/device-tree/chassis-type"}) {
    if (std::string chassis = FirstLine(root / treeFile); !chassis.empty()) return chassis;
  }
  if (FirstLine(root / "sys/class/dmi/id/chassis_type") == DMI_HAND_HELD) return "handset";
  return {};
}

std::string PlatformTypeText(const std::filesystem::path& root) {
  if (const char* forced = std::getenv(PLATFORM_TYPE_VARIABLE); forced != nullptr && *forced != '\0') {
    return forced;
  }
  return MachineChassis(root) == "handset" ? HANDSET_PLATFORM_TYPE : OTHER_PLATFORM_TYPE;
}

}  // namespace tovrik
