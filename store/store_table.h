#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "domain/record_table.h"
#include "store/table_database.h"

namespace tovrik {

// A record table and the database it mirrors: reads are served from memory,
// every change is written through to its row at once. While the database is
// open, memory takes a change only once it has reached the file, so a failed
// write (a full disk) leaves both as they were. Without a usable file, changes
// stand in memory only and return false.
template <typename Record>
class StoreTable {
  // Loading appends every row's record; growing the array must not copy them.
  static_assert(std::is_nothrow_move_constructible_v<Record>);

 public:
  StoreTable(PropertyVolume& volume, std::string_view name, std::string& problem)
      : database_(volume, name, Record(), problem) {}

  // Loads the rows of the database, if there is one, in key order from a volume
  // that is only being read, each record starting from its defaults. False when
  // a row cannot be loaded as it is (see TableDatabase::Load).
  bool Load() {
    return database_.OpenForReading() && database_.Load([this](const PropertyRecord& row) {
      records_.AppendFilled([&row](Record& record) { ReadStoredRecord(row, record); });
    });
  }
  // Opens the database for changes once the volume is open for writing,
  // creating it empty when it does not exist.
  bool OpenForWriting() {
    database_.Close();
    return database_.Open();
  }
  bool IsOpen() const { return database_.IsOpen(); }
  const TableDatabase& Database() const { return database_; }
  // Closes the database and forgets the records.
  void Discard() {
    database_.Close();
    records_ = RecordTable<Record>();
  }

  std::size_t Size() const { return records_.Size(); }
  // Positions from 0 in key order; callers pass positions inside the table.
  Record& At(std::size_t position) { return records_.At(position); }
  const Record& At(std::size_t position) const { return records_.At(position); }
  const Record* FindByKey(std::uint32_t key) const { return records_.FindByKey(key); }
  Record* FindByKey(std::uint32_t key) { return records_.FindByKey(key); }
  auto begin() { return records_.begin(); }
  auto end() { return records_.end(); }
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }
  const RecordTable<Record>& Records() const { return records_; }

  // Stores a new record. A key of 0 becomes the last record's key + 1 (1 in an
  // empty table); the caller's record gets its key and objectId, and a copy
  // joins the table. When the last key is the largest there is, no key is left;
  // then, as after a failed write, the record stays out and keeps the key it
  // came with.
  bool Insert(Record& record) {
    if (record.key == 0 && records_.Size() != 0 && records_.Back().key == LAST_KEY) {
      return database_.Fail("no key is left after " + std::to_string(LAST_KEY));
    }
    std::uint32_t givenKey = record.key;
    if (record.key == 0) record.key = records_.Size() == 0 ? 1 : records_.Back().key + 1;
    record.objectId = 0;
    bool written = database_.Write(record);
    if (!Follows(written)) {
      record.key = givenKey;
      return false;
    }
    records_.Append(record);
    return written;
  }
  // Writes `changed`, a changed copy of `stored` (a record of this table with
  // the same key), and makes it the stored record. A record whose row was never
  // written gets one now.
  bool Update(Record& stored, Record changed) {
    bool written = database_.Write(changed);
    if (Follows(written)) stored = std::move(changed);
    return written;
  }
  // Deletes the row of the record at `position` and the record.
  bool Remove(std::size_t position) {
    bool deleted = database_.Delete(records_.At(position).objectId);
    if (Follows(deleted)) records_.RemoveAt(position);
    return deleted;
  }

 private:
  static constexpr std::uint32_t LAST_KEY = std::numeric_limits<std::uint32_t>::max();

  // Whether memory takes a change: always without a file, else once written.
  bool Follows(bool written) const { return written || !database_.IsOpen(); }

  RecordTable<Record> records_;
  TableDatabase database_;
};

}  // namespace tovrik
