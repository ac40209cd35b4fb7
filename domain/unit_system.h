#pragma once

namespace tovrik {

// The user's display units, stored as the "Units" setting. Only stored and shown:
// every distance stays in metres and every speed in km/h whatever it says.
enum class UnitSystem : int {
  Meters = 0,  // the default when the setting is absent
  Miles = 1,
  Knots = 2,   // knots and nautical miles
};

}  // namespace tovrik
