/*
 * Formats a route point and a moment as one NMEA RMC line. Time and date are split from the same
 * UTC value, coordinates become degrees and minutes with a hemisphere letter, and the finished
 * body goes through the checksum step, which also adds the dollar sign and the line end.
 */
#include "tools/sim/rmc_sentence.h"

#include <cmath>
#include <cstdio>

#include "gps/gps_fix.h"

namespace tovrik::sim {
namespace {

// ddmm.mmmmmm or dddmm.mmmmmm: a millionth of a minute is under 2 mm.
std::string NmeaCoordinate(double degrees, int degreeDigits) {
  const double magnitude = std::fabs(degrees);
  double whole = std::floor(magnitude);
  // 55.7512 leaves 0.7512 * 60 = 45.072 minutes and prints as 5545.072000; the sign is dropped
  // here because the hemisphere letter carries it.
  double minutes = (magnitude - whole) * 60.0;
  if (minutes >= 59.9999995) {  // would print as 60.000000
    whole += 1.0;
    minutes = 0.0;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%0*d%09.6f", degreeDigits, static_cast<int>(whole), minutes);
  return text;
}

std::string WithChecksum(const std::string& body) {
  unsigned char sum = 0;
  // The sum is the XOR of the characters between '$' and '*', with neither of them included.
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char tail[16];
  std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
  return "$" + body + tail;
}

}  // namespace

std::string RmcSentence(const RoutePoint& point, std::chrono::system_clock::time_point utc,
                        bool valid) {
  const auto day = std::chrono::floor<std::chrono::days>(utc);
  const std::chrono::hh_mm_ss time(std::chrono::floor<std::chrono::seconds>(utc - day));
  const std::chrono::year_month_day date(day);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%02d%02d%02d.00", static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  char dateText[64];
  std::snprintf(dateText, sizeof dateText, "%02u%02u%02d", static_cast<unsigned>(date.day()),
                static_cast<unsigned>(date.month()), static_cast<int>(date.year()) % 100);
  // Without a fix the time and date are still sent, and the empty fields keep the date in its
  // usual position.
  if (!valid) return WithChecksum("GPRMC," + std::string(stamp) + ",V,,,,,,," + dateText + ",,,N");
  char motion[128];
  std::snprintf(motion, sizeof motion, "%.3f,%.1f", point.speedKmh / KNOTS_TO_KMH,
                point.courseDegrees);
  return WithChecksum("GPRMC," + std::string(stamp) + ",A," +
                      NmeaCoordinate(point.latitude, 2) + (point.latitude < 0 ? ",S," : ",N,") +
                      NmeaCoordinate(point.longitude, 3) + (point.longitude < 0 ? ",W," : ",E,") +
                      motion + "," + dateText + ",,,A");
}

}  // namespace tovrik::sim
