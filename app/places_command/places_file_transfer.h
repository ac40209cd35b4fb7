#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace tovrik {

// What reading the file of `import` gave besides the places it put in the request.
struct ImportFile {
  QString refusal;       // the file as a whole is refused
  QStringList skipped;   // "line N: reason" per entry that is no place

  bool Refused() const { return !refusal.isEmpty(); }
};

// Fills the places of an `import-places` request from the file at `path`.
ImportFile ReadImportFile(const QString& path, QJsonObject& request);

// Writes the places a listing gave to `path`, GPX or GeoJSON by its name;
// empty on success, else the reason.
QString WriteExportFile(const QString& path, const QJsonValue& places);

// Whether `export` can write a file of that name (.gpx, .geojson, .json).
bool ExportableName(const QString& path);

}  // namespace tovrik
