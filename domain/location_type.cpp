/*
 * Maps a place category's only own property, its name, to a store row and back, finding the slot
 * by number.
 */
#include "domain/location_type.h"

namespace tovrik {

void LocationType::DeclareProperties(PropertyRow& row) const {
  row.AddProperty(NAME_PROPERTY, PropertyType::Text);
}

void LocationType::WriteProperties(PropertyRow& row) const {
  row.SetText(row.IndexOf(NAME_PROPERTY), name);
}

void LocationType::ReadProperties(const PropertyRow& row) {
  row.GetText(row.IndexOf(NAME_PROPERTY), name);
}

}  // namespace tovrik
