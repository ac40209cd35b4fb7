// Start-up of tovrik to its shown main window against a bare Qt Widgets window
// started the same way: each program is started, timed to the map event of
// its window on a private X server, and ended; the two alternate, and the
// medians are printed. Goal: tovrik within 1.5 times the bare window.
//
//   bench_app_startup [--tovrik PATH] [--runs N] [--tasks N] [--places N]
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/app/app_sandbox.h"
#include "bench/app/bench_options.h"
#include "bench/app/median.h"
#include "tests/support/x_display.h"

namespace tovrik::bench {
namespace {

using namespace std::chrono_literals;
using testing_support::XDisplay;

struct Program {
  const char* name;
  std::vector<std::string> argv;
  std::vector<double> milliseconds;
};

// Milliseconds from starting the program to its window's map event.
double TimeToWindow(XDisplay& display, const Program& program) {
  display.Drain();
  const auto start = std::chrono::steady_clock::now();
  testing_support::ChildProcess child(program.argv);
  if (!display.WaitForMap(20s)) throw std::runtime_error(std::string(program.name) + " showed no window");
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  child.Stop(SIGTERM);
  return elapsed.count();
}

int Run(const BenchOptions& options) {
  XDisplay display;
  AppSandbox sandbox(display.Name(), options.tasks, options.places);
  std::vector<Program> programs = {{"tovrik", {options.tovrik, "--store", sandbox.StorePath()}, {}},
                                   {"bare_window", {BARE_WINDOW_PATH}, {}}};
  // The first start of each fills caches (fonts, settings) that later ones find.
  for (const Program& program : programs) TimeToWindow(display, program);
  for (int run = 1; run <= options.runs; ++run) {
    for (Program& program : programs) {
      program.milliseconds.push_back(TimeToWindow(display, program));
      std::printf("run=%d program=%s ms=%.1f\n", run, program.name, program.milliseconds.back());
    }
  }
  const double tovrik = Median(programs[0].milliseconds);
  const double bare = Median(programs[1].milliseconds);
  std::printf("startup tasks=%d places=%d runs=%d tovrik_median_ms=%.1f bare_median_ms=%.1f ratio=%.2f\n",
              options.tasks, options.places, options.runs, tovrik, bare, tovrik / bare);
  return 0;
}

}  // namespace
}  // namespace tovrik::bench

int main(int argc, char** argv) {
  try {
    return tovrik::bench::Run(tovrik::bench::ReadBenchOptions(argc, argv, {.runs = 21}));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_app_startup: %s\n", error.what());
    return 1;
  }
}
