#include "domain/geo_link.h"

namespace tovrik {

GeoLinkReading ParseGeoLink(std::string_view uri) {
  GeoLinkReading reading;
  reading.problem = {PositionProblemCode::NOT_GEO_LINK, std::string(uri), 0};
  return reading;
}

bool LooksLikeGeoLink(std::string_view) { return false; }

}  // namespace tovrik
