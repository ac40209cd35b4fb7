#pragma once

#include <cstdint>
#include <string>

#include "domain/property_row.h"

namespace tovrik {

// The common base of places, place categories and tasks. Records live by value
// in their RecordTable and are never deleted through a base pointer.
class StoredRecord {
 public:
  std::string comment;        // free comment, UTF-8; empty by default
  std::uint32_t objectId = 0; // row identifier in the store; 0 = never stored
  std::uint32_t key = 0;      // number within its kind, unique; 0 = not assigned

  // Persistence: the kind's own properties (not key and comment, which the store
  // handles for every kind), in property number order.
  virtual void DeclareProperties(PropertyRow& row) const = 0;
  virtual void WriteProperties(PropertyRow& row) const = 0;
  virtual void ReadProperties(const PropertyRow& row) = 0;
  // The text lists show for the record.
  virtual std::string DisplayName() const = 0;

 protected:
  StoredRecord() = default;
  StoredRecord(const StoredRecord&) = default;
  StoredRecord& operator=(const StoredRecord&) = default;
  // Declared so that records move, not copy, when their table's array grows.
  StoredRecord(StoredRecord&&) noexcept = default;
  StoredRecord& operator=(StoredRecord&&) noexcept = default;
  ~StoredRecord() = default;
};

}  // namespace tovrik
