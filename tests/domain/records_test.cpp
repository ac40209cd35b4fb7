/*
 * Passes tasks, places and categories through a property row held in memory and checks that what
 * is written is read back. A record first declares its properties, then writes their values, and
 * another record reads them from the same row. The tests also fix the defaults of a fresh task,
 * the order of its properties, and what a reader gets when some are missing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "domain/location.h"
#include "domain/location_type.h"
#include "domain/task.h"

namespace tovrik {
namespace {

// A row held as plain slots, with the failure rules of a real one.
class SlotRow final : public PropertyRow {
 public:
  // The alternative held in value decides what can be read from the slot; the declared type is
  // only recorded for the tests to compare.
  struct Slot {
    std::uint16_t number;
    PropertyType type;
    std::variant<std::uint32_t, double, std::string> value;
  };
  std::vector<Slot> slots;

  bool AddProperty(std::uint16_t number, PropertyType type) override {
    // Each slot starts as a 32-bit zero, even one declared as text or real, until a setter
    // replaces it.
    slots.push_back({number, type, std::uint32_t{0}});
    return true;
  }
  int IndexOf(std::uint16_t number) const override {
    for (std::size_t i = 0; i < slots.size(); ++i)
      if (slots[i].number == number) return static_cast<int>(i);
    // The getters and setters refuse -1, so looking up a missing property and then using its
    // position fails without touching a slot.
    return -1;
  }
  bool GetValue32(int position, std::uint32_t& value) const override {
    return Get(position, value);
  }
  bool GetFlag(int position, bool& value) const override {
    std::uint32_t raw = 0;
    // Flags share the 32-bit alternative, and any value other than zero reads as true.
    if (!Get(position, raw)) return false;
    value = raw != 0;
    return true;
  }
  bool GetValue64(int position, double& value) const override { return Get(position, value); }
  bool GetText(int position, std::string& text) const override {
    // Cleared before the lookup, so a missing text leaves an empty string and not the caller's old
    // one.
    text.clear();
    return Get(position, text);
  }
  bool SetValue32(int position, std::uint32_t value) override { return Set(position, value); }
  bool SetValue64(int position, double value) override { return Set(position, value); }
  bool SetText(int position, std::string_view text) override {
    return Set(position, std::string(text));
  }

  // The number must be present. Later slots move forward one position, but IndexOf still finds
  // them by number.
  void Drop(std::uint16_t number) { slots.erase(slots.begin() + IndexOf(number)); }

 private:
  bool Inside(int position) const {
    return position >= 0 && static_cast<std::size_t>(position) < slots.size();
  }
  // Fails only for a position outside the row. A slot that holds another alternative still returns
  // true and leaves out unchanged.
  template <typename T>
  bool Get(int position, T& out) const {
    if (!Inside(position)) return false;
    if (const T* value = std::get_if<T>(&slots[position].value)) out = *value;
    return true;
  }
  // Replaces the value together with its alternative, whatever type the slot was declared with.
  template <typename T>
  bool Set(int position, T value) {
    if (!Inside(position)) return false;
    slots[position].value = std::move(value);
    return true;
  }
};

template <typename Record>
SlotRow Written(const Record& record) {
  SlotRow row;
  // Must come before the write, because setters refuse positions that have not been declared.
  record.DeclareProperties(row);
  record.WriteProperties(row);
  return row;
}

TEST(Task, FreshTaskDefaults) {
  Task task;
  EXPECT_EQ(task.speedLimit, 50.0);
  EXPECT_EQ(task.range, 100);
  EXPECT_FALSE(task.done);
  EXPECT_EQ(task.reminderLink.Id(), 0);
  EXPECT_TRUE(task.locationKeys.empty());
  EXPECT_EQ(task.key, 0u);
  EXPECT_EQ(task.objectId, 0u);
}

TEST(Task, CopyKeepsTheShownReminder) {
  Task task;
  task.reminderLink.Set(20001, 7);
  // The copy carries both halves of the link, the reminder's id and the place it was shown for.
  const Task copy = task;
  EXPECT_EQ(copy.reminderLink.Id(), 20001);
  EXPECT_EQ(copy.reminderLink.LocationId(), 7u);
}

TEST(Task, DeclaresItsPropertiesInNumberOrder) {
  const SlotRow row = Written(Task{});
  ASSERT_EQ(row.slots.size(), 5u);
  const PropertyType types[] = {PropertyType::Text, PropertyType::Text, PropertyType::Bool,
                                PropertyType::Int32, PropertyType::Real64};
  for (std::size_t i = 0; i < row.slots.size(); ++i) {
    EXPECT_EQ(row.slots[i].number, i + 1);
    EXPECT_EQ(row.slots[i].type, types[i]);
  }
}

TEST(Task, RoundTripsThroughARow) {
  Task task;
  task.text = "Купить хлеб";
  task.locationKeys = {12, 3};
  task.done = true;
  task.range = -5;
  task.speedLimit = 80.5;
  task.reminderLink.Set(20000, 3);
  const SlotRow row = Written(task);
  // The keys went in as 12, 3 and are stored as ascending text with a final comma, in the second
  // slot.
  EXPECT_EQ(std::get<std::string>(row.slots[1].value), "3,12,");

  Task read;
  read.ReadProperties(row);
  EXPECT_EQ(read.text, task.text);
  EXPECT_EQ(read.locationKeys, task.locationKeys);
  EXPECT_TRUE(read.done);
  EXPECT_EQ(read.range, -5);
  EXPECT_EQ(read.speedLimit, 80.5);
  EXPECT_EQ(read.reminderLink.Id(), 0);  // never stored
}

TEST(Task, MissingPropertiesKeepDefaults) {
  Task task;
  task.text = "x";
  task.done = true;
  // The written values differ from the defaults, so one that still got through would show: 300
  // instead of 100 for the range.
  task.range = 300;
  task.speedLimit = 10.0;
  SlotRow row = Written(task);
  for (std::uint16_t number : {Task::DONE_PROPERTY, Task::RANGE_PROPERTY, Task::SPEED_LIMIT_PROPERTY,
                               Task::TEXT_PROPERTY})
    row.Drop(number);

  Task read;
  read.text = "stale";
  read.ReadProperties(row);
  EXPECT_EQ(read.text, "");  // a missing text reads as empty
  EXPECT_FALSE(read.done);
  EXPECT_EQ(read.range, 100);
  EXPECT_EQ(read.speedLimit, 50.0);
}

TEST(Location, RoundTripsThroughARow) {
  Location place;
  place.name = "Дом";
  place.latitude = -33.9;
  place.longitude = 151.2;
  const SlotRow row = Written(place);
  ASSERT_EQ(row.slots.size(), 3u);
  EXPECT_EQ(row.slots[1].type, PropertyType::Real64);

  Location read;
  read.ReadProperties(row);
  EXPECT_EQ(read.name, "Дом");
  EXPECT_EQ(read.latitude, -33.9);
  EXPECT_EQ(read.longitude, 151.2);
  EXPECT_EQ(read.DisplayName(), "Дом");
}

TEST(LocationType, RoundTripsThroughARow) {
  LocationType category;
  category.name = "Магазины";
  // Takes no part in the round trip; it only shows that a task's display name is its text.
  Task task;
  task.text = "t";
  LocationType read;
  read.ReadProperties(Written(category));
  EXPECT_EQ(read.DisplayName(), "Магазины");
  EXPECT_EQ(task.DisplayName(), "t");
}

}  // namespace
}  // namespace tovrik
