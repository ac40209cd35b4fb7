/*
 * Reads a route from text and answers where the device is at a given second. Parsing turns the
 * steps into legs laid end to end in time, each starting where the one before it stopped. A lookup
 * wraps the time into the route's length, finds the leg by its end time and interpolates along it.
 * Both the wrap and the search rely on the legs being in order and on a total duration above zero,
 * which parsing enforces.
 */
#include "tools/sim/route.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "domain/geodesy.h"

namespace tovrik::sim {
namespace {

double Bearing(double fromLatitude, double fromLongitude, double toLatitude,
               double toLongitude) {
  const double phi1 = fromLatitude * DEGREES_TO_RADIANS;
  const double phi2 = toLatitude * DEGREES_TO_RADIANS;
  const double deltaLambda = (toLongitude - fromLongitude) * DEGREES_TO_RADIANS;
  const double y = std::sin(deltaLambda) * std::cos(phi2);
  const double x =
      std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(deltaLambda);
  const double degrees = std::atan2(y, x) / DEGREES_TO_RADIANS;
  // atan2 gives -180 to 180 degrees, while a course runs from 0 to 360: due west comes out as -90
  // and becomes 270.
  return degrees < 0.0 ? degrees + 360.0 : degrees;
}

[[noreturn]] void Fail(const std::string& source, int lineNumber, const std::string& what) {
  throw std::runtime_error(source + ":" + std::to_string(lineNumber) + ": " + what);
}

// The numbers after the step's word; fails unless there are exactly `count`.
std::vector<double> Numbers(std::istringstream& words, std::size_t count,
                            const std::string& source, int lineNumber) {
  std::vector<double> numbers;
  for (double number; words >> number;) numbers.push_back(number);
  // The loop ends at the end of the line or at a word that is not a number; eof tells the two
  // apart, so stray text after the right count of numbers fails too.
  if (!words.eof() || numbers.size() != count) {
    Fail(source, lineNumber, "expected " + std::to_string(count) + " numbers");
  }
  return numbers;
}

bool IsPosition(double latitude, double longitude) {
  return std::fabs(latitude) <= 90.0 && std::fabs(longitude) <= 180.0;
}

}  // namespace

Route Route::Parse(std::istream& in, const std::string& source) {
  Route route;
  bool started = false;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    std::istringstream words(line.substr(0, line.find('#')));
    std::string step;
    if (!(words >> step)) continue;
    // A second 'start' matches no branch and ends up reported as an unknown step.
    if (step == "start" && !started) {
      const auto n = Numbers(words, 2, source, lineNumber);
      if (!IsPosition(n[0], n[1])) Fail(source, lineNumber, "not a position");
      route.start_ = {n[0], n[1], 0.0, 0.0};
      started = true;
    } else if (!started) {
      Fail(source, lineNumber, "the route must begin with one 'start'");
    } else if (step == "drive") {
      const auto n = Numbers(words, 3, source, lineNumber);
      if (!IsPosition(n[0], n[1]) || !(n[2] > 0.0)) {
        Fail(source, lineNumber, "expected a position and a speed above 0");
      }
      route.AddLeg(0.0, n[0], n[1], n[2]);
    } else if (step == "stay") {
      const auto n = Numbers(words, 1, source, lineNumber);
      if (!(n[0] > 0.0)) Fail(source, lineNumber, "expected seconds above 0");
      route.AddLeg(n[0], 0.0, 0.0, 0.0);
    } else {
      Fail(source, lineNumber, "unknown step '" + step + "'");
    }
  }
  // Catches empty input, a lone 'start' and drives that lead nowhere; At takes the time modulo the
  // duration, which must therefore not be zero.
  if (route.DurationSeconds() <= 0.0) Fail(source, lineNumber, "the route never moves nor stays");
  return route;
}

// A stay (speed 0) lasts `seconds` where the last leg ended; a drive lasts
// as long as the distance takes at its speed.
void Route::AddLeg(double seconds, double toLatitude, double toLongitude, double speedKmh) {
  Leg leg;
  leg.begin = DurationSeconds();
  leg.from = legs_.empty() ? start_ : RoutePoint{legs_.back().toLatitude,
                                                 legs_.back().toLongitude, 0.0, 0.0};
  if (speedKmh == 0.0) {
    toLatitude = leg.from.latitude;
    toLongitude = leg.from.longitude;
  } else {
    const double metres =
        GreatCircleDistance(leg.from.latitude, leg.from.longitude, toLatitude, toLongitude);
    // Distance over speed in metres per second: 1000 m at 36 km/h, which is 10 m/s, takes 100 s.
    seconds = metres / (speedKmh * KMH_TO_MPS);
    leg.from.speedKmh = speedKmh;
    leg.from.courseDegrees =
        Bearing(leg.from.latitude, leg.from.longitude, toLatitude, toLongitude);
  }
  leg.end = leg.begin + seconds;
  leg.toLatitude = toLatitude;
  leg.toLongitude = toLongitude;
  legs_.push_back(leg);
}

RoutePoint Route::At(double seconds) const {
  const double t = std::fmod(seconds, DurationSeconds());
  // Finds the first leg that ends after t, so a moment on a boundary belongs to the later leg and
  // legs of no length are passed over. With legs ending at 100 and 400, At(450) wraps to t = 50
  // and lands halfway along the first.
  const auto leg = std::upper_bound(legs_.begin(), legs_.end(), t,
                                    [](double time, const Leg& l) { return time < l.end; });
  if (leg == legs_.end()) return legs_.back().from;
  const double share = leg->end > leg->begin ? (t - leg->begin) / (leg->end - leg->begin) : 0.0;
  RoutePoint point = leg->from;
  point.latitude += (leg->toLatitude - leg->from.latitude) * share;
  point.longitude += (leg->toLongitude - leg->from.longitude) * share;
  return point;
}

}  // namespace tovrik::sim
