/*
 * Scans the table in order and stops at the first match; the name is compared first, so distances
 * are computed only for places sharing it.
 */
#include "domain/duplicate_place.h"

#include <algorithm>

#include "domain/geodesy.h"

namespace tovrik {

bool IsDuplicatePlace(std::string_view name, GeoPosition position,
                      const RecordTable<Location>& places) {
  return std::any_of(places.begin(), places.end(), [&](const Location& place) {
    return place.name == name &&
           GreatCircleDistance(place.latitude, place.longitude, position.latitude,
                               position.longitude) <= DUPLICATE_DISTANCE_M;
  });
}

}  // namespace tovrik
