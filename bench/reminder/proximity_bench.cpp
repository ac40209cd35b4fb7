// One proximity evaluation over 10,000 open tasks bound to 3 places each, all out
// of range, against the floor: the same 30,000 distances from contiguous arrays.
// Prints both times, their ratio (target <= 1.5) and the heap allocations of one
// evaluation (target 0).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/common/allocation_counter.h"
#include "domain/geodesy.h"
#include "tests/support/fake_notification_shell.h"
#include "tests/support/fake_registry.h"
#include "reminder/proximity_evaluation.h"

namespace tovrik {
namespace {

constexpr int TASKS = 10000;
constexpr int PLACES_PER_TASK = 3;
constexpr double FIX_LATITUDE = 55.75;
constexpr double FIX_LONGITUDE = 37.62;
constexpr int REPETITIONS = 9;

// Keeps the last fix and ignores timers and commands, so that the evaluation is timed without the
// work of a real window.
class NoWindow final : public StatusWindow {
 public:
  void RecordFix(const GpsFix& fix, int, int) override { lastFix_ = fix; }
  void RestartTimer(int, int) override {}
  void PostCommand(int, std::intptr_t) override {}

 private:
  GpsFix lastFix_;
};

// Places scattered 1 to 50 km around the fix, so that no binding is in range.
struct Scene {
  Scene() {
    // The fixed seed gives the same scene on each run, so that times from different runs can be
    // compared.
    std::mt19937 random(20240607);
    // Offsets in degrees. Both axes move by at least 0.01, and 0.01 degrees of latitude alone is
    // about 1.1 km, so no place lies closer than that to the fix.
    std::uniform_real_distribution<double> offset(0.01, 0.45);
    std::bernoulli_distribution flip;
    for (std::uint32_t key = 1; key <= TASKS * PLACES_PER_TASK; ++key) {
      Location place;
      place.key = key;
      place.name = "Place number " + std::to_string(key);
      // The sign is drawn separately for each axis, which spreads the places over all four
      // quadrants around the fix.
      place.latitude = FIX_LATITUDE + (flip(random) ? offset(random) : -offset(random));
      place.longitude = FIX_LONGITUDE + (flip(random) ? offset(random) : -offset(random));
      locations.Append(place);
      latitudes.push_back(place.latitude);
      longitudes.push_back(place.longitude);
    }
    for (std::uint32_t key = 1; key <= TASKS; ++key) {
      Task task;
      task.key = key;
      task.text = "Task number " + std::to_string(key);
      for (std::uint32_t k = 0; k < PLACES_PER_TASK; ++k) {
        // Task 1 gets places 1 to 3, task 2 gets 4 to 6 and task 10,000 gets 29,998 to 30,000.
        // Each place thus belongs to one task, and the floor's arrays follow the same order.
        task.locationKeys.Insert((key - 1) * PLACES_PER_TASK + k + 1);
      }
      tasks.Append(task);
    }
    fix.latitude = FIX_LATITUDE;
    fix.latHemisphere = 'N';
    fix.longitude = FIX_LONGITUDE;
    fix.lonHemisphere = 'E';
    fix.speed = 30.0;
  }

  RecordTable<Task> tasks;
  RecordTable<Location> locations;
  std::vector<double> latitudes;  // the floor's arrays, in binding order
  std::vector<double> longitudes;
  GpsFix fix;
};

// Built on the first call, which both benchmarks make before their timed loop, and then shared, so
// that both work on the same places.
Scene& TheScene() {
  static Scene scene;
  return scene;
}

// The machine is shared: both run in random interleaved repetitions and the
// fastest repetition of each is compared, in CPU time.
double Fastest(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

// Applied to both benchmarks so that they are measured alike. The name "min" must match the one
// ComparingReporter looks for, and the unit must match the "us" that PrintComparison prints.
void Compared(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMicrosecond)
      ->Repetitions(REPETITIONS)
      ->ComputeStatistics("min", Fastest)
      ->ReportAggregatesOnly(true);
}

void BM_DistanceFloor(benchmark::State& state) {
  const Scene& scene = TheScene();
  for (auto _ : state) {
    double sum = 0.0;
    for (std::size_t i = 0; i < scene.latitudes.size(); ++i) {
      sum += GreatCircleDistance(scene.latitudes[i], scene.longitudes[i], FIX_LATITUDE,
                                 FIX_LONGITUDE);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_DistanceFloor)->Apply(Compared);

void BM_Evaluation(benchmark::State& state) {
  Scene& scene = TheScene();
  FakeNotificationShell shell;
  FakeRegistry registry;
  ReminderNotifier notifier(shell, registry);
  NoWindow window;
  // Read after the scene and the fakes are built, so that their allocations stay out of the count.
  const std::size_t before = AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        EvaluateProximity(scene.fix, scene.tasks, scene.locations, notifier, window));
  }
  // kAvgIterations divides the difference by the number of iterations, which makes it allocations
  // per evaluation.
  state.counters["allocations"] = benchmark::Counter(
      static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
  // A recorded shell call means that the notifier had something to do, so the time would no longer
  // be that of the out-of-range case; the run is reported as an error.
  if (!shell.calls.empty()) state.SkipWithError("a binding came into range");
}
BENCHMARK(BM_Evaluation)->Apply(Compared);

// Keeps the times and counters of every run to compare them at the end.
class ComparingReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Compared asks for aggregates, and of these only the fastest repetition enters the
      // comparison; mean, median and the others are just printed.
      if (run.aggregate_name != "min") continue;
      // The function name is the bare benchmark name, without the suffix for repetitions, so
      // PrintComparison can look it up. The time is in the unit set by Compared.
      times[run.run_name.function_name] = run.GetAdjustedCPUTime();
      auto counter = run.counters.find("allocations");
      if (counter != run.counters.end()) allocationsPerEvaluation = counter->second.value;
    }
  }

  std::map<std::string, double> times;
  // Stays negative if no run carried the counter.
  double allocationsPerEvaluation = -1.0;
};

void PrintComparison(const ComparingReporter& reporter) {
  auto floor = reporter.times.find("BM_DistanceFloor");
  auto evaluation = reporter.times.find("BM_Evaluation");
  // A filter on the command line may leave out either benchmark, and then there is no ratio to
  // print.
  if (floor == reporter.times.end() || evaluation == reporter.times.end()) return;
  std::printf("fastest of %d, CPU time: floor %.1f us, evaluation %.1f us\n", REPETITIONS,
              floor->second, evaluation->second);
  std::printf("ratio %.2f (target <= 1.5)\n", evaluation->second / floor->second);
  std::printf("heap allocations per evaluation: %.2f (target 0)\n",
              reporter.allocationsPerEvaluation);
}

}  // namespace
}  // namespace tovrik

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  // Placed right after the program name, ahead of the caller's own flags, so that the same flag
  // given by the caller is parsed later and wins. `args` points into `interleave`, which must
  // outlive it.
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  tovrik::ComparingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  tovrik::PrintComparison(reporter);
  return 0;
}
