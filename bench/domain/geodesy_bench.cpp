// GreatCircleDistance calls per second over positions spread around a city.

#include <benchmark/benchmark.h>

#include <vector>

#include "domain/geodesy.h"

namespace {

void BM_GreatCircleDistance(benchmark::State& state) {
  std::vector<double> latitudes, longitudes;
  // 37 and 91 share no factor with 1000, so the offsets cover 0 to 0.0999 degrees in scattered
  // order: i = 1 gives 55.7037 and 37.5091.
  for (int i = 0; i < 1024; ++i) {
    latitudes.push_back(55.70 + 0.0001 * (i * 37 % 1000));
    longitudes.push_back(37.50 + 0.0001 * (i * 91 % 1000));
  }
  double total = 0.0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < latitudes.size(); ++i) {
      total += tovrik::GreatCircleDistance(latitudes[i], longitudes[i], 55.7558, 37.6173);
    }
    // Gives the sum a use; otherwise the compiler could drop the distance calls.
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(latitudes.size()));
}
BENCHMARK(BM_GreatCircleDistance);

}  // namespace

BENCHMARK_MAIN();
