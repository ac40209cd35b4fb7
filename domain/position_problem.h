#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "domain/string_resource.h"

namespace tovrik {

// Why a typed position or a geo: link was refused. One vocabulary for both
// readers, since a typed position may itself be a geo: link.
enum class PositionProblemCode {
  NONE,                    // accepted
  EMPTY,                   // nothing but white space
  UNREADABLE,              // the part is no number, letter or sign in that place
  NOT_FINITE,              // nan or inf
  LATITUDE_OUT_OF_RANGE,   // beyond -90..90
  LONGITUDE_OUT_OF_RANGE,  // beyond -180..180
  MINUTES_OUT_OF_RANGE,    // minutes of 60 or more, or negative
  SECONDS_OUT_OF_RANGE,    // seconds of 60 or more, or negative
  MISSING_LONGITUDE,       // only one coordinate was given
  TRAILING_TEXT,           // something follows the position
  AMBIGUOUS_ORDER,         // the hemisphere letters do not tell latitude from longitude
  SIGN_AND_HEMISPHERE,     // a minus sign and a hemisphere letter on one coordinate
  NOT_GEO_LINK,            // no "geo:" scheme
  LINK_TOO_LONG,           // longer than GEO_LINK_MAX_BYTES
  BAD_PERCENT_ENCODING,    // '%' not followed by two hex digits, or not UTF-8 once decoded
  UNSUPPORTED_CRS,         // crs= other than wgs84
  BAD_UNCERTAINTY,         // u= that is no finite number of metres >= 0
  NO_POSITION_IN_LINK,     // a geo:0,0?q= search that carries no coordinates
};

// A refusal: the code and the part of the text at fault, as bytes of the text
// that was read (`offset` into it, `part` copied out; empty for EMPTY and for
// LINK_TOO_LONG). For a geo: link the part is the link's text, before decoding.
struct PositionProblem {
  PositionProblemCode code = PositionProblemCode::NONE;
  std::string part;
  std::size_t offset = 0;

  bool operator==(const PositionProblem&) const = default;
};

// The user-visible text of a code, Russian, with %1 where the part goes (some
// texts take no part). Entries of the string table (see res/string_table.cpp),
// so they can be looked up by number and translated.
const StringResource& PositionProblemText(PositionProblemCode code);

// Every text above, for the string table.
std::span<const StringResource> PositionProblemTexts();

// The text shown for a refusal: PositionProblemText with %1 replaced by the part.
// Empty for NONE.
std::string DescribePositionProblem(const PositionProblem& problem);

}  // namespace tovrik
