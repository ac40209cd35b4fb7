#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QStringList>

namespace tovrik::testing_support {

// What a person reads on `window`: its title and the texts of its visible
// controls. Lists of places and tasks hold the user's own words and are left out.
inline QStringList TextsOf(const QWidget& window) {
  QStringList texts{window.windowTitle()};
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&window)) continue;
    if (auto* label = qobject_cast<const QLabel*>(widget)) texts << label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) texts << button->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(widget)) texts << frame->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) texts << edit->placeholderText();
    if (auto* box = qobject_cast<const QComboBox*>(widget)) {
      for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    }
  }
  return texts;
}

inline QStringList TextsOfMenu(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) texts << action->text();
  return texts;
}

inline bool HasCyrillic(const QString& text) {
  static const QRegularExpression cyrillic("[\\x{0400}-\\x{04FF}]");
  return text.contains(cyrillic);
}

// The Latin words of `text` that are not names (GPS, COM, OK, Tovrik, Quorl,
// services, file formats and settings keys), after markup, printf and Qt
// placeholders, options (--store), an e-mail address, environment variables,
// paths, file patterns, settings sections, quoted rules and geo: links are
// taken out.
// The command-line programs' words that stay as typed in every language: their
// names, commands, output fields and the keys and signals they name.
inline const QStringList COMMAND_LINE_WORDS{
    "tovrik", "places", "nmea",    "replay", "list", "add",    "rename", "move",  "remove",
    "import", "export", "tasks",   "task",   "done", "undone", "gpx",    "geojson", "json",
    "JSON",   "false",  "lat",     "lon",    "speed", "course", "utcTime", "RMC", "CR",
    "LF",     "Ctrl",   "SIGTERM"};

inline QStringList EnglishWords(const QString& text) {
  static const QRegularExpression notWords(
      R"(<[^>]*>|%\d|%[sd]|\S+@\S+|--[\w-]+|\b[A-Z]+(?:_[A-Z]+)+\b|/\S+|\*\.\w+|\[\w+\]|"[^"]*"|geo:\S*)");
  static const QRegularExpression word("[A-Za-z]{2,}");
  static const QStringList names{"GPS",  "COM",     "OK",      "Tovrik",  "Quorl",
                                 "NMEA", "gpsd",    "GeoClue", "geoclue", "GPX",
                                 "KML",  "GeoJSON", "Feature", "FeatureCollection", "DTD",
                                 "wgs",  "Com",     "Units",   "GPD",     "Smartphone",
                                 "PocketPC", "localhost", "Qt"};
  QStringList found;
  QString plain = text;
  plain.remove(notWords);
  for (auto match = word.globalMatch(plain); match.hasNext();) {
    const QString latin = match.next().captured();
    if (!names.contains(latin)) found << latin;
  }
  return found;
}

}  // namespace tovrik::testing_support
