#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/volume/property_volume.h"
#include "store/volume/sqlite_statement.h"

namespace tovrik {

// One row as the volume hands it out: its identifier and its property block
// (see platform/property_block.h).
struct PropertyBlockRow {
  std::uint32_t rowId = 0;
  std::uint16_t count = 0;
  std::vector<std::byte> block;
};

// A database of rows of typed properties inside a mounted PropertyVolume, with one
// sort order: unique and ascending by the value of one unsigned 32-bit property.
// Row identifiers are never 0. Every write or delete is one durable transaction.
// Failures return false (or row identifier 0) and Problem() says why.
class PropertyDatabase {
 public:
  enum class ReadResult { Row, End, Failed };

  explicit PropertyDatabase(PropertyVolume& volume) : volume_(volume) {}
  PropertyDatabase(const PropertyDatabase&) = delete;
  PropertyDatabase& operator=(const PropertyDatabase&) = delete;

  // Opens the database of this name; fails when there is none (then IsAbsent())
  // or when its sort order is by another property. Reading starts at the first
  // row. On a volume not yet open for writing, only reading works.
  bool Open(std::string_view name, std::uint32_t sortPropertyId);
  bool IsAbsent() const { return absent_; }
  // Creates an empty database; fails when the name is taken. It never takes the
  // number of a database that is gone, so rows left behind by one stay out of it.
  bool Create(std::string_view name, std::uint32_t sortPropertyId);
  void Close();
  bool IsOpen() const { return rowsInOrder_.IsPrepared(); }

  // The next row in sort order. At the end the next read starts again at the
  // first row. A row that breaks the volume's rules is a failure that says which
  // row and what is wrong: an identifier outside 1 to 4294967295, a block that is
  // not well-formed, a first slot of the sort property's number with another
  // type, or a sort value that is not the one its block holds.
  ReadResult ReadNext(PropertyBlockRow& row);
  // What the latest ReadNext found; tells the end of the rows from a failure.
  ReadResult LastRead() const { return lastRead_; }
  // Writes and deletes are committed when they return, also while a read is
  // unfinished.
  // Writes a new row (rowId 0) or rewrites an existing one with the whole block;
  // the identifier of the row written, or 0.
  std::uint32_t WriteRow(std::uint32_t rowId, std::uint16_t count,
                         std::span<const std::byte> block);
  bool DeleteRow(std::uint32_t rowId);

  const std::string& Name() const { return name_; }
  const std::string& Problem() const { return problem_; }

 private:
  bool Fail(const std::string& why);
  ReadResult Step(PropertyBlockRow& row);
  bool Write(std::uint32_t rowId, std::uint16_t count, std::span<const std::byte> block);
  bool FailStep(const SqliteStatement& statement);
  ReadResult FailRow(std::int64_t rowId, const std::string& why);
  // The key of a well-formed block, which the sort column holds: the value of
  // its first slot of the sort property's number, none without one. What is
  // wrong when that slot has another type.
  std::string SortKey(std::uint16_t count, std::span<const std::byte> block,
                      std::optional<std::uint32_t>& key) const;
  // Whether the row being read is indexed under `key`.
  bool SortColumnHolds(std::optional<std::uint32_t> key) const;
  bool MatchedOneRow(std::uint32_t rowId);
  void BindRow(SqliteStatement& statement, std::optional<std::uint32_t> key, std::uint16_t count,
               std::span<const std::byte> block);

  PropertyVolume& volume_;
  std::string name_;
  std::int64_t databaseId_ = 0;
  std::uint32_t sortPropertyId_ = 0;
  SqliteStatement rowsInOrder_;
  SqliteStatement insertRow_;
  SqliteStatement updateRow_;
  SqliteStatement deleteRow_;
  ReadResult lastRead_ = ReadResult::End;
  bool absent_ = false;
  std::string problem_;
};

}  // namespace tovrik
