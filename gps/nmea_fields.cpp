/*
 * Cuts an NMEA line into fields by keeping one separator ahead of the caller, and turns
 * degree-and-minute coordinates into decimal degrees.
 */
#include "gps/nmea_fields.h"

#include <cmath>

namespace tovrik {
namespace {

std::size_t FindSeparator(std::string_view line, std::size_t from) {
  std::size_t at = line.find(',', from);
  return at != std::string_view::npos ? at : line.find('*', from);
}

}  // namespace

FieldSplitter::FieldSplitter(std::string_view line)
    : line_(line), separator_(FindSeparator(line, 0)) {}

bool FieldSplitter::Next(std::string_view& field) {
  if (separator_ == std::string_view::npos) return false;
  field = line_.substr(fieldStart_, separator_ - fieldStart_);
  // After a separator at the very end this equals the line's length; the search then finds nothing
  // and the walk ends.
  fieldStart_ = separator_ + 1;
  separator_ = FindSeparator(line_, fieldStart_);
  return true;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  FieldSplitter splitter(line);
  for (std::string_view field; splitter.Next(field);) fields.push_back(field);
  return fields;
}

double ParseCoordinate(std::string_view text) {
  double integerPart;
  // 4807.038 becomes 48.07038: modf gives 48 and 0.07038, and 0.07038 * 100/60 makes the result
  // 48.1173.
  const double fraction = std::modf(ParseNumber(text) * NMEA_COORDINATE_SCALE, &integerPart);
  return integerPart + fraction * MINUTES_TO_DEGREES;
}

}  // namespace tovrik
