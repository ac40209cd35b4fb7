#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <sqlite3.h>

namespace tovrik {

// One prepared SQLite statement. Values enter only through bound parameters
// (numbered from 1); Step resets the statement once it has run to its end.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool IsPrepared() const { return statement_ != nullptr; }
  void Bind(int index, std::int64_t value);
  void Bind(int index, std::string_view text);
  void Bind(int index, std::span<const std::byte> bytes);
  void BindNull(int index);
  // SQLITE_ROW while rows come, SQLITE_DONE at the end, else the error code.
  int Step();
  // Runs the statement to its end; true when it succeeded.
  bool Run();
  void Reset();
  // SQLite's message for the latest failed Step, or for a statement that could
  // not be prepared.
  const std::string& Error() const { return error_; }

  // SQLITE_INTEGER, SQLITE_NULL, ...: what a column of the current row holds.
  int ColumnType(int column) const;
  std::int64_t ColumnInt(int column) const;
  std::string ColumnText(int column) const;
  std::span<const std::byte> ColumnBytes(int column) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
  std::string error_;
};

// Runs SQL without parameters (schema, pragmas); true when it succeeded.
bool ExecuteSql(sqlite3* db, const char* sql);

}  // namespace tovrik
