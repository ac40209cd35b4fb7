#pragma once

#include <QString>

#include "platform/shell/registry.h"

namespace tovrik {

// The registry on the application's QSettings file (~/.config/Quorl/Tovrik.conf):
// a key path "A\B\C" is the group "A/B/C"; a key exists while it holds a value.
// A key's unnamed default value is stored as "Default", since INI files have no
// empty key names.
class SettingsRegistry final : public Registry {
 public:
  static constexpr const char* DEFAULT_VALUE_NAME = "Default";

  std::unique_ptr<RegistryKey> Open(const std::string& path) override;
  std::unique_ptr<RegistryKey> Create(const std::string& path) override;

  // The QSettings group of a key path.
  static QString GroupOf(const std::string& path);
};

}  // namespace tovrik
