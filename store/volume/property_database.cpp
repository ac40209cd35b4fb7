/*
 * Gives access to the rows of one named database in a mounted volume through four prepared
 * statements that live from Open to Close. A write checks the block, works out its sort key and
 * stores both, so the key column never comes from the caller. A read steps one ordered cursor,
 * works out the key again from the stored block and refuses a row whose column disagrees. Failures
 * leave their text in problem_.
 */
#include "store/volume/property_database.h"

#include <limits>
#include <optional>

#include "store/volume/property_block.h"

namespace tovrik {

bool PropertyDatabase::Open(std::string_view name, std::uint32_t sortPropertyId) {
  // Dropping the earlier statements first means that a failed Open leaves IsOpen() false, not the
  // previous database still readable.
  Close();
  name_ = name;
  absent_ = false;
  if (!volume_.IsMounted()) return Fail("the volume is not mounted");
  sqlite3* db = volume_.Connection();
  SqliteStatement find(db, "SELECT id, sort_property FROM property_databases WHERE name = ?1");
  find.Bind(1, name);
  int found = find.Step();
  if (found == SQLITE_DONE) {
    absent_ = true;
    return Fail("no such database");
  }
  if (found != SQLITE_ROW) return FailStep(find);
  databaseId_ = find.ColumnInt(0);
  std::int64_t storedSort = find.ColumnInt(1);
  find.Reset();
  if (storedSort != sortPropertyId) {
    return Fail("sorted by another property (" + std::to_string(storedSort) + ")");
  }
  sortPropertyId_ = sortPropertyId;
  // A row without the sort property has a NULL key. SQLite sorts NULL before all numbers and lets
  // a unique index hold several, so such rows come first and do not collide.
  rowsInOrder_ = SqliteStatement(db,
      "SELECT id, sort_key, property_count, properties FROM property_rows"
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
    std::string why = sqlite3_errmsg(db);
    Close();
    return Fail("cannot prepare: " + why);
  }
  rowsInOrder_.Bind(1, databaseId_);
  return true;
}

bool PropertyDatabase::Create(std::string_view name, std::uint32_t sortPropertyId) {
  name_ = name;
  if (!volume_.IsMounted()) return Fail("the volume is not mounted");
  // The new number lies above those in both tables: with 3 the highest in the catalogue and rows
  // left under 5, it is 1 + max(3, 5) = 6. With both tables empty, coalesce turns the NULLs into 0
  // and the result is 1. A name already taken breaks the UNIQUE constraint, so Run fails.
  SqliteStatement create(volume_.Connection(),
                         "INSERT INTO property_databases(id, name, sort_property) VALUES("
                         " 1 + max(coalesce((SELECT max(id) FROM property_databases), 0),"
                         "         coalesce((SELECT max(database) FROM property_rows), 0)),"
                         " ?1, ?2)");
  create.Bind(1, name);
  create.Bind(2, std::int64_t{sortPropertyId});
  return create.Run() || FailStep(create);
}

void PropertyDatabase::Close() {
  // name_ and problem_ are kept, so a message set before or after closing still names the
  // database.
  rowsInOrder_ = SqliteStatement();
  insertRow_ = SqliteStatement();
  updateRow_ = SqliteStatement();
  deleteRow_ = SqliteStatement();
  databaseId_ = 0;
}

PropertyDatabase::ReadResult PropertyDatabase::ReadNext(PropertyBlockRow& row) {
  lastRead_ = Step(row);
  return lastRead_;
}

// Fills `row` only once the checks have passed; at the end or on a failure the caller's row is
// unchanged.
PropertyDatabase::ReadResult PropertyDatabase::Step(PropertyBlockRow& row) {
  if (!IsOpen()) {
    Fail("not open");
    return ReadResult::Failed;
  }
  int stepped = rowsInOrder_.Step();
  if (stepped != SQLITE_ROW) {
    rowsInOrder_.Bind(1, databaseId_);  // the reset at the end cleared it
    if (stepped == SQLITE_DONE) return ReadResult::End;
    Fail("cannot read the rows: " + rowsInOrder_.Error());
    return ReadResult::Failed;
  }
  std::int64_t rowId = rowsInOrder_.ColumnInt(0);
  std::int64_t count = rowsInOrder_.ColumnInt(2);
  // This is a view of SQLite's own memory, valid only until the next step or reset, hence the copy
  // into row.block below.
  std::span<const std::byte> block = rowsInOrder_.ColumnBytes(3);
  // Checked before narrowing to 32 bits: 4294967296 would become 0, which WriteRow takes as a new
  // row.
  if (rowId < 1 || rowId > std::numeric_limits<std::uint32_t>::max()) {
    return FailRow(rowId, "its identifier is outside 1 to 4294967295");
  }
  // The count is tested before the block is walked, as -1 would turn into a huge size and 65536
  // would narrow to 0 slots.
  if (count < 0 || count > std::numeric_limits<std::uint16_t>::max() ||
      !IsWellFormedBlock(block, static_cast<std::size_t>(count))) {
    return FailRow(rowId, "its properties are malformed");
  }
  auto slots = static_cast<std::uint16_t>(count);
  std::optional<std::uint32_t> key;
  if (std::string fault = SortKey(slots, block, key); !fault.empty()) return FailRow(rowId, fault);
  if (!SortColumnHolds(key)) {
    // The text is copied out while the row is still current, because FailRow resets the statement.
    std::string indexed = rowsInOrder_.ColumnType(1) == SQLITE_NULL ? "none" : rowsInOrder_.ColumnText(1);
    return FailRow(rowId, "its indexed key (" + indexed + ") is not the key it holds (" +
                              (key ? std::to_string(*key) : "none") + ")");
  }
  row.rowId = static_cast<std::uint32_t>(rowId);
  row.count = slots;
  row.block.assign(block.begin(), block.end());
  return ReadResult::Row;
}

// The reset puts the cursor back at the start, so a read after a bad row begins again at the first
// row and does not skip past the bad one.
PropertyDatabase::ReadResult PropertyDatabase::FailRow(std::int64_t rowId, const std::string& why) {
  rowsInOrder_.Reset();
  rowsInOrder_.Bind(1, databaseId_);
  Fail("row " + std::to_string(rowId) + ": " + why);
  return ReadResult::Failed;
}

std::string PropertyDatabase::SortKey(std::uint16_t count, std::span<const std::byte> block,
                                      std::optional<std::uint32_t>& key) const {
  key.reset();
  for (std::size_t position = 0; position < count; ++position) {
    PropertySlot slot = LoadSlot(block, position);
    // The upper 16 bits of an identifier are the number and the lower 16 the type: 0x12340003 is
    // number 0x1234 with type 3. A slot with that number but another type ends the search with a
    // fault; it is not passed over.
    if (slot.Number() != sortPropertyId_ >> 16) continue;
    if (slot.id != sortPropertyId_) {
      return "its key property has the type " + std::to_string(slot.Type()) + ", not " +
             std::to_string(sortPropertyId_ & 0xFFFF);
    }
    key = slot.Word(0);
    break;
  }
  return {};
}

bool PropertyDatabase::SortColumnHolds(std::optional<std::uint32_t> key) const {
  // The type is compared too, since ColumnInt gives 0 for NULL and a missing key would pass for
  // the key 0.
  int type = rowsInOrder_.ColumnType(1);
  if (!key) return type == SQLITE_NULL;
  return type == SQLITE_INTEGER && rowsInOrder_.ColumnInt(1) == std::int64_t{*key};
}

// Parameters 1 to 4 mean the same in the insert and the update. The block is bound without a copy,
// so it must stay alive until the statement has run.
void PropertyDatabase::BindRow(SqliteStatement& statement, std::optional<std::uint32_t> key,
                               std::uint16_t count, std::span<const std::byte> block) {
  statement.Bind(1, databaseId_);
  if (key) {
    statement.Bind(2, std::int64_t{*key});
  } else {
    statement.BindNull(2);
  }
  statement.Bind(3, std::int64_t{count});
  statement.Bind(4, block);
}

std::uint32_t PropertyDatabase::WriteRow(std::uint32_t rowId, std::uint16_t count,
                                         std::span<const std::byte> block) {
  bool written = Write(rowId, count, block);
  if (written && rowId == 0) {
    // The connection remembers only its latest insert, so this must directly follow the write. The
    // table's CHECK keeps the value within 32 bits.
    return static_cast<std::uint32_t>(sqlite3_last_insert_rowid(volume_.Connection()));
  }
  return written ? rowId : 0;
}

bool PropertyDatabase::Write(std::uint32_t rowId, std::uint16_t count,
                             std::span<const std::byte> block) {
  if (!IsOpen()) return Fail("not open");
  if (!IsWellFormedBlock(block, count)) return Fail("refused a malformed row");
  std::optional<std::uint32_t> key;
  if (std::string fault = SortKey(count, block, key); !fault.empty()) {
    return Fail("refused a row: " + fault);
  }
  SqliteStatement& write = rowId == 0 ? insertRow_ : updateRow_;
  BindRow(write, key, count, block);
  if (rowId != 0) write.Bind(5, std::int64_t{rowId});
  // A key that another row of this database already has fails here, on the unique index.
  if (!write.Run()) return FailStep(write);
  return rowId == 0 || MatchedOneRow(rowId);
}

bool PropertyDatabase::DeleteRow(std::uint32_t rowId) {
  if (!IsOpen()) return Fail("not open");
  deleteRow_.Bind(1, databaseId_);
  deleteRow_.Bind(2, std::int64_t{rowId});
  return (deleteRow_.Run() || FailStep(deleteRow_)) && MatchedOneRow(rowId);
}

bool PropertyDatabase::MatchedOneRow(std::uint32_t rowId) {
  // An UPDATE or DELETE that matches nothing still succeeds in SQLite, so only the change count
  // shows a missing row or one of another database. It must be read before the connection makes
  // another change.
  return sqlite3_changes(volume_.Connection()) == 1 ||
         Fail("row " + std::to_string(rowId) + " does not exist");
}

bool PropertyDatabase::Fail(const std::string& why) {
  problem_ = "database \"" + name_ + "\": " + why;
  return false;
}

bool PropertyDatabase::FailStep(const SqliteStatement& statement) {
  return Fail(statement.Error());
}

}  // namespace tovrik
