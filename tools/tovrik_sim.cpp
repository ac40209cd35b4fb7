// tovrik-sim: runs the GPS worker's duty cycle, the proximity evaluation and
// the reminder notifier on simulated time along a route, and shows how long
// the receiver was open and how soon the reminders came.

#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/sim/scenario.h"
#include "tools/sim/scenario_run.h"
#include "tools/sim/soak.h"

namespace {

using namespace tovrik::sim;

// Returned only when RunSoak reports false, so a script can tell a failed soak from a bad command
// line or an exception, which both end with 2.
constexpr int EXIT_SOAK_FAILED = 1;
constexpr int EXIT_USAGE = 2;

// The order matters: a soak without a named scenario takes the first entry and no other.
const char* const SHIPPED_SCENARIOS[] = {"city_commute.scenario", "highway_drive.scenario",
                                         "day_at_home.scenario"};

struct Options {
  bool soak = false;
  double soakHours = SOAK_HOURS;
  // Empty leaves the scenario's own start-up time in force; a given 0 still counts as an override.
  std::optional<double> startupSeconds;
  std::vector<std::filesystem::path> scenarios;
};

[[noreturn]] void Usage() {
  std::cerr << "usage: tovrik-sim [--startup SECONDS] [SCENARIO]...\n"
               "       tovrik-sim --soak [--hours N] [--startup SECONDS] [SCENARIO]\n"
               "Without a scenario it runs the shipped ones (the soak: the city commute).\n";
  std::exit(EXIT_USAGE);
}

// Moves the caller's index on to the value, so the loop in ParseOptions doesn't read it again as
// an option or a scenario.
double NumberAfter(int& i, int argc, char** argv) {
  if (++i >= argc) Usage();
  char* end = nullptr;
  const double value = std::strtod(argv[i], &end);
  // The whole argument must be a number: "12x" stops at the x and an empty one converts nothing.
  // The negated comparison turns away NaN as well as negative values.
  if (end == argv[i] || *end != '\0' || !(value >= 0.0)) Usage();
  return value;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--soak") {
      options.soak = true;
    } else if (arg == "--hours") {
      options.soakHours = NumberAfter(i, argc, argv);
    } else if (arg == "--startup") {
      options.startupSeconds = NumberAfter(i, argc, argv);
    } else if (arg.starts_with("-")) {
      Usage();
    } else {
      options.scenarios.emplace_back(arg);
    }
  }
  if (options.scenarios.empty()) {
    for (const char* name : SHIPPED_SCENARIOS) {
      options.scenarios.push_back(std::filesystem::path(TOVRIK_SCENARIO_DIR) / name);
      if (options.soak) break;
    }
  }
  // The default list holds one entry by now in a soak, so this rejects two or more named
  // scenarios.
  if (options.soak && options.scenarios.size() != 1) Usage();
  return options;
}

Scenario Load(const std::filesystem::path& file, const Options& options) {
  Scenario scenario = LoadScenario(file);
  if (options.startupSeconds) scenario.startupSeconds = *options.startupSeconds;
  return scenario;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  try {
    if (options.soak) {
      return RunSoak(Load(options.scenarios.front(), options), options.soakHours, std::cout)
                 ? EXIT_SUCCESS
                 : EXIT_SOAK_FAILED;
    }
    // An exception from one scenario ends the run: figures already printed stay, later scenarios
    // are not started.
    for (const auto& file : options.scenarios) {
      const Scenario scenario = Load(file, options);
      std::cout << scenario.name << ": receiver start-up " << scenario.startupSeconds << " s\n";
      const RunFigures figures = RunScenario(scenario, std::cout);
      // With no far seconds the share prints as 0 instead of dividing by zero; 180 s open out of
      // 3600 s gives 5%.
      std::cout << "  arrivals an always-open receiver reminds of: " << figures.remindedAlwaysOpen
                << " of " << figures.arrivals << "\n"
                << "  no place within 1 km: " << figures.farSeconds << " s, receiver open "
                << figures.farOpenSeconds << " s ("
                << (figures.farSeconds > 0 ? 100.0 * figures.farOpenSeconds / figures.farSeconds
                                           : 0.0)
                << "%)\n"
                << SummaryLine(figures) << std::endl;
    }
  } catch (const std::exception& error) {
    std::cerr << "tovrik-sim: " << error.what() << "\n";
    return EXIT_USAGE;
  }
  return EXIT_SUCCESS;
}
