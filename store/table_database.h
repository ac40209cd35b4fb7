#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/stored_record.h"
#include "store/volume/property_database.h"
#include "store/volume/property_volume.h"
#include "store/property_record.h"

namespace tovrik {

// The database that mirrors one record table: rows keyed by the key property,
// unique and ascending. Failures are written to the owner's `problem` text.
class TableDatabase {
 public:
  // `blank` is a record of the table's kind; its row gives the type of every
  // property the kind reads.
  TableDatabase(PropertyVolume& volume, std::string_view name, const StoredRecord& blank,
                std::string& problem);

  // Opens the database on a volume that is only being read; a database that does
  // not exist counts as opened and empty.
  bool OpenForReading();
  // Opens the database on a volume open for writing, creating it empty when it
  // does not exist.
  bool Open();
  bool IsOpen() const { return database_.IsOpen(); }
  void Close() { database_.Close(); }
  // Hands every row, in key order, to `add`. False at the first row that cannot
  // be loaded as it is: one the volume refuses, a property the kind reads held
  // with another type, or a key not above the key before it (a row without the
  // key has key 0). Rows without properties are skipped and listed.
  bool Load(const std::function<void(const PropertyRecord& row)>& add);
  // Row identifiers of the rows that the last Load skipped.
  const std::vector<std::uint32_t>& Skipped() const { return skipped_; }
  const std::string& Name() const { return name_; }
  // Writes the record's row: a new row when its objectId is 0, which then gets
  // the new row's identifier.
  bool Write(StoredRecord& record);
  // Deletes the row; a record that never got a row has none to delete.
  bool Delete(std::uint32_t objectId);
  // Records (and logs) a change this database's owner refuses.
  bool Fail(const std::string& why);

 private:
  struct KnownProperty {
    std::uint16_t number;
    std::uint16_t type;
    std::uint32_t Id() const { return std::uint32_t{number} << 16 | type; }
  };

  bool Note(const std::string& why);
  bool Report();
  // A write or delete that failed: the user loses a change, so it is logged.
  bool ReportChange();
  bool FailRow(std::uint32_t rowId, const std::string& why);
  // What is wrong with a row read in order after one with `previousKey`, or
  // empty; its key in `key`.
  std::string RowFault(const PropertyRecord& row, const std::uint32_t* previousKey,
                       std::uint32_t& key) const;
  std::string TypeFault(const PropertyRecord& row, std::uint32_t& key) const;
  // Whether the row holds exactly the properties this build writes, in order.
  bool HasWrittenLayout(const PropertyRecord& row) const;

  PropertyDatabase database_;
  std::string name_;
  std::vector<KnownProperty> known_;  // in the order rows are written
  std::size_t keyPosition_ = 0;       // of the key among them
  std::vector<std::uint32_t> skipped_;
  std::string& problem_;
};

// Fills a record of any kind from a row read from its database.
void ReadStoredRecord(const PropertyRecord& row, StoredRecord& record);
// The row that holds a record: its own properties, then the key and the comment.
void PrepareRow(const StoredRecord& record, PropertyRecord& row);

}  // namespace tovrik
