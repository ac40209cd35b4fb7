#pragma once

#include <string_view>

#include "domain/geo_position.h"
#include "domain/location.h"
#include "domain/record_table.h"

namespace tovrik {

// Places closer than this with the same name are one place entered twice.
inline constexpr double DUPLICATE_DISTANCE_M = 10.0;

// True when `places` holds a place named exactly `name` no more than
// DUPLICATE_DISTANCE_M from `position`: an import would add it a second time.
bool IsDuplicatePlace(std::string_view name, GeoPosition position,
                      const RecordTable<Location>& places);

}  // namespace tovrik
