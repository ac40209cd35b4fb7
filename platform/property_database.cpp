/*
 * Stores and reads the rows of one named property database in a mounted volume, each row being a
 * property block with its slot count. Open looks up the database and prepares four statements,
 * which reading, writing and deleting then reuse. Blocks are checked both on the way in and on the
 * way out, so a caller gets only well-formed ones. Failures leave their reason in problem_.
 */
#include "platform/property_database.h"

#include <limits>

#include "platform/property_block.h"

namespace tovrik {

bool PropertyDatabase::Open(std::string_view name, std::uint32_t sortPropertyId) {
  Close();
  name_ = name;
  if (!volume_.IsMounted()) return Fail("the volume is not mounted");
  sqlite3* db = volume_.Connection();
  SqliteStatement find(db, "SELECT id, sort_property FROM property_databases WHERE name = ?1");
  find.Bind(1, name);
  int found = find.Step();
  if (found == SQLITE_DONE) return Fail("no such database");
  if (found != SQLITE_ROW) return FailStep(find);
  databaseId_ = find.ColumnInt(0);
  std::int64_t storedSort = find.ColumnInt(1);
  find.Reset();
  // Rows were keyed by the stored sort property, so opening with a different one would mix two
  // kinds of key in one order.
  if (storedSort != sortPropertyId) return Fail("sorted by another property");
  sortPropertyId_ = sortPropertyId;
  rowsInOrder_ = SqliteStatement(db,
      "SELECT id, property_count, properties FROM property_rows"
      " WHERE database = ?1 ORDER BY sort_key");
  insertRow_ = SqliteStatement(db,
      "INSERT INTO property_rows(database, sort_key, property_count, properties)"
      " VALUES(?1, ?2, ?3, ?4)");
  updateRow_ = SqliteStatement(db,
      "UPDATE property_rows SET sort_key = ?2, property_count = ?3, properties = ?4"
      " WHERE database = ?1 AND id = ?5");
  deleteRow_ = SqliteStatement(db, "DELETE FROM property_rows WHERE database = ?1 AND id = ?2");
  if (!rowsInOrder_.IsPrepared() || !insertRow_.IsPrepared() || !updateRow_.IsPrepared() ||
      !deleteRow_.IsPrepared()) {
    // Copied before Close, because later SQLite calls on the connection may replace the message.
    std::string why = sqlite3_errmsg(db);
    Close();
    return Fail("cannot prepare: " + why);
  }
  // The scan stays bound to this database between reads; Step binds it again whenever a scan ends
  // or fails.
  rowsInOrder_.Bind(1, databaseId_);
  return true;
}

// Adds only the catalogue entry and prepares nothing, so Open must follow before rows can be used.
// A name already taken fails on the UNIQUE constraint.
bool PropertyDatabase::Create(std::string_view name, std::uint32_t sortPropertyId) {
  name_ = name;
  if (!volume_.IsMounted()) return Fail("the volume is not mounted");
  SqliteStatement create(volume_.Connection(),
                         "INSERT INTO property_databases(name, sort_property) VALUES(?1, ?2)");
  create.Bind(1, name);
  create.Bind(2, std::int64_t{sortPropertyId});
  return create.Run() || FailStep(create);
}

void PropertyDatabase::Close() {
  rowsInOrder_ = SqliteStatement();
  insertRow_ = SqliteStatement();
  updateRow_ = SqliteStatement();
  deleteRow_ = SqliteStatement();
  databaseId_ = 0;
}

// Keeps the outcome in lastRead_ as well as returning it.
PropertyDatabase::ReadResult PropertyDatabase::ReadNext(PropertyBlockRow& row) {
  lastRead_ = Step(row);
  return lastRead_;
}

// Moves the scan on by one row and fills `row` only when the result is Row. After End or a
// malformed row the statement is back at its start, so the next call begins again with the first
// row.
PropertyDatabase::ReadResult PropertyDatabase::Step(PropertyBlockRow& row) {
  if (!IsOpen()) {
    Fail("not open");
    return ReadResult::Failed;
  }
  int stepped = rowsInOrder_.Step();
  if (stepped != SQLITE_ROW) {
    rowsInOrder_.Bind(1, databaseId_);  // the reset at the end cleared it
    if (stepped == SQLITE_DONE) return ReadResult::End;
    FailStep(rowsInOrder_);
    return ReadResult::Failed;
  }
  std::int64_t rowId = rowsInOrder_.ColumnInt(0);
  std::int64_t count = rowsInOrder_.ColumnInt(1);
  std::span<const std::byte> block = rowsInOrder_.ColumnBytes(2);
  // The count must fit the 16-bit field and the block must hold that many slots before anything is
  // copied out.
  if (count < 0 || count > std::numeric_limits<std::uint16_t>::max() ||
      !IsWellFormedBlock(block, static_cast<std::size_t>(count))) {
    rowsInOrder_.Reset();
    rowsInOrder_.Bind(1, databaseId_);
    Fail("row " + std::to_string(rowId) + " is malformed");
    return ReadResult::Failed;
  }
  // Loses nothing, as the table's CHECK keeps ids within 1 to 4294967295.
  row.rowId = static_cast<std::uint32_t>(rowId);
  row.count = static_cast<std::uint16_t>(count);
  // Copied because SQLite's column memory lasts only until the statement steps or resets.
  row.block.assign(block.begin(), block.end());
  return ReadResult::Row;
}

// Fills parameters 1 to 4, which the insert and the update number alike. A row without the sort
// property keeps a NULL key: such rows come first in the order, and the unique index lets several
// of them coexist.
void PropertyDatabase::BindRow(SqliteStatement& statement, std::uint16_t count,
                               std::span<const std::byte> block) {
  statement.Bind(1, databaseId_);
  // The sort column holds the value of the first slot with the sort property.
  statement.BindNull(2);
  for (std::size_t position = 0; position < count; ++position) {
    PropertySlot slot = LoadSlot(block, position);
    if (slot.id == sortPropertyId_) {
      statement.Bind(2, std::int64_t{slot.Word(0)});
      break;
    }
  }
  statement.Bind(3, std::int64_t{count});
  statement.Bind(4, block);
}

// Returns the row's id, or 0 on failure; 0 can never be a real id because the table's ids start at
// 1.
std::uint32_t PropertyDatabase::WriteRow(std::uint32_t rowId, std::uint16_t count,
                                         std::span<const std::byte> block) {
  bool written = Write(rowId, count, block);
  if (written && rowId == 0) {
    return static_cast<std::uint32_t>(sqlite3_last_insert_rowid(volume_.Connection()));
  }
  return written ? rowId : 0;
}

bool PropertyDatabase::Write(std::uint32_t rowId, std::uint16_t count,
                             std::span<const std::byte> block) {
  if (!IsOpen()) return Fail("not open");
  if (!IsWellFormedBlock(block, count)) return Fail("refused a malformed row");
  // Row id 0 asks for a new row, any other id for replacing that row.
  SqliteStatement& write = rowId == 0 ? insertRow_ : updateRow_;
  BindRow(write, count, block);
  if (rowId != 0) write.Bind(5, std::int64_t{rowId});
  if (!write.Run()) return FailStep(write);
  // An UPDATE that matches nothing still succeeds in SQL, so the change count has to tell: writing
  // to a missing row 7 changes 0 rows and is reported as a failure.
  return rowId == 0 || MatchedOneRow(rowId);
}

bool PropertyDatabase::DeleteRow(std::uint32_t rowId) {
  if (!IsOpen()) return Fail("not open");
  deleteRow_.Bind(1, databaseId_);
  deleteRow_.Bind(2, std::int64_t{rowId});
  return (deleteRow_.Run() || FailStep(deleteRow_)) && MatchedOneRow(rowId);
}

// Must run directly after the statement it checks, since the count belongs to the connection's
// latest change.
bool PropertyDatabase::MatchedOneRow(std::uint32_t rowId) {
  return sqlite3_changes(volume_.Connection()) == 1 ||
         Fail("row " + std::to_string(rowId) + " does not exist");
}

// Returns false so that callers can record the reason and leave in one statement.
bool PropertyDatabase::Fail(const std::string& why) {
  problem_ = "database \"" + name_ + "\": " + why;
  return false;
}

bool PropertyDatabase::FailStep(const SqliteStatement& statement) {
  return Fail(statement.Error());
}

}  // namespace tovrik
