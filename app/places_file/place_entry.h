#pragma once

#include <QString>
#include <QStringView>

#include "app/places_file/places_file.h"

namespace tovrik {

// Adds one entry of a file to `reading`: as a place when it has a name and a
// position in range, else as skipped with the reason. `latitude` and
// `longitude` are the file's texts of the coordinates, empty when missing.
void AddEntry(PlacesFileReading& reading, qint64 line, const QString& name,
              QStringView latitude, QStringView longitude);
// The same for coordinates the file holds as numbers.
void AddEntry(PlacesFileReading& reading, qint64 line, const QString& name,
              GeoPosition position);

}  // namespace tovrik
