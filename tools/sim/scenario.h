#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "domain/location.h"
#include "domain/record_table.h"
#include "domain/task.h"
#include "tools/sim/route.h"

namespace tovrik::sim {

// A receiver's time to its first valid fix after opening, when it was off for
// a minute or so (a hot start).
inline constexpr double DEFAULT_STARTUP_SECONDS = 3.0;

// One simulated run. Text form, one setting a line, '#' starts a comment:
//
//   name city-commute
//   route city_commute.route     route file, relative to this file
//   duration 86400               seconds; default: the route's (it repeats)
//   startup 3                    receiver start-up seconds; default 3
//   place bakery 55.7530 37.6201           name (no spaces), signed degrees
//   task 150 30 bakery,market Buy bread    range m, limit km/h, places, text
struct Scenario {
  std::string name;
  Route route;
  double durationSeconds = 0.0;
  double startupSeconds = DEFAULT_STARTUP_SECONDS;
  RecordTable<Location> places;  // keys from 1 in file order
  std::vector<Task> tasks;       // in file order
};

// Throws std::runtime_error naming the file and line of the first fault.
Scenario LoadScenario(const std::filesystem::path& file);

}  // namespace tovrik::sim
