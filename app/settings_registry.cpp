/*
 * Stores registry-style keys as groups of the application's settings. A key object holds just its
 * group name and opens the settings anew for each write.
 */
#include "app/settings_registry.h"

#include <QSettings>

#include "app/application_settings.h"

namespace tovrik {
namespace {

class SettingsKey final : public RegistryKey {
 public:
  explicit SettingsKey(QString group) : group_(std::move(group)) {}

  bool SetString(const std::string& name, const std::string& value) override {
    return Write(name, QString::fromStdString(value));
  }
  bool SetNumber(const std::string& name, std::uint32_t value) override {
    return Write(name, value);
  }

 private:
  bool Write(const std::string& name, const QVariant& value) {
    auto settings = OpenApplicationSettings();
    settings->beginGroup(group_);
    settings->setValue(name.empty() ? SettingsRegistry::DEFAULT_VALUE_NAME
                                    : QString::fromStdString(name),
                       value);
    settings->endGroup();
    // setValue only changes memory; sync writes it out first, so that status can report a failed
    // write as false.
    settings->sync();
    return settings->status() == QSettings::NoError;
  }

  QString group_;
};

}  // namespace

QString SettingsRegistry::GroupOf(const std::string& path) {
  return QString::fromStdString(path).replace('\\', '/');
}

std::unique_ptr<RegistryKey> SettingsRegistry::Open(const std::string& path) {
  auto settings = OpenApplicationSettings();
  settings->beginGroup(GroupOf(path));
  // allKeys also lists values in nested groups, so a key that has only subkeys with values opens
  // too.
  if (settings->allKeys().isEmpty()) return nullptr;
  return std::make_unique<SettingsKey>(GroupOf(path));
}

// Nothing is written here: until a value is set, Open on the same path still returns nullptr.
std::unique_ptr<RegistryKey> SettingsRegistry::Create(const std::string& path) {
  return std::make_unique<SettingsKey>(GroupOf(path));
}

}  // namespace tovrik
