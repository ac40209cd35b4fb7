/*
 * Reads and changes settings in the user's file, keeping no copy here: a read asks
 * ReadSettingsSection for the whole section and converts the text it finds. Writes meet in
 * WriteSection, which builds the new file text from the old one and puts it in place in a single
 * step, or leaves the file alone when nothing would change.
 */
#include "app/application_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "app/logging.h"
#include "platform/location/settings_file.h"

namespace tovrik {
namespace {

constexpr std::string_view GENERAL_SECTION = "General";
constexpr std::string_view WINDOW_SECTION = "MainWindow";
// ReadWindowPlace and WriteWindowPlace pair these keys with numbers by index, so the order must
// stay that of QRect's constructor: left, top, width, height.
constexpr const char* WINDOW_KEYS[]{"Left", "Top", "Width", "Height"};

std::optional<std::string> GeneralSetting(const char* key) {
  auto general = ReadSettingsSection(SettingsFilePath(), GENERAL_SECTION);
  auto found = general.find(key);
  if (found == general.end()) return std::nullopt;
  return found->second;
}

bool WriteSection(std::string_view section, const SettingValues& values) {
  const QString path = QString::fromStdString(SettingsFilePath().string());
  QFile current(path);
  const std::string before =
      current.open(QIODevice::ReadOnly) ? current.readAll().toStdString() : std::string();
  const std::string after = WithSettings(before, section, values);
  // Values already in the file count as written, so saving the same choice twice touches the disk
  // once at most.
  if (after == before) return true;
  // Written beside and renamed over, so a crash never leaves half a file.
  QSaveFile file(path);
  // The order matters: the folder must exist before the file opens, and commit comes last. A step
  // that fails stops the chain, and QSaveFile then drops its temporary file and leaves the old
  // settings in place.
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

}  // namespace

QString ReadPortSetting(const QString& fallback) {
  const std::optional<std::string> port = GeneralSetting(PORT_SETTING);
  // The fallback stands in for a missing key only; a key that is there with an empty value gives
  // an empty port.
  return port ? QString::fromStdString(*port) : fallback;
}

int ReadUnitsSetting() {
  // A missing key and text that is not a number both end as 0, as toInt gives 0 on failure.
  return QString::fromStdString(GeneralSetting(UNITS_SETTING).value_or("0")).toInt();
}

bool WriteSettings(const QString& port, int units) {
  return WriteSection(GENERAL_SECTION,
                      {{PORT_SETTING, port.toStdString()}, {UNITS_SETTING, std::to_string(units)}});
}

std::optional<bool> ReadStartAtLogin() {
  const std::optional<std::string> value = GeneralSetting(START_AT_LOGIN_SETTING);
  if (!value) return std::nullopt;
  const QString text = QString::fromStdString(*value).toLower();
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

bool WriteStartAtLogin(bool on) {
  return WriteSection(GENERAL_SECTION, {{START_AT_LOGIN_SETTING, on ? "true" : "false"}});
}

std::optional<QRect> ReadWindowPlace() {
  auto section = ReadSettingsSection(SettingsFilePath(), WINDOW_SECTION);
  int numbers[std::size(WINDOW_KEYS)];
  for (std::size_t i = 0; i < std::size(WINDOW_KEYS); ++i) {
    auto found = section.find(WINDOW_KEYS[i]);
    // Starts false for each key, so a missing key ends the read just as a bad number does.
    bool ok = false;
    if (found != section.end()) numbers[i] = QString::fromStdString(found->second).toInt(&ok);
    if (!ok) return std::nullopt;
  }
  QRect place(numbers[0], numbers[1], numbers[2], numbers[3]);
  if (place.width() <= 0 || place.height() <= 0) return std::nullopt;
  return place;
}

bool WriteWindowPlace(const QRect& place) {
  // Width and height are stored rather than the right and bottom edges, as QRect::right() is left
  // + width - 1: left 100 and width 800 give 899.
  const int numbers[]{place.left(), place.top(), place.width(), place.height()};
  SettingValues values;
  for (std::size_t i = 0; i < std::size(WINDOW_KEYS); ++i) {
    values.emplace_back(WINDOW_KEYS[i], std::to_string(numbers[i]));
  }
  return WriteSection(WINDOW_SECTION, values);
}

}  // namespace tovrik
