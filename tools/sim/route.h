#pragma once

#include <istream>
#include <string>
#include <vector>

namespace tovrik::sim {

// Where the simulated device is at one moment, and how it moves.
struct RoutePoint {
  double latitude = 0.0;   // signed degrees
  double longitude = 0.0;  // signed degrees
  double speedKmh = 0.0;
  double courseDegrees = 0.0;  // 0 north, clockwise
};

// A route of straight legs driven at constant speeds, and stops. Text form,
// one step a line, '#' starts a comment:
//
//   start 55.7512 37.6184       the first position (once, first)
//   drive 55.7601 37.6250 40    straight to there at 40 km/h
//   stay 300                    stand still for 300 seconds
class Route {
 public:
  // Throws std::runtime_error naming `source` and the line of the first fault.
  static Route Parse(std::istream& in, const std::string& source);

  double DurationSeconds() const { return legs_.empty() ? 0.0 : legs_.back().end; }
  // The position at `seconds` from the start; after the end the route starts
  // again from its beginning.
  RoutePoint At(double seconds) const;

 private:
  struct Leg {
    double begin = 0.0;  // seconds from the start of the route
    double end = 0.0;
    RoutePoint from;
    double toLatitude = 0.0;
    double toLongitude = 0.0;
  };

  void AddLeg(double seconds, double toLatitude, double toLongitude, double speedKmh);

  RoutePoint start_;
  std::vector<Leg> legs_;
};

}  // namespace tovrik::sim
