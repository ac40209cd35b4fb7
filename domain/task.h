#pragma once

#include <cstdint>
#include <string>

#include "domain/key_set.h"
#include "domain/reminder_link.h"
#include "domain/stored_record.h"

namespace tovrik {

inline constexpr double DEFAULT_SPEED_LIMIT = 50.0;  // km/h
inline constexpr int DEFAULT_RANGE = 100;            // metres
// What a task may be given: whole metres, km/h.
inline constexpr int MIN_RANGE = 1;
inline constexpr int MAX_RANGE = 10000;
inline constexpr int MIN_SPEED_LIMIT = 1;
inline constexpr int MAX_SPEED_LIMIT = 1000;

// A reminder task bound to places. It is due while the current speed is not above
// `speedLimit` and the device is closer than `range` to one of its places.
class Task final : public StoredRecord {
 public:
  ReminderLink reminderLink;                 // the reminder shown now; never stored
  std::string text;                          // the wording, UTF-8
  KeySet locationKeys;                       // keys of the bound places
  bool done = false;                         // finished: never evaluated
  double speedLimit = DEFAULT_SPEED_LIMIT;   // km/h
  int range = DEFAULT_RANGE;                 // metres; in range when distance < range

  // Property numbers of a "Tasks" row (file format).
  static constexpr std::uint16_t TEXT_PROPERTY = 1;
  static constexpr std::uint16_t LOCATION_KEYS_PROPERTY = 2;
  static constexpr std::uint16_t DONE_PROPERTY = 3;
  static constexpr std::uint16_t RANGE_PROPERTY = 4;
  static constexpr std::uint16_t SPEED_LIMIT_PROPERTY = 5;

  void DeclareProperties(PropertyRow& row) const override;
  void WriteProperties(PropertyRow& row) const override;
  void ReadProperties(const PropertyRow& row) override;
  std::string DisplayName() const override { return text; }
};

}  // namespace tovrik
