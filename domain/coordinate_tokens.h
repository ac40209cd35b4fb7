#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "domain/position_problem.h"

namespace tovrik {

// The pieces of a typed position, as the coordinate parser sees them.
enum class CoordinateTokenKind {
  NUMBER,      // [sign]digits[.digits], with the mark that follows it, if any
  HEMISPHERE,  // one of N S E W (any case) or С Ю В З, standing alone or before digits
  SEPARATOR,   // ',' or ';' between the two coordinates
};

enum class CoordinateMark { NONE, DEGREES, MINUTES, SECONDS };
enum class Axis { NONE, LATITUDE, LONGITUDE };

struct CoordinateToken {
  CoordinateTokenKind kind;
  std::size_t offset;  // bytes into the text, the mark included in `length`
  std::size_t length;
  double value = 0.0;          // NUMBER: unsigned magnitude
  bool negative = false;       // NUMBER: a leading minus
  bool fraction = false;       // NUMBER: has decimals
  CoordinateMark mark = CoordinateMark::NONE;
  Axis axis = Axis::NONE;      // HEMISPHERE
  bool southOrWest = false;    // HEMISPHERE
};

// The tokens of `text`, or the first part that is none; `problem.code` is NONE
// when the whole text was read.
struct CoordinateTokens {
  std::vector<CoordinateToken> tokens;
  PositionProblem problem;
};

CoordinateTokens TokenizeCoordinates(std::string_view text);

}  // namespace tovrik
