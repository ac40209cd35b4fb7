/*
 * Opens a SQLite file as a property volume and hands its connection to the databases in it. Mount
 * runs in a fixed order: open, check for write permission, identify the file, then configure it
 * and create the tables if it is new. Identification comes before the first statement that may
 * write. A failure at one of these steps goes through Fail, which closes the connection again.
 */
#include "platform/property_volume.h"

#include "platform/sqlite_statement.h"

namespace tovrik {

namespace {

// The id range lets row ids travel as 32-bit numbers with 0 free to mean "none". The unique index
// gives the reading order and refuses a second row with the same non-NULL key in one database.
// Both header numbers are set inside the transaction, so tables and identity appear together or
// not at all.
constexpr const char* CREATE_LAYOUT = R"(
BEGIN;
CREATE TABLE property_databases(
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  sort_property INTEGER NOT NULL);
CREATE TABLE property_rows(
  id INTEGER PRIMARY KEY CHECK (id BETWEEN 1 AND 4294967295),
  database INTEGER NOT NULL REFERENCES property_databases(id) ON DELETE CASCADE,
  sort_key INTEGER,
  property_count INTEGER NOT NULL,
  properties BLOB NOT NULL);
CREATE UNIQUE INDEX property_rows_in_order ON property_rows(database, sort_key);
PRAGMA application_id = 1416590962;
PRAGMA user_version = 1;
COMMIT;
)";
static_assert(PropertyVolume::APPLICATION_ID == 1416590962 && PropertyVolume::FORMAT_VERSION == 1,
              "the layout script sets both");

// How long a statement waits for another connection's lock before it fails as busy.
constexpr int BUSY_TIMEOUT_MS = 2000;

}  // namespace

PropertyVolume::~PropertyVolume() { Unmount(); }

bool PropertyVolume::Mount(const std::string& path) {
  Unmount();
  path_ = path;
  problem_.clear();
  int opened = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
  // SQLite usually hands back a handle even when opening fails; Fail closes it.
  if (opened != SQLITE_OK) return Fail("cannot open: " + std::string(sqlite3_errstr(opened)));
  // SQLite quietly opens a write-protected file read-only; every change would fail.
  if (sqlite3_db_readonly(db_, "main") == 1) return Fail("no permission to write it");
  sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
  return CheckIdentity() && Configure();
}

// Harmless when nothing is mounted, as closing a null handle does nothing.
void PropertyVolume::Unmount() {
  // close_v2 lets databases that are still open finish with their statements.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PropertyVolume::Fail(const std::string& why) {
  // `why` is already a finished string here, so closing the connection cannot spoil it.
  problem_ = "\"" + path_ + "\": " + why;
  Unmount();
  return false;
}

// Reads only the file's header and catalogue, so a foreign file is not touched.
bool PropertyVolume::CheckIdentity() {
  SqliteStatement query(db_,
                        "SELECT (SELECT application_id FROM pragma_application_id),"
                        " (SELECT user_version FROM pragma_user_version),"
                        " (SELECT count(*) FROM sqlite_schema)");
  if (query.Step() != SQLITE_ROW) return Fail("not a readable volume: " + query.Error());
  std::int64_t applicationId = query.ColumnInt(0);
  std::int64_t version = query.ColumnInt(1);
  std::int64_t schemaEntries = query.ColumnInt(2);
  query.Reset();
  if (applicationId == 0 && schemaEntries == 0) return true;  // new or empty file
  // Also catches a file with id 0 that already has tables of its own.
  if (applicationId != APPLICATION_ID) return Fail("not a Tovrik volume (another file format)");
  if (version > FORMAT_VERSION) {
    return Fail("written by a newer Tovrik (layout " + std::to_string(version) + ")");
  }
  if (version < FORMAT_VERSION) return Fail("unknown layout " + std::to_string(version));
  return true;
}

bool PropertyVolume::Configure() {
  SqliteStatement journal(db_, "PRAGMA journal_mode = WAL");
  if (journal.Step() != SQLITE_ROW || journal.ColumnText(0) != "wal") {
    return Fail("cannot use a write-ahead log: " + journal.Error());
  }
  journal.Reset();
  // SQLite keeps foreign key enforcement per connection; without it, deleting a database would
  // leave its rows behind.
  if (!ExecuteSql(db_, "PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON")) {
    return Fail(std::string("cannot configure: ") + sqlite3_errmsg(db_));
  }
  SqliteStatement hasLayout(db_, "SELECT count(*) FROM sqlite_schema");
  if (hasLayout.Step() != SQLITE_ROW) return Fail("not a readable volume: " + hasLayout.Error());
  bool fresh = hasLayout.ColumnInt(0) == 0;
  hasLayout.Reset();
  if (fresh && !ExecuteSql(db_, CREATE_LAYOUT)) {
    // Taken before the rollback, which would replace the message. The rollback ends the
    // transaction a half-run script leaves open.
    std::string why = sqlite3_errmsg(db_);
    ExecuteSql(db_, "ROLLBACK");
    return Fail("cannot create the volume: " + why);
  }
  return true;
}

}  // namespace tovrik
