/*
 * Runs one scenario for many simulated hours and decides whether the heap or the number of open
 * descriptors grew. A probe handed to RunScenario collects the hourly samples while the run goes
 * on, and they are printed afterwards. The largest values of the first three samples are then
 * compared with the largest of the last three. The resident size is printed but has no say in the
 * result.
 */
#include "tools/sim/soak.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "tools/sim/live_heap.h"
#include "tools/sim/scenario_run.h"

namespace tovrik::sim {
namespace {

constexpr double SECONDS_PER_HOUR = 3600.0;
// Samples of the first and of the last hours are compared. Their sizes vary
// with what the bubble shows at the moment; a leak adds up over the day.
constexpr std::size_t WINDOW_HOURS = 3;
constexpr std::size_t HEAP_SLACK_BYTES = 4096;

struct Sample {
  int hour = 0;
  std::size_t heapBytes = 0;
  long rssKb = 0;
  int descriptors = 0;
};

// The descriptor that opendir itself holds is counted too, which adds the same one to each sample.
// Returns -1 when the folder cannot be opened.
int OpenDescriptors() {
  DIR* folder = opendir("/proc/self/fd");
  if (folder == nullptr) return -1;
  int count = 0;
  while (const dirent* entry = readdir(folder)) count += entry->d_name[0] != '.';
  closedir(folder);
  return count;
}

// The second number in statm is the resident size in pages: with 4096-byte pages, 250 of them give
// 1000 kB.
long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Looks at `from` up to but not including `to`. The search starts at zero, so a failed descriptor
// count of -1 comes out as 0.
template <typename Field>
auto Largest(const std::vector<Sample>& samples, std::size_t from, std::size_t to, Field field) {
  decltype(field(samples[0])) largest{};
  for (std::size_t i = from; i < to; ++i) largest = std::max(largest, field(samples[i]));
  return largest;
}

}  // namespace

bool RunSoak(Scenario scenario, double hours, std::ostream& out) {
  CountHeapOfAllThreads();
  scenario.durationSeconds = hours * SECONDS_PER_HOUR;
  std::vector<Sample> samples;
  // Reserved before the run so that the samples do not themselves grow the heap being measured; 24
  // hours reserve room for 26.
  samples.reserve(static_cast<std::size_t>(hours) + 2);
  const FixProbe probe = [&](double now) {
    const int hour = static_cast<int>(now / SECONDS_PER_HOUR);
    // The first hour gives no sample; later, the first probe call within an hour takes it.
    if (hour == 0 || (!samples.empty() && samples.back().hour == hour)) return;
    if (samples.size() == samples.capacity()) return;
    samples.push_back({hour, LiveHeapBytes(), ResidentKb(), OpenDescriptors()});
  };
  std::ostringstream detail;
  const RunFigures figures = RunScenario(scenario, detail, probe);
  for (const Sample& s : samples) {
    out << "  hour " << s.hour << ": heap_bytes=" << s.heapBytes << " rss_kb=" << s.rssKb
        << " fds=" << s.descriptors << "\n";
  }
  // With fewer than six samples the two windows would overlap and compare samples with themselves.
  if (samples.size() < 2 * WINDOW_HOURS) {
    out << "soak=" << scenario.name << " too short: " << samples.size() << " hourly samples\n";
    return false;
  }
  const std::size_t last = samples.size();
  const auto heap = [](const Sample& s) { return s.heapBytes; };
  const auto fds = [](const Sample& s) { return s.descriptors; };
  const std::size_t heapStart = Largest(samples, 0, WINDOW_HOURS, heap);
  const std::size_t heapEnd = Largest(samples, last - WINDOW_HOURS, last, heap);
  const int fdsStart = Largest(samples, 0, WINDOW_HOURS, fds);
  const int fdsEnd = Largest(samples, last - WINDOW_HOURS, last, fds);
  const bool pass = heapEnd <= heapStart + HEAP_SLACK_BYTES && fdsEnd <= fdsStart;
  char line[512];
  std::snprintf(line, sizeof line,
                "soak=%s simulated_s=%.0f fixes=%d opens=%d heap_start_bytes=%zu "
                "heap_end_bytes=%zu fds_start=%d fds_end=%d rss_start_kb=%ld rss_end_kb=%ld "
                "result=%s",
                scenario.name.c_str(), figures.simulatedSeconds, figures.fixes, figures.opens,
                heapStart, heapEnd, fdsStart, fdsEnd, samples.front().rssKb, samples.back().rssKb,
                pass ? "pass" : "FAIL");
  out << line << "\n";
  return pass;
}

}  // namespace tovrik::sim
