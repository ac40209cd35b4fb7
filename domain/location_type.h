#pragma once

#include <string>

#include "domain/stored_record.h"

namespace tovrik {

// A place category. Loaded and kept with the other records; nothing refers to it.
class LocationType final : public StoredRecord {
 public:
  std::string name;  // UTF-8

  // Property number of a "LocationTypes" row (file format).
  static constexpr std::uint16_t NAME_PROPERTY = 1;

  void DeclareProperties(PropertyRow& row) const override;
  void WriteProperties(PropertyRow& row) const override;
  void ReadProperties(const PropertyRow& row) override;
  std::string DisplayName() const override { return name; }
};

}  // namespace tovrik
