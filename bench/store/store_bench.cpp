// Start-up load and write-through latency of the store, each beside the plain
// SQLite work it cannot avoid (the floor): load <= 2x, one write <= 1.2x.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "bench/store/loaded_store.h"
#include "store/property_record.h"
#include "store/store.h"
#include "store/table_database.h"

namespace tovrik::bench {
namespace {

void BM_StoreLoad100kTasks(benchmark::State& state) {
  LoadedFile();
  for (auto _ : state) {
    Store store(LoadedFile());
    benchmark::DoNotOptimize(store.Tasks().Size());
  }
  state.SetItemsProcessed(state.iterations() * LOADED_TASKS);
}
BENCHMARK(BM_StoreLoad100kTasks)->Unit(benchmark::kMillisecond);

// The floor: open the file and step through the same rows in key order.
void BM_PlainSqliteRead100kRows(benchmark::State& state) {
  LoadedFile();
  for (auto _ : state) benchmark::DoNotOptimize(PlainSqliteRead(LoadedFile()));
  state.SetItemsProcessed(state.iterations() * LOADED_TASKS);
}
BENCHMARK(BM_PlainSqliteRead100kRows)->Unit(benchmark::kMillisecond);

void BM_StoreInsertTask(benchmark::State& state) {
  Store store(ScratchPath("gpsstore"));
  int n = 0;
  for (auto _ : state) {
    Task task = SampleTask(++n);
    benchmark::DoNotOptimize(store.Tasks().Insert(task));
  }
}
BENCHMARK(BM_StoreInsertTask)->Unit(benchmark::kMicrosecond);

void BM_StoreUpdateTask(benchmark::State& state) {
  Store store(ScratchPath("gpsstore"));
  Task task = SampleTask(1);
  store.Tasks().Insert(task);
  int n = 0;
  for (auto _ : state) {
    Task changed = store.Tasks().At(0);
    changed.range = ++n;
    benchmark::DoNotOptimize(store.Tasks().Update(store.Tasks().At(0), changed));
  }
}
BENCHMARK(BM_StoreUpdateTask)->Unit(benchmark::kMicrosecond);

// The floor: the same bytes into the same table with the same durability (WAL,
// synchronous FULL, one transaction per row, a prepared statement).
void BM_PlainSqliteInsertRow(benchmark::State& state) {
  std::string file = ScratchPath("gpsstore");
  { Store store(file); }
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL", nullptr, nullptr,
               nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO property_rows(database, sort_key, property_count, properties)"
                     " VALUES(3, ?1, ?2, ?3)",
                     -1, &insert, nullptr);
  Task task = SampleTask(1);
  PropertyRecord row;
  PrepareRow(task, row);
  std::int64_t key = 0;
  for (auto _ : state) {
    sqlite3_bind_int64(insert, 1, ++key);
    sqlite3_bind_int64(insert, 2, row.Count());
    sqlite3_bind_blob(insert, 3, row.Block().data(), static_cast<int>(row.Block().size()),
                      SQLITE_STATIC);
    benchmark::DoNotOptimize(sqlite3_step(insert));
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}
BENCHMARK(BM_PlainSqliteInsertRow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tovrik::bench

BENCHMARK_MAIN();
