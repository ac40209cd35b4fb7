#pragma once

namespace tovrik {

// The user's display units, stored as the "Units" setting. They change what is
// shown and typed (see unit_conversion.h); the store keeps metres and km/h.
enum class UnitSystem : int {
  Meters = 0,  // the default when the setting is absent
  Miles = 1,
  Knots = 2,   // knots and nautical miles
};

}  // namespace tovrik
