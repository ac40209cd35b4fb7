/*
 * Works out when a simulated route brings each open task within reach of its places, and how late
 * the reminders for these arrivals appear. FindArrivals samples the route once a second, refines
 * each entry by bisection and sorts the results by crossing time. ArrivalLedger then matches
 * arrivals with the shown rows: Changed must be called in time order, and Finish closes the
 * account.
 */
#include "tools/sim/arrivals.h"

#include <algorithm>
#include <cmath>

#include "domain/geodesy.h"

namespace tovrik::sim {
namespace {

constexpr double CROSSING_RESOLUTION_S = 0.001;
// A reminder may come from a fix taken a moment before the crossing: positions
// in the sentences are rounded to millimetres.
constexpr double EARLY_REMINDER_S = 1.0;

class Binding {
 public:
  Binding(const Route& route, const Task& task, const Location& place)
      : route_(route), task_(task), place_(place) {}

  // Speed counts as well as distance, so slowing down to the limit within range is an arrival too.
  bool Inside(double seconds) const {
    const RoutePoint point = route_.At(seconds);
    return point.speedKmh <= task_.speedLimit &&
           GreatCircleDistance(place_.latitude, place_.longitude, point.latitude,
                               point.longitude) < static_cast<double>(task_.range);
  }

  // The moment in (outside, inside] at which the binding becomes due.
  double Crossing(double outside, double inside) const {
    // The binding is not due at `outside` and is due at `inside`; each halving keeps that true. A
    // one-second span takes ten halvings, to about 0.00098 s, and the returned end is a moment at
    // which the binding is due.
    while (inside - outside > CROSSING_RESOLUTION_S) {
      const double middle = (outside + inside) / 2.0;
      (Inside(middle) ? inside : outside) = middle;
    }
    return inside;
  }

 private:
  const Route& route_;
  const Task& task_;
  const Location& place_;
};

void AddArrivals(const Scenario& scenario, std::size_t taskIndex, const Location& place,
                 std::vector<Arrival>& arrivals) {
  const Task& task = scenario.tasks[taskIndex];
  const Binding binding(scenario.route, task, place);
  const auto end = static_cast<long>(scenario.durationSeconds);
  // A route that starts within reach yields no arrival until it has left and come back.
  bool inside = binding.Inside(0.0);
  for (long second = 1; second < end; ++second) {
    const bool now = binding.Inside(static_cast<double>(second));
    if (now && !inside) {
      const auto s = static_cast<double>(second);
      arrivals.push_back({taskIndex, place.key, place.name + "\n" + task.text,
                          binding.Crossing(s - 1.0, s), static_cast<double>(end)});
    } else if (!now && inside && !arrivals.empty() && arrivals.back().task == taskIndex &&
               arrivals.back().placeKey == place.key) {
      // The checks above keep a departure without an arrival of its own from changing another
      // binding's entry. Until a departure is seen, `leaving` stays at the end of the run.
      arrivals.back().leaving = static_cast<double>(second);
    }
    inside = now;
  }
}

}  // namespace

std::vector<Arrival> FindArrivals(const Scenario& scenario) {
  std::vector<Arrival> arrivals;
  for (std::size_t i = 0; i < scenario.tasks.size(); ++i) {
    const Task& task = scenario.tasks[i];
    if (task.done) continue;
    for (std::uint32_t key : task.locationKeys) {
      if (const Location* place = scenario.places.FindByKey(key)) {
        AddArrivals(scenario, i, *place, arrivals);
      }
    }
  }
  // Arrivals with equal crossing times keep the order of tasks and their keys.
  std::stable_sort(arrivals.begin(), arrivals.end(),
                   [](const Arrival& a, const Arrival& b) { return a.crossing < b.crossing; });
  return arrivals;
}

// One flag per whole second, starting at 0; without places every flag is true.
std::vector<bool> FarFromPlaces(const Scenario& scenario, double metres) {
  std::vector<bool> far(static_cast<std::size_t>(scenario.durationSeconds));
  for (std::size_t second = 0; second < far.size(); ++second) {
    const RoutePoint point = scenario.route.At(static_cast<double>(second));
    far[second] = std::none_of(scenario.places.begin(), scenario.places.end(), [&](const Location& p) {
      return GreatCircleDistance(p.latitude, p.longitude, point.latitude, point.longitude) < metres;
    });
  }
  return far;
}

ArrivalLedger::ArrivalLedger(const std::vector<Arrival>& arrivals)
    : arrivals_(arrivals), delays_(arrivals.size()) {}

void ArrivalLedger::Changed(const ShownReminders& before, const ShownReminders& after,
                            double now) {
  if (finished_) return;
  // Must run before lastChange_ moves, since it covers the time since the previous change.
  ShownSince(before, now);
  for (std::size_t i = 0; i < arrivals_.size(); ++i) {
    const Arrival& arrival = arrivals_[i];
    if (delays_[i] || before.contains(arrival.row) || !after.contains(arrival.row)) continue;
    // For a crossing at 100.4, a row appearing at 102.0 gives a delay of 1.6, and one at 99.6 is
    // early but accepted as 0.
    if (now >= arrival.crossing - EARLY_REMINDER_S && now <= arrival.leaving) {
      delays_[i] = std::max(0.0, now - arrival.crossing);
    }
  }
  lastChange_ = now;
}

void ArrivalLedger::Finish(const ShownReminders& shown, double end) {
  ShownSince(shown, end);
  finished_ = true;
}

// `shown` has been on the bubble from the last change until `now`: arrivals
// crossed meanwhile found their reminder there already.
void ArrivalLedger::ShownSince(const ShownReminders& shown, double now) {
  for (std::size_t i = 0; i < arrivals_.size(); ++i) {
    const Arrival& arrival = arrivals_[i];
    // The interval is half-open, so a crossing exactly at a change belongs to the rows shown after
    // it.
    if (!delays_[i] && arrival.crossing >= lastChange_ && arrival.crossing < now &&
        shown.contains(arrival.row)) {
      delays_[i] = 0.0;
    }
  }
}

}  // namespace tovrik::sim
