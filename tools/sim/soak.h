#pragma once

#include <ostream>

#include "tools/sim/scenario.h"

namespace tovrik::sim {

inline constexpr double SOAK_HOURS = 24.0;

// Runs the scenario's route over and over for `hours` simulated hours on the
// duty cycle, evaluation and notifier, sampling the live heap, the open file
// descriptors and the resident size every simulated hour. Prints a line per
// sample and a last "soak=" line; true when neither heap nor descriptors grew
// from the first hours to the last.
bool RunSoak(Scenario scenario, double hours, std::ostream& out);

}  // namespace tovrik::sim
