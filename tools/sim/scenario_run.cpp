/*
 * Plays a scenario twice and compares when the reminders appeared. The reference run feeds one
 * valid RMC sentence per simulated second to the decoder and the evaluation; the other lets the
 * GPS worker open and close a simulated receiver on a simulated clock. Both put the notifier on a
 * recording shell that reports to a ledger, and the two ledgers share one list of arrivals. Once
 * both are finished, their delays are compared by arrival index, and the receiver's open periods
 * supply the time totals.
 */
#include "tools/sim/scenario_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "gps/gps_worker.h"
#include "gps/rmc_decoder.h"
#include "platform/time/event.h"
#include "platform/time/simulated_clock.h"
#include "reminder/proximity_evaluation.h"
#include "reminder/reminder_notifier.h"
#include "reminder/reminder_strings.h"
#include "tools/sim/arrivals.h"
#include "tools/sim/recording_shell.h"
#include "tools/sim/rmc_sentence.h"
#include "tools/sim/simulated_receiver.h"
#include "tools/sim/simulated_services.h"

namespace tovrik::sim {
namespace {

using namespace std::chrono_literals;

// A fixed day, so every run is the same.
const std::chrono::system_clock::time_point START_TIME =
    std::chrono::sys_days{std::chrono::year{2026} / 6 / 1} + 6h;
constexpr double FAR_METRES = 1000.0;

// Any name but the system GPS's: the simulated receiver answers to every one.
const std::string SIMULATED_PORT = "COM1";

// The worker's settings outlive a run: leave them on objects that do too.
void DetachGpsWorker() {
  static NullGpsListener none;
  static Event idle(EventReset::Manual);
  ConfigureGpsWorker(SIMULATED_PORT, none, idle);
}

// The reminders of one run: the real notifier on a recording shell.
struct Reminders {
  explicit Reminders(ReminderWatcher& watcher) : shell(watcher) {
    notifier.Init(&window, "", APPLICATION_TITLE_STRING.text);
  }
  // Members are built in this order, so the shell and the registry exist before the notifier
  // receives them and are destroyed after it.
  RecordingShell shell;
  NoRegistry registry;
  QuietWindow window;
  ReminderNotifier notifier{shell, registry};
};

void AlwaysOpen(const Scenario& scenario, ArrivalLedger& ledger) {
  // Each run evaluates its own copy of the tasks, so nothing one run may change in them reaches
  // the other.
  std::vector<Task> tasks = scenario.tasks;
  Reminders reminders(ledger);
  GpsFix fix;
  // Starts at the first whole second after start-up, 3 for 2.5, and stops before the duration
  // itself.
  for (auto second = static_cast<long>(std::ceil(scenario.startupSeconds));
       second < static_cast<long>(scenario.durationSeconds); ++second) {
    const std::string line = RmcSentence(scenario.route.At(static_cast<double>(second)),
                                         START_TIME + std::chrono::seconds(second), true);
    if (!DecodeRmc(line, fix)) continue;
    reminders.shell.SetTime(static_cast<double>(second));
    // The wait that the evaluation returns is dropped, because this receiver never closes.
    EvaluateProximity(fix, tasks, scenario.places, reminders.notifier, reminders.window);
  }
  ledger.Finish(reminders.shell.Shown(), scenario.durationSeconds);
}

// The main window's part: evaluates each fix the worker delivers.
class EvaluatingListener final : public GpsListener {
 public:
  EvaluatingListener(const Scenario& scenario, Clock& clock, Reminders& reminders,
                     const FixProbe& probe)
      : scenario_(scenario), tasks_(scenario.tasks), clock_(clock), reminders_(reminders),
        probe_(probe) {}

  void OnGpsStatus(std::int32_t) override {}
  std::int32_t OnGpsFix(const GpsFix& fix) override {
    const double now = clock_.TickCount() / 1000.0;
    ++fixes_;
    // The shell stamps changes with this time, so it must be set before the evaluation can show or
    // remove anything.
    reminders_.shell.SetTime(now);
    const int wait = EvaluateProximity(fix, tasks_, scenario_.places, reminders_.notifier,
                                       reminders_.window);
    // The probe is optional: an empty function is skipped.
    if (probe_) probe_(now);
    // Hands the evaluation's wait back to the worker, which has no other result from this
    // listener.
    return wait;
  }

  int Fixes() const { return fixes_; }

 private:
  const Scenario& scenario_;
  std::vector<Task> tasks_;
  Clock& clock_;
  Reminders& reminders_;
  const FixProbe& probe_;
  int fixes_ = 0;
};

// Sums the receiver's open time, in all and while far from every place.
class OpenTime {
 public:
  explicit OpenTime(std::vector<bool> far) : far_(std::move(far)) {}

