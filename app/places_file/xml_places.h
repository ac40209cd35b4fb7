#pragma once

#include <QByteArray>

#include "app/places_file/places_file.h"

namespace tovrik {

// The places of a GPX or a KML document, told apart by the root element.
PlacesFileReading ReadXmlPlaces(const QByteArray& data);

// GPX 1.1 waypoints, one per place.
QByteArray WriteGpx(const QList<FilePlace>& places);

}  // namespace tovrik
