/*
 * Converts a task between its fields and a store row. The bound places travel as one text, a
 * comma-separated key list, and the shown reminder is left out.
 */
#include "domain/task.h"

namespace tovrik {

void Task::DeclareProperties(PropertyRow& row) const {
  row.AddProperty(TEXT_PROPERTY, PropertyType::Text);
  row.AddProperty(LOCATION_KEYS_PROPERTY, PropertyType::Text);
  row.AddProperty(DONE_PROPERTY, PropertyType::Bool);
  row.AddProperty(RANGE_PROPERTY, PropertyType::Int32);
  row.AddProperty(SPEED_LIMIT_PROPERTY, PropertyType::Real64);
}

void Task::WriteProperties(PropertyRow& row) const {
  row.SetText(row.IndexOf(TEXT_PROPERTY), text);
  row.SetText(row.IndexOf(LOCATION_KEYS_PROPERTY), FormatKeyList(locationKeys));
  row.SetValue32(row.IndexOf(DONE_PROPERTY), done ? 1 : 0);
  // The row holds 32 raw bits; ReadProperties casts them back to int.
  row.SetValue32(row.IndexOf(RANGE_PROPERTY), static_cast<std::uint32_t>(range));
  row.SetValue64(row.IndexOf(SPEED_LIMIT_PROPERTY), speedLimit);
}

void Task::ReadProperties(const PropertyRow& row) {
  row.GetText(row.IndexOf(TEXT_PROPERTY), text);
  std::string keyList;
  row.GetText(row.IndexOf(LOCATION_KEYS_PROPERTY), keyList);
  // Replaces the whole set: GetText empties its output on failure, so an absent list leaves the
  // task bound to no place.
  locationKeys = ParseKeyList(keyList);
  row.GetFlag(row.IndexOf(DONE_PROPERTY), done);
  std::uint32_t rawRange;
  // rawRange has no initial value, so it may be used only after a successful read; otherwise the
  // range stays.
  if (row.GetValue32(row.IndexOf(RANGE_PROPERTY), rawRange)) range = static_cast<int>(rawRange);
  row.GetValue64(row.IndexOf(SPEED_LIMIT_PROPERTY), speedLimit);
}

}  // namespace tovrik
