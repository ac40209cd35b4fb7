/*
 * Prepares the store files that the benchmarks work on, and reads one back with plain SQLite for
 * comparison. For the loaded file, Store first creates the tables and closes; the rows then go in
 * through SQLite directly, with blocks built by PrepareRow. Scratch files live until the program
 * exits.
 */
#include "bench/store/loaded_store.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <vector>

#include "store/property_record.h"
#include "store/store.h"
#include "store/table_database.h"

namespace tovrik::bench {
namespace {

// The loaded file alone is some 20 MB.
class ScratchFolders {
 public:
  ScratchFolders() = default;
  ScratchFolders(const ScratchFolders&) = delete;
  ScratchFolders& operator=(const ScratchFolders&) = delete;
  ~ScratchFolders() {
    // Removes whole folders, so files that SQLite leaves beside a database go too.
    for (const std::string& folder : folders_) std::filesystem::remove_all(folder);
  }
  std::string NewFile(const char* name) {
    std::string folder = (std::filesystem::temp_directory_path() / "tovrik-bench-XXXXXX").string();
    // mkdtemp replaces the six X in place with a unique ending, so two files of the same name
    // never share a folder.
    folders_.push_back(mkdtemp(folder.data()));
    return folders_.back() + "/" + name;
  }

 private:
  std::vector<std::string> folders_;
};

}  // namespace

std::string ScratchPath(const char* name) {
  // One static object for the whole program; its destructor does the clean-up at exit.
  static ScratchFolders folders;
  return folders.NewFile(name);
}

Task SampleTask(int n) {
  Task task;
  task.text = "Купить хлеб и молоко, задача " + std::to_string(n);
  // The first key runs from 1 to 50 (n = 49 gives 50, n = 50 gives 1), so it never equals 77.
  task.locationKeys = {static_cast<std::uint32_t>(n % 50 + 1), 77};
  task.range = 150;
  task.speedLimit = 40;
  return task;
}

const std::string& LoadedFile() {
  // The lambda runs on the first call only; later calls return the same path.
  static const std::string path = [] {
    std::string file = ScratchPath("gpsstore");
    { Store store(file); }
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // One transaction for all rows; otherwise each insert would commit by itself.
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
      // SQLITE_TRANSIENT makes SQLite copy the block, since `row` lasts for one pass of the loop
      // only.
      sqlite3_bind_blob(insert, 3, row.Block().data(), static_cast<int>(row.Block().size()),
                        SQLITE_TRANSIENT);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    // The statement goes first: sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return file;
  }();
  return path;
}

std::size_t PlainSqliteRead(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_stmt* rows = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT id, property_count, properties FROM property_rows"
                     " WHERE database = 3 ORDER BY sort_key",
                     -1, &rows, nullptr);
  std::size_t bytes = 0;
  std::int64_t ids = 0;
  while (sqlite3_step(rows) == SQLITE_ROW) {
    ids += sqlite3_column_int64(rows, 0);
    // The blob pointer is null for a NULL or zero-length value, which adds no bytes.
    if (sqlite3_column_blob(rows, 2) != nullptr) {
      bytes += static_cast<std::size_t>(sqlite3_column_bytes(rows, 2));
    }
  }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  return bytes + static_cast<std::size_t>(ids == 0);
}

}  // namespace tovrik::bench
