// The store's load of 100,000 tasks against a plain SQLite read of the same
// rows from the same file, run in turns (which goes first alternates) so that
// the machine's load strikes both alike; medians of the wall times. The median
// ratio of the CPU times (user and system) is printed beside it: on a busy
// machine it moves far less than the wall times.
//
//   store_load_ratio [rounds]     (default 21)
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench/store/loaded_store.h"
#include "store/store.h"

namespace tovrik::bench {
namespace {

constexpr double TARGET_RATIO = 2.0;

struct Timing {
  double wallMs;
  double cpuMs;
};

double CpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

Timing Measure(const std::function<void()>& run) {
  auto start = std::chrono::steady_clock::now();
  double cpuStart = CpuMilliseconds();
  run();
  return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
          CpuMilliseconds() - cpuStart};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int Run(int rounds) {
  const std::string& file = LoadedFile();
  std::size_t loaded = 0;
  std::size_t bytes = 0;
  auto load = [&] { loaded = Store(file).Tasks().Size(); };
  auto plain = [&] { bytes = PlainSqliteRead(file); };
  load();  // both from a warm page cache
  plain();
  std::vector<double> loads;
  std::vector<double> reads;
  std::vector<double> ratios;
  std::vector<double> cpuRatios;
  for (int round = 0; round < rounds; ++round) {
    Timing loadTime{};
    Timing readTime{};
    if (round % 2 == 0) {
      loadTime = Measure(load);
      readTime = Measure(plain);
    } else {
      readTime = Measure(plain);
      loadTime = Measure(load);
    }
    loads.push_back(loadTime.wallMs);
    reads.push_back(readTime.wallMs);
    ratios.push_back(loadTime.wallMs / readTime.wallMs);
    cpuRatios.push_back(loadTime.cpuMs / readTime.cpuMs);
  }
  if (loaded != static_cast<std::size_t>(LOADED_TASKS) || bytes == 0) {
    std::fprintf(stderr, "loaded %zu tasks, read %zu bytes\n", loaded, bytes);
    return 2;
  }
  double ratio = Median(ratios);
  std::printf("rounds=%d load_ms=%.1f plain_read_ms=%.1f ratio=%.2f ratio_min=%.2f ratio_max=%.2f "
              "cpu_ratio=%.2f target=%.1f result=%s\n",
              rounds, Median(loads), Median(reads), ratio,
              *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()), Median(cpuRatios), TARGET_RATIO,
              ratio <= TARGET_RATIO ? "met" : "not-met");
  return ratio <= TARGET_RATIO ? 0 : 1;
}

}  // namespace
}  // namespace tovrik::bench

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::atoi(argv[1]) : 21;
  return tovrik::bench::Run(rounds > 0 ? rounds : 21);
}
