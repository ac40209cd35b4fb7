#include "store/volume/property_volume.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "store/volume/sqlite_statement.h"

namespace tovrik {

namespace {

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

// What the rows are read and written through; a file whose tables lack one of
// these, or whose keys are not kept unique, cannot hold a volume.
constexpr const char* LAYOUT_CHECK = R"(
SELECT
  (SELECT group_concat(name, ',') FROM pragma_table_info('property_databases')),
  (SELECT group_concat(name, ',') FROM pragma_table_info('property_rows')),
  (SELECT count(*) FROM pragma_index_list('property_rows') AS list
    WHERE list."unique" AND (SELECT group_concat(name, ',') FROM pragma_index_info(list.name))
      = 'database,sort_key')
)";
constexpr const char* CATALOGUE_COLUMNS = "id,name,sort_property";
constexpr const char* ROW_COLUMNS = "id,database,sort_key,property_count,properties";

constexpr int BUSY_TIMEOUT_MS = 2000;

// The first bytes of every SQLite file, and where its header keeps the format
// versions of reading and writing (1: rollback journal, 2: write-ahead log).
constexpr std::string_view SQLITE_MAGIC{"SQLite format 3\0", 16};
constexpr std::size_t READ_VERSION_AT = 18;
constexpr std::size_t WRITE_VERSION_AT = 19;
constexpr std::size_t HEADER_SIZE = 100;

bool FileIsMissingOrEmpty(const std::string& path) {
  std::error_code error;
  auto size = std::filesystem::file_size(path, error);
  return error ? !std::filesystem::exists(path, error) : size == 0;
}

bool KnownFormatVersion(unsigned char version) { return version == 1 || version == 2; }

// What a path names when it is not a file the store can be kept in; empty for
// a regular file or nothing.
std::string WhatItIs(std::filesystem::file_type type) {
  using std::filesystem::file_type;
  switch (type) {
    case file_type::regular:
    case file_type::not_found: return {};
    case file_type::directory: return "a folder";
    case file_type::fifo: return "a named pipe (FIFO)";
    case file_type::character: return "a character device";
    case file_type::block: return "a block device";
    case file_type::socket: return "a socket";
    default: return "not a regular file";
  }
}

// The folder that holds the file, and its side files, once links are followed.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(file, error);
  std::filesystem::path folder = (error ? file : resolved).parent_path();
  return folder.empty() ? "." : folder;
}

}  // namespace

PropertyVolume::~PropertyVolume() { Unmount(); }

bool PropertyVolume::Inspect(const std::string& path) {
  Unmount();
  path_ = path;
  problem_.clear();
  hadLog_ = hadShared_ = true;  // nothing of ours to tidy before the look
  if (!CheckPath()) return false;
  if (FileIsMissingOrEmpty(path) && !Create()) return false;
  if (!CheckHeader()) return false;
  hadLog_ = std::filesystem::exists(path + "-wal");
  hadShared_ = std::filesystem::exists(path + "-shm");
  int opened = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                               nullptr);
  if (opened != SQLITE_OK) return Fail("cannot open: " + std::string(sqlite3_errstr(opened)));
  sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
  return CheckIdentity() && CheckLayout();
}

bool PropertyVolume::OpenForWriting() {
  if (db_ == nullptr) return Fail("not inspected");
  sqlite3_close_v2(db_);
  db_ = nullptr;
  writable_ = false;
  int opened = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
  if (opened != SQLITE_OK) return Fail("cannot open for writing: " + std::string(sqlite3_errstr(opened)));
  // SQLite quietly opens a write-protected file read-only; every change would fail.
  if (sqlite3_db_readonly(db_, "main") == 1) return Fail("no permission to write it");
  sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
  writable_ = Configure();
  return writable_;
}

void PropertyVolume::Unmount() {
  // close_v2 lets databases that are still open finish with their statements.
  sqlite3_close_v2(db_);
  db_ = nullptr;
  writable_ = false;
}

void PropertyVolume::Reject() {
  Unmount();
  RemoveOwnSideFiles();
}

// A read-only connection to a file in write-ahead log mode creates the log and
// its index when they are missing and cannot remove them at the end.
void PropertyVolume::RemoveOwnSideFiles() {
  std::error_code ignored;
  std::string log = path_ + "-wal";
  if (!hadLog_ && std::filesystem::exists(log, ignored) &&
      std::filesystem::file_size(log, ignored) == 0) {
    std::filesystem::remove(log, ignored);
  }
  if (!hadShared_) std::filesystem::remove(path_ + "-shm", ignored);
  hadLog_ = hadShared_ = true;  // removed once only
}

bool PropertyVolume::Fail(const std::string& why) {
  problem_ = "\"" + path_ + "\": " + why;
  Reject();
  return false;
}