  void Add(std::uint64_t openMs, std::uint64_t closeMs) {
    totalMs_ += closeMs - openMs;
    // Cuts the period at whole seconds and adds the part inside each far one. A period from 1500
    // to 3200 ms touches seconds 1, 2 and 3 and adds 500, 1000 and 200 ms if all three are far;
    // seconds past the end of far_ add nothing.
    for (std::uint64_t second = openMs / 1000; second * 1000 < closeMs; ++second) {
      if (second >= far_.size() || !far_[second]) continue;
      farMs_ += std::min(closeMs, (second + 1) * 1000) - std::max(openMs, second * 1000);
    }
  }
  double TotalSeconds() const { return static_cast<double>(totalMs_) / 1000.0; }
  double FarSeconds() const { return static_cast<double>(farMs_) / 1000.0; }
  double FarTotalSeconds() const {
    return static_cast<double>(std::count(far_.begin(), far_.end(), true));
  }

 private:
  std::vector<bool> far_;
  std::uint64_t totalMs_ = 0;
  std::uint64_t farMs_ = 0;
};

struct DutyCycleResult {
  int opens = 0;
  int fixes = 0;
};

// The receiver sets the stop event when the clock reaches the scenario's end, and the join waits
// for the worker to finish. The ledger and the counts are read after that, because the listener
// works on the worker's thread. The worker is detached last, before the listener and the event it
// was configured with go out of scope.
DutyCycleResult DutyCycle(const Scenario& scenario, ArrivalLedger& ledger, OpenTime& openTime,
                          const FixProbe& probe) {
  SimulatedClock clock(SimulatedClock::Mode::AutoAdvance, 0, START_TIME);
  clock.SetRecordWaits(false);
  Event stop(EventReset::Manual);
  const auto endMs = static_cast<std::uint32_t>(scenario.durationSeconds * 1000.0);
  SimulatedReceiver receiver({scenario.route, scenario.startupSeconds, START_TIME, endMs},
                             [&](std::uint64_t open, std::uint64_t close) { openTime.Add(open, close); });
  SimulatedAlarms alarms;
  AwakePower power;
  Reminders reminders(ledger);
  EvaluatingListener listener(scenario, clock, reminders, probe);
  ConfigureGpsWorker(SIMULATED_PORT, listener, stop);
  StartGpsWorker({clock, alarms, power, receiver});
  JoinGpsWorker();
  ledger.Finish(reminders.shell.Shown(), scenario.durationSeconds);
  DetachGpsWorker();
  return {receiver.Opens(), listener.Fixes()};
}

void WriteArrival(std::ostream& detail, const Scenario& scenario, const Arrival& arrival,
                  const std::optional<double>& delay, const std::optional<double>& alwaysOpen) {
  char text[256];
  // -1 in the output stands for no reminder, as a real delay can be 0.
  auto seconds = [](const std::optional<double>& d) { return d ? *d : -1.0; };
  std::snprintf(text, sizeof text, "  arrival at %.3f s: %s, \"%s\"; delay %.3f s, always open %.3f s%s\n",
                arrival.crossing, scenario.places.FindByKey(arrival.placeKey)->name.c_str(),
                scenario.tasks[arrival.task].text.c_str(), seconds(delay), seconds(alwaysOpen),
                delay ? "" : " (no reminder)");
  detail << text;
}

}  // namespace

RunFigures RunScenario(const Scenario& scenario, std::ostream& detail, const FixProbe& probe) {
  // Both ledgers keep a reference to this vector, so it must outlive them and stay unchanged.
  const std::vector<Arrival> arrivals = FindArrivals(scenario);
  ArrivalLedger reference(arrivals);
  AlwaysOpen(scenario, reference);
  ArrivalLedger ledger(arrivals);
  OpenTime openTime(FarFromPlaces(scenario, FAR_METRES));
  const DutyCycleResult duty = DutyCycle(scenario, ledger, openTime, probe);

  RunFigures figures{.name = scenario.name,
                     .simulatedSeconds = scenario.durationSeconds,
                     .openSeconds = openTime.TotalSeconds(),
                     .opens = duty.opens,
                     .fixes = duty.fixes,
                     .arrivals = static_cast<int>(arrivals.size()),
                     .farSeconds = openTime.FarTotalSeconds(),
                     .farOpenSeconds = openTime.FarSeconds()};
  for (std::size_t i = 0; i < arrivals.size(); ++i) {
    const auto& delay = ledger.Delays()[i];
    const auto& alwaysOpen = reference.Delays()[i];
    figures.remindedAlwaysOpen += alwaysOpen.has_value();
    // An arrival counts as missed when the reference run reminded of it and this run did not; one
    // that neither run reminded of is not a miss.
    figures.missed += alwaysOpen && !delay;
    if (delay) figures.maxDelaySeconds = std::max(figures.maxDelaySeconds, *delay);
    WriteArrival(detail, scenario, arrivals[i], delay, alwaysOpen);
  }
  return figures;
}

std::string SummaryLine(const RunFigures& f) {
  char line[512];
  std::snprintf(line, sizeof line,
                "scenario=%s simulated_s=%.0f open_s=%.0f open_fraction=%.4f opens=%d fixes=%d "
                "arrivals=%d missed=%d max_delay_s=%.3f",
                f.name.c_str(), f.simulatedSeconds, f.openSeconds,
                f.simulatedSeconds > 0 ? f.openSeconds / f.simulatedSeconds : 0.0, f.opens, f.fixes,
                f.arrivals, f.missed, f.maxDelaySeconds);
  return line;
}

}  // namespace tovrik::sim
