#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "domain/number_text.h"

namespace tovrik {

// Walks the fields of one NMEA line: commas separate fields, a '*' ends the last
// data field when no comma follows, and the text after the last separator (the
// checksum, CR LF, or a last field of a line without '*') is never produced.
// Fields are views into the line; nothing is allocated.
class FieldSplitter {
 public:
  explicit FieldSplitter(std::string_view line);
  // The next field, or false when the line has no more.
  bool Next(std::string_view& field);

 private:
  std::string_view line_;
  std::size_t fieldStart_ = 0;
  std::size_t separator_;
};

// Every field of `line`, in order.
std::vector<std::string_view> SplitFields(std::string_view line);

inline constexpr double NMEA_COORDINATE_SCALE = 0.01;
inline constexpr double MINUTES_TO_DEGREES = 1.6666666666666667;  // 100/60 of the hundredths

// An NMEA coordinate ddmm.mmmm or dddmm.mmmm in decimal degrees; 0.0 when empty.
double ParseCoordinate(std::string_view text);

}  // namespace tovrik