// The new volume is made whole under another name and then renamed into place,
// so that a crash while creating it leaves no half-made file to refuse later.
bool PropertyVolume::Create() {
  hadLog_ = hadShared_ = true;  // a new volume leaves nothing to tidy
  std::string made = path_ + ".new";
  std::error_code ignored;
  std::filesystem::remove(made, ignored);
  int opened = sqlite3_open_v2(made.c_str(), &db_,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
  if (opened != SQLITE_OK) return Fail("cannot open: " + std::string(sqlite3_errstr(opened)));
  if (!Configure()) return false;
  if (!ExecuteSql(db_, CREATE_LAYOUT)) {
    std::string why = sqlite3_errmsg(db_);
    ExecuteSql(db_, "ROLLBACK");
    return Fail("cannot create the volume: " + why);
  }
  Unmount();  // the last connection folds the log into the file and syncs it
  std::error_code error;
  std::filesystem::rename(made, path_, error);
  if (error) {
    std::filesystem::remove(made, ignored);
    return Fail("cannot create: " + error.message());
  }
  return true;
}

// Looked at without opening anything: opening a FIFO blocks until a writer
// comes, and creating the volume would replace a dangling link (a disk that is
// not plugged in) with an empty file.
bool PropertyVolume::CheckPath() {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::file_status entry = fs::symlink_status(path_, error);
  if (error && entry.type() != fs::file_type::not_found) {
    return Fail("cannot be looked at: " + error.message());
  }
  fs::file_status target = fs::status(path_, error);
  if (fs::is_symlink(entry) && target.type() == fs::file_type::not_found) {
    return Fail("is a link to \"" + fs::read_symlink(path_, error).string() +
                "\", which does not exist");
  }
  if (std::string kind = WhatItIs(target.type()); !kind.empty()) {
    return Fail("is " + kind + ", not a file");
  }
  fs::path folder = FolderOf(path_);
  if (!fs::is_directory(folder, error)) {
    return Fail("its folder \"" + folder.string() + "\" does not exist");
  }
  // The write-ahead log and its index live beside the file.
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    return Fail("its folder \"" + folder.string() + "\" cannot be written");
  }
  return true;
}

// Read straight from the file: SQLite takes a file shorter than its header for
// an empty database, and opens one with an unknown write version read-only.
bool PropertyVolume::CheckHeader() {
  std::array<char, HEADER_SIZE> header{};
  std::ifstream file(path_, std::ios::binary);
  if (!file) return Fail("cannot open: the file cannot be read");
  file.read(header.data(), header.size());
  if (file.gcount() != static_cast<std::streamsize>(header.size()) ||
      std::string_view(header.data(), SQLITE_MAGIC.size()) != SQLITE_MAGIC) {
    return Fail("not a Tovrik volume (not an SQLite database)");
  }
  auto read = static_cast<unsigned char>(header[READ_VERSION_AT]);
  auto write = static_cast<unsigned char>(header[WRITE_VERSION_AT]);
  if (!KnownFormatVersion(read) || !KnownFormatVersion(write)) {
    return Fail("the file header names unknown format versions (read " + std::to_string(read) +
                ", write " + std::to_string(write) + ")");
  }
  return true;
}

// Reads only the file's header and catalogue, so a foreign file is not touched.
bool PropertyVolume::CheckIdentity() {
  SqliteStatement query(db_,
                        "SELECT (SELECT application_id FROM pragma_application_id),"
                        " (SELECT user_version FROM pragma_user_version)");
  if (query.Step() != SQLITE_ROW) return Fail("not a readable volume: " + query.Error());
  std::int64_t applicationId = query.ColumnInt(0);
  std::int64_t version = query.ColumnInt(1);
  query.Reset();
  if (applicationId != APPLICATION_ID) return Fail("not a Tovrik volume (another file format)");
  if (version > FORMAT_VERSION) {
    return Fail("written by a newer Tovrik (layout " + std::to_string(version) + ")");
  }
  if (version < FORMAT_VERSION) return Fail("unknown layout " + std::to_string(version));
  return true;
}

bool PropertyVolume::CheckLayout() {
  SqliteStatement query(db_, LAYOUT_CHECK);
  if (query.Step() != SQLITE_ROW) return Fail("not a readable volume: " + query.Error());
  std::string catalogue = query.ColumnText(0);
  std::string rows = query.ColumnText(1);
  std::int64_t uniqueKeys = query.ColumnInt(2);
  query.Reset();
  if (catalogue != CATALOGUE_COLUMNS) {
    return Fail(catalogue.empty() ? "the catalogue of databases is missing"
                                  : "the catalogue of databases has the columns " + catalogue);
  }
  if (rows != ROW_COLUMNS) {
    return Fail(rows.empty() ? "the table of rows is missing"
                             : "the table of rows has the columns " + rows);
  }
  if (uniqueKeys == 0) return Fail("nothing keeps the keys of a database unique");
  return true;
}

bool PropertyVolume::Configure() {
  SqliteStatement journal(db_, "PRAGMA journal_mode = WAL");
  if (journal.Step() != SQLITE_ROW || journal.ColumnText(0) != "wal") {
    return Fail("cannot use a write-ahead log: " + journal.Error());
  }
  journal.Reset();
  if (!ExecuteSql(db_, "PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON")) {
    return Fail(std::string("cannot configure: ") + sqlite3_errmsg(db_));
  }
  return true;
}

}  // namespace tovrik
