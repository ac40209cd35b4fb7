/*
 * Wraps one SQLite statement through its cycle of bind, step and reset. Step resets the statement
 * and clears its parameters at the end or on an error, so they must be bound again before each
 * run. Columns can be read only while the latest Step gave SQLITE_ROW.
 */
#include "store/volume/sqlite_statement.h"

#include <utility>

namespace tovrik {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
  // On failure statement_ stays null, which IsPrepared and Step test for.
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &statement_, nullptr) != SQLITE_OK) {
    error_ = sqlite3_errmsg(db);
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)), error_(std::move(other.error_)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  // The old statement moves into `other` and is finalized when that is destroyed; for a temporary,
  // at the end of the assignment.
  std::swap(statement_, other.statement_);
  std::swap(error_, other.error_);
  return *this;
}

void SqliteStatement::Bind(int index, std::int64_t value) {
  sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::Bind(int index, std::string_view text) {
  // SQLite copies the text, so the caller's buffer may go at once.
  sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                    SQLITE_TRANSIENT);
}

void SqliteStatement::Bind(int index, std::span<const std::byte> bytes) {
  // A zero-length blob must still be a blob, not NULL.
  static const std::byte none{};
  // The bytes are not copied: they must outlive the run, until Reset clears the binding.
  sqlite3_bind_blob(statement_, index, bytes.empty() ? &none : bytes.data(),
                    static_cast<int>(bytes.size()), SQLITE_STATIC);
}

void SqliteStatement::BindNull(int index) { sqlite3_bind_null(statement_, index); }

int SqliteStatement::Step() {
  if (statement_ == nullptr) {
    // A message from a failed prepare is kept, as it tells more.
    if (error_.empty()) error_ = "statement not prepared";
    return SQLITE_MISUSE;
  }
  int result = sqlite3_step(statement_);
  if (result != SQLITE_ROW && result != SQLITE_DONE) {
    error_ = sqlite3_errmsg(sqlite3_db_handle(statement_));
  }
  if (result != SQLITE_ROW) Reset();
  return result;
}

bool SqliteStatement::Run() {
  int result;
  // Rows that come are discarded.
  while ((result = Step()) == SQLITE_ROW) {
  }
  return result == SQLITE_DONE;
}

void SqliteStatement::Reset() {
  sqlite3_reset(statement_);
  // sqlite3_reset alone would keep the old values, including pointers to blobs that may be gone.
  sqlite3_clear_bindings(statement_);
}

int SqliteStatement::ColumnType(int column) const {
  return sqlite3_column_type(statement_, column);
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::ColumnText(int column) const {
  // Text is fetched before its size, because the fetch may convert the value and change its
  // length. NULL gives an empty string.
  const unsigned char* text = sqlite3_column_text(statement_, column);
  return text == nullptr ? std::string()
                         : std::string(reinterpret_cast<const char*>(text),
                                       static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

std::span<const std::byte> SqliteStatement::ColumnBytes(int column) const {
  const void* bytes = sqlite3_column_blob(statement_, column);
  int size = sqlite3_column_bytes(statement_, column);
  return {static_cast<const std::byte*>(bytes), static_cast<std::size_t>(size)};
}

bool ExecuteSql(sqlite3* db, const char* sql) {
  // Runs several statements separated by semicolons and stops at the first error; the message
  // stays with the connection.
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace tovrik
