// libFuzzer target: a geo: link the parser accepts has a position in range and
// a name that is UTF-8 on one line; a refusal names a part of the link.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "domain/geo_link.h"
#include "domain/utf8_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tovrik::GeoLinkReading reading = tovrik::ParseGeoLink(text);
  if (!reading.Accepted()) {
    const tovrik::PositionProblem& problem = reading.problem;
    if (text.substr(problem.offset, problem.part.size()) != problem.part) std::abort();
    return 0;
  }
  const tovrik::GeoLink& link = reading.link;
  if (size > tovrik::GEO_LINK_MAX_BYTES) std::abort();
  if (!(std::abs(link.position.latitude) <= 90 && std::abs(link.position.longitude) <= 180)) {
    std::abort();
  }
  if (link.uncertainty && !(*link.uncertainty >= 0 && std::isfinite(*link.uncertainty))) {
    std::abort();
  }
  if (!tovrik::IsValidUtf8(link.name) || tovrik::CleanName(link.name) != link.name) std::abort();
  return 0;
}
