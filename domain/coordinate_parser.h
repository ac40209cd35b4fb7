#pragma once

#include <string>
#include <string_view>

#include "domain/geo_position.h"
#include "domain/position_problem.h"

namespace tovrik {

// The outcome of reading a typed position: the position when `problem.code` is
// NONE, otherwise the refusal.
struct CoordinateReading {
  GeoPosition position;
  PositionProblem problem;

  bool Accepted() const { return problem.code == PositionProblemCode::NONE; }
};

// Reads a position as people write it, latitude first unless hemisphere letters
// say otherwise. Leading and trailing white space is ignored; the two
// coordinates are parted by a comma, a semicolon or white space. Accepted:
//   signed decimal degrees          "55.7558, 37.6173"   "-33.8568 151.2153"
//   with hemisphere letters         "55.7558 N 37.6173 E"   "N 55.7558 E 37.6173"
//                                   "37.6173 E 55.7558 N" (letters decide the order)
//   degrees and decimal minutes     "55°45.35'N 37°37.04'E"   "N 55 45.35 E 37 37.04"
//   degrees, minutes and seconds    "55°45'21\"N 37°37'02\"E"   "55 45 21 N 37 37 2 E"
//   a degree sign (°, º or 'd'), minute marks ' ′ and second marks " ″ '' anywhere a
//   number may carry one, with or without spaces; N S E W (any case), and the
//   Russian С Ю В З (also "с.ш.", "в.д."...), before or after each coordinate;
//   a geo: link (see geo_link.h), of which the position alone is taken.
// Refused, with the part at fault: latitude beyond -90..90, longitude beyond
// -180..180, nan or inf, minutes or seconds of 60 or more, a missing second
// coordinate, text after the position, letters that name one axis twice or one
// coordinate only (ambiguous order), a minus sign together with a letter.
// Plain C++, independent of the locale. The decimal point is '.'; a text that
// reads only with commas between digits as points ("55,7558, 37,6173") is read so.
[[nodiscard]] CoordinateReading ParseCoordinates(std::string_view text);

// ParseCoordinates without the geo: link form: for the coordinates a link's
// query carries.
[[nodiscard]] CoordinateReading ParsePlainCoordinates(std::string_view text);

// Writes a position so that ParseCoordinates reads it back within 1e-9 degrees:
// signed decimal degrees with up to ten decimals, trailing zeros dropped,
// "55.7558, 37.6173". For display the editor's four-decimal form stays
// FormatPlacePosition (coordinate_text.h).
std::string FormatCoordinates(GeoPosition position);
// One coordinate of that form: "-37.6173".
std::string FormatDegrees(double degrees);

}  // namespace tovrik
