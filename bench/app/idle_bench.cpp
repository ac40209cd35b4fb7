// Idle cost of tovrik with its window hidden and no receiver (no port is
// configured and no gpsd runs), beside a bare Qt Widgets window hidden the same
// way: wake-ups a second, counted from the context switches of all threads
// over --seconds (60), per thread with its name, and the resident size at the
// end. Both idle at the same time; with --runs the medians are printed too.
// Goals: at most 0.5 wake-ups a second, resident size within 1.5 times the
// bare window's.
//
//   bench_app_idle [--tovrik PATH] [--runs N] [--seconds N] [--tasks N] [--places N]
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/app/app_sandbox.h"
#include "bench/app/bench_options.h"
#include "bench/app/median.h"
#include "bench/app/process_sample.h"
#include "tests/support/x_display.h"

namespace tovrik::bench {
namespace {

using namespace std::chrono_literals;
using testing_support::XDisplay;

// Long enough for the start-up's own work (the first status report, the worker's
// first try) to be over.
constexpr auto SETTLE_TIME = 5s;

struct Program {
  const char* name;
  std::vector<std::string> argv;
  std::vector<double> wakeupsPerSecond;
  std::vector<double> residentMb;
};

// Starts `program` and closes its window once shown, as a user would.
std::unique_ptr<testing_support::ChildProcess> StartHidden(XDisplay& display, const Program& program) {
  display.Drain();
  auto child = std::make_unique<testing_support::ChildProcess>(program.argv);
  const std::optional<xcb_window_t> window = display.WaitForMap(20s);
  if (!window || !display.Close(*window, 5s)) {
    throw std::runtime_error(std::string(program.name) + " did not show and hide its window");
  }
  return child;
}

void IdleOnce(XDisplay& display, std::vector<Program>& programs, int seconds) {
  std::vector<std::unique_ptr<testing_support::ChildProcess>> children;
  for (const Program& program : programs) children.push_back(StartHidden(display, program));
  std::this_thread::sleep_for(SETTLE_TIME);
  std::vector<ProcessSample> before;
  for (const auto& child : children) before.push_back(SampleProcess(child->Pid()));
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  for (std::size_t i = 0; i < programs.size(); ++i) {
    const ProcessSample after = SampleProcess(children[i]->Pid());
    long total = 0;
    for (const auto& [thread, switches] : SwitchesBetween(before[i], after)) {
      std::printf("  program=%s thread=%s switches=%ld\n", programs[i].name, thread.c_str(), switches);
      total += switches;
    }
    Program& program = programs[i];
    program.wakeupsPerSecond.push_back(static_cast<double>(total) / seconds);
    program.residentMb.push_back(static_cast<double>(after.residentKb) / 1024);
    std::printf("program=%s seconds=%d switches=%ld wakeups_per_s=%.2f rss_mb=%.1f\n", program.name,
                seconds, total, program.wakeupsPerSecond.back(), program.residentMb.back());
    children[i]->Stop(SIGTERM);
  }
}

int Run(const BenchOptions& options) {
  XDisplay display;
  AppSandbox sandbox(display.Name(), options.tasks, options.places);
  std::vector<Program> programs = {{"tovrik", {options.tovrik, "--store", sandbox.StorePath()}, {}, {}},
                                   {"bare_window", {BARE_WINDOW_PATH}, {}, {}}};
  for (int run = 1; run <= options.runs; ++run) {
    std::printf("run=%d\n", run);
    IdleOnce(display, programs, options.seconds);
  }
  const double tovrikMb = Median(programs[0].residentMb);
  const double bareMb = Median(programs[1].residentMb);
  std::printf(
      "idle runs=%d seconds=%d tovrik_wakeups_per_s=%.2f bare_wakeups_per_s=%.2f "
      "tovrik_rss_mb=%.1f bare_rss_mb=%.1f rss_ratio=%.2f\n",
      options.runs, options.seconds, Median(programs[0].wakeupsPerSecond),
      Median(programs[1].wakeupsPerSecond), tovrikMb, bareMb, tovrikMb / bareMb);
  return 0;
}

}  // namespace
}  // namespace tovrik::bench

int main(int argc, char** argv) {
  try {
    return tovrik::bench::Run(tovrik::bench::ReadBenchOptions(argc, argv, {}));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_app_idle: %s\n", error.what());
    return 1;
  }
}
