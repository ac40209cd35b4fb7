#pragma once

#include <QByteArray>

#include "app/places_file/places_file.h"

namespace tovrik {

// The Point Features of a GeoJSON Feature or FeatureCollection; the name is the
// property "name", else "title".
PlacesFileReading ReadGeoJsonPlaces(const QByteArray& data);

// A FeatureCollection with one Point Feature per place, named by "name".
QByteArray WriteGeoJson(const QList<FilePlace>& places);

}  // namespace tovrik
