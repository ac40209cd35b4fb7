#include "gps/rmc_decoder.h"

#include <array>
#include <cmath>

#include "gps/nmea_fields.h"
#include "gps/utc_time.h"

namespace tovrik {
namespace {

// Fields 0 to 9 are read; later ones (magnetic variation, mode) are not used.
constexpr std::size_t RMC_FIELDS = 10;
enum RmcField {
  TIME = 1, STATUS = 2, LAT = 3, LAT_SIDE = 4, LON = 5, LON_SIDE = 6, SPEED = 7, COURSE = 8, DATE = 9
};

char FirstChar(std::string_view field) { return field.empty() ? '\0' : field.front(); }

}  // namespace

bool DecodeRmc(std::string_view line, GpsFix& fix) {
  line = line.substr(0, line.find('\0'));
  // The type is at positions 3 to 5, whatever the '$' and the talker before it.
  if (line.size() < 6 || line.substr(3, 3) != "RMC") return false;

  std::array<std::string_view, RMC_FIELDS> fields;
  FieldSplitter splitter(line);
  for (std::string_view& field : fields) {
    if (!splitter.Next(field)) return false;
  }
  if (fields[STATUS] != "A") return false;

  fix.latitude = ParseCoordinate(fields[LAT]);
  fix.latHemisphere = FirstChar(fields[LAT_SIDE]);
  fix.longitude = ParseCoordinate(fields[LON]);
  fix.lonHemisphere = FirstChar(fields[LON_SIDE]);
  // "inf" or "nan" in a damaged line would place the user nowhere, or everywhere.
  if (!std::isfinite(fix.latitude) || !std::isfinite(fix.longitude) || IsZeroPosition(fix)) {
    return false;
  }

  fix.speed = ParseNumber(fields[SPEED]) * KNOTS_TO_KMH;
  fix.course = ParseNumber(fields[COURSE]);
  if (!std::isfinite(fix.speed) || !std::isfinite(fix.course)) return false;
  fix.utcTime = ParseUtcTime(fields[DATE], fields[TIME]);
  return true;
}

}  // namespace tovrik
