#include "domain/coordinate_parser.h"

namespace tovrik {

CoordinateReading ParseCoordinates(std::string_view text) {
  CoordinateReading reading;
  reading.problem = {PositionProblemCode::UNREADABLE, std::string(text), 0};
  return reading;
}

std::string FormatCoordinates(GeoPosition) { return {}; }

}  // namespace tovrik
