#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "domain/geo_position.h"
#include "domain/position_problem.h"

namespace tovrik {

// Links longer than this many bytes are refused before any parsing.
inline constexpr std::size_t GEO_LINK_MAX_BYTES = 2048;

// What a geo: link carries.
struct GeoLink {
  GeoPosition position;
  std::optional<double> altitude;     // metres, when the link gives a third coordinate
  std::optional<double> uncertainty;  // metres, from ";u="
  std::optional<int> zoom;            // map zoom from "?z=" (or "&z="), when a number
  std::string name;                   // the label, UTF-8, percent-decoded; empty when none
};

// The outcome of reading a link: the link when `problem.code` is NONE.
struct GeoLinkReading {
  GeoLink link;
  PositionProblem problem;

  bool Accepted() const { return problem.code == PositionProblemCode::NONE; }
};

// Reads a geo: URI (RFC 5870) and the query forms map applications write:
//   geo:LAT,LON[,ALT][;crs=wgs84][;u=METRES][;other=params][?z=ZOOM][&q=...]
//   geo:0,0?q=LAT,LON(Label)    the position and the label come from q
//   geo:LAT,LON?q=Label         a q that holds no coordinates is the name
// The scheme and parameter names are matched in any case; parameters and the
// query are percent-decoded ("%D0%91" and '+' for space in the query); unknown
// parameters and query keys are ignored. Refused, with the part at fault: no
// "geo:" scheme, a link over GEO_LINK_MAX_BYTES, a missing or malformed position,
// coordinates out of range, a crs other than wgs84, a malformed u=, broken
// percent-encoding, and geo:0,0 with a q that holds no coordinates (a search,
// which needs a network). Leading and trailing white space is ignored.
[[nodiscard]] GeoLinkReading ParseGeoLink(std::string_view uri);

// True when the text, after leading white space, starts with "geo:" in any case.
bool LooksLikeGeoLink(std::string_view text);

}  // namespace tovrik
