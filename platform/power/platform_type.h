#pragma once

#include <filesystem>
#include <string>

namespace tovrik {

inline constexpr const char* PLATFORM_TYPE_VARIABLE = "TOVRIK_PLATFORM_TYPE";
inline constexpr const char* HANDSET_PLATFORM_TYPE = "Smartphone";
inline constexpr const char* OTHER_PLATFORM_TYPE = "PocketPC";

// The machine's chassis as the system describes it ("handset", "laptop"...):
// the CHASSIS of <root>/etc/machine-info, else the device tree's chassis-type,
// else "handset" for a DMI chassis type of a hand-held; empty when unknown.
std::string MachineChassis(const std::filesystem::path& root = "/");

// The platform type text: TOVRIK_PLATFORM_TYPE when set, else "Smartphone" on
// a handset and "PocketPC" on anything else.
std::string PlatformTypeText(const std::filesystem::path& root = "/");

}  // namespace tovrik
