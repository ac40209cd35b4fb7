#pragma once

// What every places file fuzzer checks: a refused file gives nothing else; the
// places of an accepted file are named and in range, and written in `format`
// and read again they come back the same.

#include <QByteArray>
#include <cmath>
#include <cstdlib>

#include "app/places_file/places_file.h"
#include "domain/utf8_text.h"

namespace tovrik {

inline void CheckPlace(const FilePlace& place) {
  if (place.name.isEmpty() || CleanName(place.name.toStdString()) != place.name.toStdString()) {
    std::abort();
  }
  if (!(std::abs(place.position.latitude) <= 90 && std::abs(place.position.longitude) <= 180)) {
    std::abort();
  }
}

inline void CheckPlacesFile(const QByteArray& data, PlacesFileFormat format) {
  const PlacesFileReading reading = ReadPlaces(data);
  if (reading.Refused()) {
    if (!reading.places.isEmpty() || !reading.skipped.isEmpty()) std::abort();
    return;
  }
  for (const FilePlace& place : reading.places) CheckPlace(place);
  const PlacesFileReading again = ReadPlaces(WritePlaces(reading.places, format));
  if (again.Refused() || !again.skipped.isEmpty() || again.places.size() != reading.places.size()) {
    std::abort();
  }
  for (qsizetype i = 0; i < again.places.size(); ++i) {
    const GeoPosition a = again.places[i].position;
    const GeoPosition b = reading.places[i].position;
    if (again.places[i].name != reading.places[i].name || std::abs(a.latitude - b.latitude) > 1e-9 ||
        std::abs(a.longitude - b.longitude) > 1e-9) {
      std::abort();
    }
  }
}

}  // namespace tovrik
