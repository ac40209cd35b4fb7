/*
 * Copies a place's name and coordinates to and from a store row, finding each slot by its property
 * number.
 */
#include "domain/location.h"

namespace tovrik {

void Location::DeclareProperties(PropertyRow& row) const {
  row.AddProperty(NAME_PROPERTY, PropertyType::Text);
  row.AddProperty(LATITUDE_PROPERTY, PropertyType::Real64);
  row.AddProperty(LONGITUDE_PROPERTY, PropertyType::Real64);
}

void Location::WriteProperties(PropertyRow& row) const {
  row.SetText(row.IndexOf(NAME_PROPERTY), name);
  row.SetValue64(row.IndexOf(LATITUDE_PROPERTY), latitude);
  row.SetValue64(row.IndexOf(LONGITUDE_PROPERTY), longitude);
}

// A position outside the row leaves a coordinate at its earlier value but empties the name.
void Location::ReadProperties(const PropertyRow& row) {
  row.GetText(row.IndexOf(NAME_PROPERTY), name);
  row.GetValue64(row.IndexOf(LATITUDE_PROPERTY), latitude);
  row.GetValue64(row.IndexOf(LONGITUDE_PROPERTY), longitude);
}

}  // namespace tovrik
