// DecodeRmc over what a receiver sends in one second, repeated: lines per second,
// and heap allocations per line (the goal is none).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/common/allocation_counter.h"
#include "gps/rmc_decoder.h"

namespace {

// A typical one-second burst: most lines are not RMC, a few RMC are void.
const std::vector<std::string> BURST = {
    "$GPRMC,103003.00,A,5545.1200,N,03736.6000,E,019.4,045.0,161226,,,A*57\r\n",
    "$GPVTG,045.0,T,,M,019.4,N,035.9,K,A*0C\r\n",
    "$GPGGA,103003.00,5545.1200,N,03736.6000,E,1,08,0.9,151.0,M,14.0,M,,*69\r\n",
    "$GPGSA,A,3,05,12,14,15,18,21,24,25,,,,,1.6,0.9,1.3*3F\r\n",
    "$GPGSV,3,1,11,05,40,083,46,12,17,308,41,14,07,344,39,15,22,228,45*75\r\n",
    "$GPGSV,3,2,11,18,62,120,44,21,35,060,40,24,12,280,33,25,55,170,47*7A\r\n",
    "$GPGSV,3,3,11,26,05,020,,29,10,300,,31,03,150,*4B\r\n",
    "$GNRMC,103004.00,A,5545.1238,N,03736.6068,E,019.4,045.0,161226,,,A*4F\r\n",
    "$GPGLL,5545.1238,N,03736.6068,E,103004.00,A,A*6C\r\n",
    "$GPRMC,103005.00,V,,,,,,,161226,,,N*7F\r\n",
};

// Decodes the whole burst in each iteration. The allocation counter is shared by the whole
// program, so it is read before and after the loop and only the difference is reported.
void BM_DecodeRmcMix(benchmark::State& state) {
  tovrik::GpsFix fix;
  const std::size_t before = tovrik::AllocationCount();
  std::size_t fixes = 0;
  for (auto _ : state) {
    // The results are added up as numbers, which gives the share of lines that produced a fix.
    for (const std::string& line : BURST) fixes += tovrik::DecodeRmc(line, fix);
    benchmark::DoNotOptimize(fix);
  }
  // The divisor for both counters: BURST has ten lines, so 1,000 iterations make 10,000 lines.
  const double lines = static_cast<double>(state.iterations() * BURST.size());
  state.SetItemsProcessed(static_cast<std::int64_t>(lines));
  state.counters["allocs/line"] =
      static_cast<double>(tovrik::AllocationCount() - before) / lines;
  state.counters["fixes/line"] = static_cast<double>(fixes) / lines;
}
BENCHMARK(BM_DecodeRmcMix);

// Repeats the first line of the burst, an RMC line with a position, so that the lines that are not
// RMC cannot lower the average. One iteration is one line, so the iteration count serves directly
// as the number of items and as the divisor.
void BM_DecodeRmcOnly(benchmark::State& state) {
  tovrik::GpsFix fix;
  const std::size_t before = tovrik::AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(tovrik::DecodeRmc(BURST[0], fix));
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs/line"] = static_cast<double>(tovrik::AllocationCount() - before) /
                                  static_cast<double>(state.iterations());
}
BENCHMARK(BM_DecodeRmcOnly);

}  // namespace

BENCHMARK_MAIN();
