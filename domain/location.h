#pragma once

#include <string>

#include "domain/stored_record.h"

namespace tovrik {

// A named position. The radius and speed limit that decide a reminder belong to
// the task, so one place can serve several tasks.
class Location final : public StoredRecord {
 public:
  std::string name;        // as the user typed it, UTF-8
  double latitude = 0.0;   // signed decimal degrees, north positive
  double longitude = 0.0;  // signed decimal degrees, east positive

  // Property numbers of a "Locations" row (file format).
  static constexpr std::uint16_t NAME_PROPERTY = 1;
  static constexpr std::uint16_t LATITUDE_PROPERTY = 2;
  static constexpr std::uint16_t LONGITUDE_PROPERTY = 3;

  void DeclareProperties(PropertyRow& row) const override;
  void WriteProperties(PropertyRow& row) const override;
  void ReadProperties(const PropertyRow& row) override;
  std::string DisplayName() const override { return name; }
};

}  // namespace tovrik
