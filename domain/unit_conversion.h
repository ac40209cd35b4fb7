#pragma once

#include "domain/unit_system.h"

namespace tovrik {

// What a person sees and types in each unit system. The store keeps ranges in
// whole metres and speeds in km/h whatever the user's units are: only these
// conversions stand between the two.
//
// | system | ranges | speeds |
// |--------|--------|--------|
// | Meters | metres | km/h   |
// | Miles  | feet   | mph    |
// | Knots  | metres | knots  |

inline constexpr double METRES_PER_FOOT = 0.3048;
inline constexpr double KMH_PER_MPH = 1.609344;
inline constexpr double KMH_PER_KNOT = 1.852;

// A value outside 0 to 2 (a hand-edited setting) counts as metres.
UnitSystem UnitSystemFromSetting(int setting);

// A range in whole metres as shown, rounded to whole units. Every range in
// metres comes back unchanged through RangeFromShown.
int RangeToShown(int metres, UnitSystem units);
// A range typed in the shown unit, rounded to whole metres.
int RangeFromShown(int shown, UnitSystem units);
// A speed in km/h in the shown unit, not rounded.
double SpeedToShown(double kmh, UnitSystem units);
// A speed typed in the shown unit, in km/h.
double SpeedFromShown(double shown, UnitSystem units);

}  // namespace tovrik
