/*
 * Keeps the desktop entry that starts the program at login. The text is built afresh from the
 * command each time, and both Check and Write use it, so the file on disk is recognised by
 * comparing bytes and no record of having written it is needed. Write and Remove act on whatever
 * is at the path without asking Check, so a caller that wants to spare a user's edits calls Check
 * first. Both leave their outcome in the problem text, which is empty after a success.
 */
#include "app/autostart_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "app/build_tree.h"
#include "app/logging.h"
#include "platform/location/settings_file.h"
#include "platform/process/process_paths.h"

namespace tovrik {
namespace {

constexpr const char* ENTRY_NAME = "org.quorl.Tovrik.desktop";
constexpr const char* INSTALLED_PROGRAM = "tovrik";
constexpr const char* BACKGROUND_OPTION = "--background";
// An argument with one of these must be quoted; inside the quotes the second
// set takes a backslash.
constexpr QStringView RESERVED = u" \t\n\"'\\><~|&;$*?#()`";
constexpr QStringView ESCAPED_IN_QUOTES = u"\"`$\\";

// Quotes one argument for the Exec key. The percent sign is doubled in quoted and unquoted text
// alike, but does not itself call for quotes: 100% becomes 100%% and stays bare. An empty argument
// must be quoted, or it would vanish between the spaces of the joined line.
QString ExecArgument(const QString& argument) {
  QString text = argument;
  text.replace('%', "%%");
  const bool quoted = argument.isEmpty() || std::any_of(argument.begin(), argument.end(),
                                                        [](QChar c) { return RESERVED.contains(c); });
  if (!quoted) return text;
  QString inQuotes;
  for (QChar c : text) {
    if (ESCAPED_IN_QUOTES.contains(c)) inQuotes += '\\';
    inQuotes += c;
  }
  return '"' + inQuotes + '"';
}

// The escapes of a desktop entry's string value.
QString StringValue(const QString& text) {
  // Runs after the quoting, so a backslash is escaped twice: the argument a\b is quoted as "a\\b"
  // and lands in the file as "a\\\\b". A reader undoes the two layers in the opposite order.
  QString value;
  for (QChar c : text) {
    switch (c.unicode()) {
      case '\\': value += "\\\\"; break;
      case '\n': value += "\\n"; break;
      case '\t': value += "\\t"; break;
      case '\r': value += "\\r"; break;
      default: value += c;
    }
  }
  return value;
}

bool RunsFromBuildTree(const QString& program) {
  const QString folder = QFileInfo(program).canonicalPath();
  // Both canonical paths are empty when their target does not exist; without the first test two
  // missing folders would compare as equal.
  return !folder.isEmpty() &&
         folder == QFileInfo(QString::fromStdString(BuildTreeDirectory())).canonicalFilePath();
}

}  // namespace

QString ExecValue(const QStringList& arguments) {
  QStringList parts;
  for (const QString& argument : arguments) parts << ExecArgument(argument);
  return StringValue(parts.join(' '));
}

QStringList AutostartCommand() {
  const QString program = QString::fromStdString(ExecutablePath());
  return {RunsFromBuildTree(program) ? program : QString(INSTALLED_PROGRAM), BACKGROUND_OPTION};
}

AutostartEntry::AutostartEntry(QString path, QStringList command)
    : path_(std::move(path)), command_(std::move(command)) {}

AutostartEntry::AutostartEntry()
    : AutostartEntry(QString::fromStdString((ConfigHome() / "autostart" / ENTRY_NAME).string()),
                     AutostartCommand()) {}

// No translated key: the text must not change with the user's language, or an
// entry written in one would count as edited by hand in the other.
QByteArray AutostartEntry::Text() const {
  // Any change to this template, even of white space, makes entries written before it read as
  // EditedByHand.
  return QStringLiteral(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Name=Tovrik\n"
             "Exec=%1\n"
             "Icon=org.quorl.Tovrik\n"
             "X-GNOME-Autostart-enabled=true\n")
      .arg(ExecValue(command_))
      .toUtf8();
}

AutostartEntry::State AutostartEntry::Check() const {
  QFile file(path_);
  if (!file.exists()) return State::Missing;
  if (!file.open(QIODevice::ReadOnly)) return State::EditedByHand;
  return file.readAll() == Text() ? State::Ours : State::EditedByHand;
}

bool AutostartEntry::Write() {
  const QByteArray text = Text();
  QSaveFile file(path_);
  // A folder that cannot be made shows as the file's error.
  QDir().mkpath(QFileInfo(path_).path());
  const bool written = file.open(QIODevice::WriteOnly) && file.write(text) == text.size() &&
                       file.commit();
  // QSaveFile keeps the error of the step that failed, as the && chain stops there and nothing
  // later overwrites it.
  problem_ = written ? QString() : file.errorString();
  qCInfo(lcApp).noquote() << "autostart entry" << (written ? "written to" : "not written to")
                          << path_ << problem_;
  return written;
}

bool AutostartEntry::Remove() {
  QFile file(path_);
  // A file that is already gone counts as removed, so Remove can be called twice.
  const bool removed = !file.exists() || file.remove();
  problem_ = removed ? QString() : file.errorString();
  qCInfo(lcApp).noquote() << "autostart entry" << (removed ? "removed:" : "not removed:") << path_
                          << problem_;
  return removed;
}

}  // namespace tovrik
