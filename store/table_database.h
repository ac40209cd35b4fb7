#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/stored_record.h"
#include "platform/property_database.h"
#include "platform/property_volume.h"
#include "store/property_record.h"

namespace tovrik {

// The database that mirrors one record table: rows keyed by the key property,
// unique and ascending. Failures are written to the owner's `problem` text.
class TableDatabase {
 public:
  TableDatabase(PropertyVolume& volume, std::string_view name, std::string& problem);

  // Opens the database, creating it empty when it does not exist.
  bool Open();
  bool IsOpen() const { return database_.IsOpen(); }
  void Close() { database_.Close(); }
  // Hands every row, in key order, to `add`; false when a row could not be read.
  bool Load(const std::function<void(const PropertyRecord& row)>& add);
  // Writes the record's row: a new row when its objectId is 0, which then gets
  // the new row's identifier.
  bool Write(StoredRecord& record);
  // Deletes the row; a record that never got a row has none to delete.
  bool Delete(std::uint32_t objectId);

 private:
  bool Report();

  PropertyDatabase database_;
  std::string name_;
  std::string& problem_;
};

// Fills a record of any kind from a row read from its database.
void ReadStoredRecord(const PropertyRecord& row, StoredRecord& record);
// The row that holds a record: its own properties, then the key and the comment.
void PrepareRow(const StoredRecord& record, PropertyRecord& row);

}  // namespace tovrik
