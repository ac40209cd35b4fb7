/*
 * Converts between the JSON of store requests and the place lists of the file code. An import
 * moves a file's places into the request and numbers the lines of skipped entries; an export
 * rebuilds places from a listing's latitude, longitude and name.
 */
#include "app/places_command/places_file_transfer.h"

#include <QFileInfo>
#include <QJsonArray>

#include "app/places_file/places_file.h"
#include "res/translated.h"

namespace tovrik {
namespace {

constexpr const char* SKIPPED_LINE_TEXT = QT_TRANSLATE_NOOP("Tovrik", "строка %1: %2");

}  // namespace

ImportFile ReadImportFile(const QString& path, QJsonObject& request) {
  const PlacesFileReading reading = ReadPlacesFile(path);
  ImportFile file{reading.refusal, {}};
  QJsonArray places;
  for (const FilePlace& place : reading.places) {
    places.append(QJsonObject{
        {"name", place.name}, {"latitude", place.position.latitude}, {"longitude", place.position.longitude}});
  }
  // Set even when the file was refused, then as an empty array, so callers must look at Refused()
  // before sending the request.
  request["places"] = places;
  for (const SkippedEntry& entry : reading.skipped) {
    file.skipped.append(Translated(SKIPPED_LINE_TEXT).arg(entry.line).arg(entry.reason));
  }
  return file;
}

QString WriteExportFile(const QString& path, const QJsonValue& places) {
  QList<FilePlace> filePlaces;
  for (const QJsonValue& place : places.toArray()) {
    filePlaces.append({place["name"].toString(), {place["latitude"].toDouble(), place["longitude"].toDouble()}});
  }
  return WritePlacesFile(path, filePlaces, FormatForPath(path));
}

bool ExportableName(const QString& path) {
  // Only the part after the last dot counts, in any case: "my.places.GPX" passes. FormatForPath
  // picks GPX for every ending it does not know, so this test is what keeps "places.txt" from
  // being written as GPX.
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == "gpx" || suffix == "geojson" || suffix == "json";
}

}  // namespace tovrik
