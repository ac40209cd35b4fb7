#include "app/application_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/location/settings_file.h"
#include "app/logging.h"
#include "platform/location/settings_file.h"

namespace tovrik {
namespace {

constexpr std::string_view GENERAL_SECTION = "General";

std::optional<std::string> GeneralSetting(const char* key) {
  auto general = ReadSettingsSection(SettingsFilePath(), GENERAL_SECTION);
  auto found = general.find(key);
  if (found == general.end()) return std::nullopt;
  return found->second;
}

}  // namespace

QString ReadPortSetting(const QString& fallback) {
  const std::optional<std::string> port = GeneralSetting(PORT_SETTING);
  return port ? QString::fromStdString(*port) : fallback;
}

int ReadUnitsSetting() {
  return QString::fromStdString(GeneralSetting(UNITS_SETTING).value_or("0")).toInt();
}

bool WriteSettings(const QString& port, int units) {
  const QString path = QString::fromStdString(SettingsFilePath().string());
  QFile current(path);
  const std::string before =
      current.open(QIODevice::ReadOnly) ? current.readAll().toStdString() : std::string();
  const std::string after =
      WithSettings(before, GENERAL_SECTION,
                   {{PORT_SETTING, port.toStdString()}, {UNITS_SETTING, std::to_string(units)}});
  if (after == before) return true;
  // Written beside and renamed over, so a crash never leaves half a file.
  QSaveFile file(path);
  const bool written = QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
                       file.write(after.data(), qint64(after.size())) == qint64(after.size()) &&
                       file.commit();
  if (written) {
    qCInfo(lcApp).noquote() << "settings written to" << path;
  } else {
    qCWarning(lcApp).noquote() << "settings not written to" << path << ":" << file.errorString();
  }
  return written;
}

}  // namespace tovrik
