// libFuzzer target: any text the coordinate parser accepts is a position in
// range, and that position written out reads back within 1e-9 degrees; a
// refusal names a part of the text that was read.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "domain/coordinate_parser.h"

namespace {

constexpr double TOLERANCE = 1e-9;

bool InRange(tovrik::GeoPosition p) {
  return std::isfinite(p.latitude) && std::isfinite(p.longitude) && std::abs(p.latitude) <= 90 &&
         std::abs(p.longitude) <= 180;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tovrik::CoordinateReading reading = tovrik::ParseCoordinates(text);
  if (!reading.Accepted()) {
    const tovrik::PositionProblem& problem = reading.problem;
    if (text.substr(problem.offset, problem.part.size()) != problem.part) std::abort();
    if (tovrik::DescribePositionProblem(problem).empty()) std::abort();
    return 0;
  }
  if (!InRange(reading.position)) std::abort();
  const tovrik::CoordinateReading again =
      tovrik::ParseCoordinates(tovrik::FormatCoordinates(reading.position));
  if (!again.Accepted()) std::abort();
  if (std::abs(again.position.latitude - reading.position.latitude) > TOLERANCE ||
      std::abs(again.position.longitude - reading.position.longitude) > TOLERANCE) {
    std::abort();
  }
  return 0;
}
