// Start-up load and write-through latency of the store, each beside the plain
// SQLite work it cannot avoid (the floor): load <= 2x, one write <= 1.2x.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "store/property_record.h"
#include "store/store.h"
#include "store/table_database.h"

namespace tovrik {
namespace {

constexpr int LOADED_TASKS = 100'000;

// Folders for the benchmarks' files, removed when the run ends (the loaded file
// alone is some 20 MB).
class ScratchFolders {
 public:
  ScratchFolders() = default;
  ScratchFolders(const ScratchFolders&) = delete;
  ScratchFolders& operator=(const ScratchFolders&) = delete;
  ~ScratchFolders() {
    for (const std::string& folder : folders_) std::filesystem::remove_all(folder);
  }
  std::string NewFile(const char* name) {
    std::string folder = (std::filesystem::temp_directory_path() / "tovrik-bench-XXXXXX").string();
    folders_.push_back(mkdtemp(folder.data()));
    return folders_.back() + "/" + name;
  }

 private:
  std::vector<std::string> folders_;
};

std::string ScratchPath(const char* name) {
  static ScratchFolders folders;
  return folders.NewFile(name);
}

Task SampleTask(int n) {
  Task task;
  task.text = "Купить хлеб и молоко, задача " + std::to_string(n);
  task.locationKeys = {static_cast<std::uint32_t>(n % 50 + 1), 77};
  task.range = 150;
  task.speedLimit = 40;
  return task;
}

// A file with 100,000 tasks, written once in one transaction.
const std::string& LoadedFile() {
  static const std::string path = [] {
    std::string file = ScratchPath("gpsstore");
    { Store store(file); }
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO property_rows(database, sort_key, property_count, properties)"
                       " SELECT id, ?1, ?2, ?3 FROM property_databases WHERE name = 'Tasks'",
                       -1, &insert, nullptr);
    for (int n = 1; n <= LOADED_TASKS; ++n) {
      Task task = SampleTask(n);
      task.key = static_cast<std::uint32_t>(n);
      PropertyRecord row;
      PrepareRow(task, row);
      sqlite3_bind_int64(insert, 1, n);
      sqlite3_bind_int64(insert, 2, row.Count());
      sqlite3_bind_blob(insert, 3, row.Block().data(), static_cast<int>(row.Block().size()),
                        SQLITE_TRANSIENT);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return file;
  }();
  return path;
}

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
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(LoadedFile().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT id, property_count, properties FROM property_rows"
                       " WHERE database = 3 ORDER BY sort_key",
                       -1, &rows, nullptr);
    std::size_t bytes = 0;
    while (sqlite3_step(rows) == SQLITE_ROW) {
      benchmark::DoNotOptimize(sqlite3_column_int64(rows, 0));
      benchmark::DoNotOptimize(sqlite3_column_blob(rows, 2));
      bytes += static_cast<std::size_t>(sqlite3_column_bytes(rows, 2));
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    benchmark::DoNotOptimize(bytes);
  }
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
}  // namespace tovrik

BENCHMARK_MAIN();
