#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "tools/sim/scenario.h"

namespace tovrik::sim {

// What one run of a scenario shows.
struct RunFigures {
  std::string name;
  double simulatedSeconds = 0.0;
  double openSeconds = 0.0;     // receiver open
  int opens = 0;
  int fixes = 0;                // fixes the worker handed to the evaluation
  int arrivals = 0;
  int missed = 0;               // reminded with the receiver always open, not here
  int remindedAlwaysOpen = 0;   // arrivals an always-open receiver reminds of
  double maxDelaySeconds = 0.0; // crossing to reminder, over the arrivals reminded
  double farSeconds = 0.0;      // no place within 1 km
  double farOpenSeconds = 0.0;  // of those, receiver open
};

// Called on the worker's thread at every fix with the simulated seconds.
using FixProbe = std::function<void(double now)>;

// Runs the scenario twice: on the real worker, evaluation and notifier with
// the duty cycle, and with a receiver that is always open (the reference the
// missed arrivals are counted against). Writes a line per arrival to `detail`.
RunFigures RunScenario(const Scenario& scenario, std::ostream& detail, const FixProbe& probe = {});

// scenario=NAME simulated_s=N open_s=N open_fraction=F opens=N fixes=N arrivals=N missed=N max_delay_s=F
std::string SummaryLine(const RunFigures& figures);

}  // namespace tovrik::sim
