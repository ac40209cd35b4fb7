/*
 * Turns the answer to a store request into the text for standard output. FormatOutput looks at the
 * JSON flag first and at the request's name second; listings go through Lines, which calls
 * PlaceLine or TaskLine for each record. Requests without a format of their own print the record's
 * number if the answer has one, else nothing.
 */
#include "app/places_command/command_output.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "app/store_requests/store_requests.h"
#include "domain/coordinate_parser.h"
#include "res/translated.h"

namespace tovrik {
namespace {

constexpr const char* PLACE_LINE = "%1\t%2\t%3\n";
// The units follow the language; the store keeps metres and km/h.
constexpr const char* TASK_LINE =
    QT_TRANSLATE_NOOP("Tovrik", "%1\t%2\t%3\t%4\t%5 м\t%6 км/ч\n");
constexpr const char* IMPORTED_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Добавлено мест: %1, пропущено: %2\n");
constexpr const char* DONE_MARK = "[x]";
constexpr const char* OPEN_MARK = "[ ]";

QString PlaceLine(const QJsonObject& place) {
  const GeoPosition position{place["latitude"].toDouble(), place["longitude"].toDouble()};
  // The name and position go in through one arg() call, which replaces both markers in a single
  // pass, so a place named "%3" is printed as it stands.
  return QString(PLACE_LINE)
      .arg(place["key"].toInteger())
      .arg(place["name"].toString(), QString::fromStdString(FormatCoordinates(position)));
}

QString TaskLine(const QJsonObject& task) {
  QStringList places;
  for (const QJsonValue& place : task["places"].toArray()) places.append(place.toString());
  return Translated(TASK_LINE)
      .arg(task["key"].toInteger())
      .arg(QString(task["done"].toBool() ? DONE_MARK : OPEN_MARK), task["text"].toString(), places.join(", "))
      .arg(task["range"].toInt())
      .arg(task["speed"].toDouble());
}

// Adds no line break, because the line templates end in one. An empty array gives an empty text.
QString Lines(const QJsonArray& records, QString (*line)(const QJsonObject&)) {
  QString text;
  for (const QJsonValue& record : records) text += line(record.toObject());
  return text;
}

}  // namespace

QString FormatOutput(const QJsonObject& request, const QJsonValue& data, bool json) {
  if (json) {
    // A JSON document holds an array or an object. Data that is neither becomes an empty object
    // and prints as {}.
    const QJsonDocument document = data.isArray() ? QJsonDocument(data.toArray())
                                                  : QJsonDocument(data.toObject());
    return QString::fromUtf8(document.toJson(QJsonDocument::Indented));
  }
  const QString name = request["request"].toString();
  // An export sends this request too, so its listing is also printed.
  if (name == store_request::LIST_PLACES) return Lines(data.toArray(), PlaceLine);
  if (name == store_request::IMPORT_PLACES) {
    return Translated(IMPORTED_TEXT).arg(data["added"].toInt()).arg(data["skipped"].toInt());
  }
  if (name == store_request::LIST_TASKS) return Lines(data.toArray(), TaskLine);
  // JSON numbers report themselves as double, whole ones included, so this asks whether there is a
  // numeric key at all.
  if (data["key"].isDouble()) return QString::number(data["key"].toInteger()) + "\n";
  return {};
}

}  // namespace tovrik
