#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/sim/recording_shell.h"
#include "tools/sim/scenario.h"

namespace tovrik::sim {

// The route entering a task's range of one of its places at a speed within
// the task's limit.
struct Arrival {
  std::size_t task = 0;        // index in the scenario's tasks
  std::uint32_t placeKey = 0;
  std::string row;             // "place\ntask", as the bubble names its reminder
  double crossing = 0.0;       // simulated seconds, to a millisecond
  double leaving = 0.0;        // the first whole second outside again, or the end
};

// Every arrival of the scenario's open tasks in order of crossing; a run that
// starts inside a range has not arrived there.
std::vector<Arrival> FindArrivals(const Scenario& scenario);

// For each whole simulated second: true when no place lies within `metres`.
std::vector<bool> FarFromPlaces(const Scenario& scenario, double metres);

// Watches a bubble and notes, per arrival, the delay from crossing to the first
// moment the bubble shows its reminder during the visit (0 when it showed it
// already), or nothing when it never did.
class ArrivalLedger final : public ReminderWatcher {
 public:
  explicit ArrivalLedger(const std::vector<Arrival>& arrivals);

  void Changed(const ShownReminders& before, const ShownReminders& after, double now) override;
  // What the bubble shows at the end; later changes are ignored.
  void Finish(const ShownReminders& shown, double end);

  const std::vector<std::optional<double>>& Delays() const { return delays_; }

 private:
  void ShownSince(const ShownReminders& shown, double now);

  const std::vector<Arrival>& arrivals_;
  std::vector<std::optional<double>> delays_;
  double lastChange_ = 0.0;
  bool finished_ = false;
};

}  // namespace tovrik::sim
