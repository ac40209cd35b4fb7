/*
 * Converts ranges and speeds between stored metres and km/h and the user's units. Ranges change
 * only for Miles and are rounded; speeds scale by one factor, unrounded.
 */
#include "domain/unit_conversion.h"

#include <cmath>

namespace tovrik {
namespace {

double KmhPerShownSpeed(UnitSystem units) {
  switch (units) {
    case UnitSystem::Miles: return KMH_PER_MPH;
    case UnitSystem::Knots: return KMH_PER_KNOT;
    case UnitSystem::Meters: break;
  }
  return 1.0;
}

}  // namespace

UnitSystem UnitSystemFromSetting(int setting) {
  switch (setting) {
    case static_cast<int>(UnitSystem::Miles): return UnitSystem::Miles;
    case static_cast<int>(UnitSystem::Knots): return UnitSystem::Knots;
    default: return UnitSystem::Meters;
  }
}

// 100 m gives 328.08, shown as 328 ft, which reads back as 99.97, rounded to 100 m.
int RangeToShown(int metres, UnitSystem units) {
  if (units != UnitSystem::Miles) return metres;
  return static_cast<int>(std::lround(metres / METRES_PER_FOOT));
}

// Typed feet can change: 2 ft is stored as 1 m and then shown as 3 ft.
int RangeFromShown(int shown, UnitSystem units) {
  if (units != UnitSystem::Miles) return shown;
  return static_cast<int>(std::lround(shown * METRES_PER_FOOT));
}

double SpeedToShown(double kmh, UnitSystem units) { return kmh / KmhPerShownSpeed(units); }

double SpeedFromShown(double shown, UnitSystem units) { return shown * KmhPerShownSpeed(units); }

}  // namespace tovrik
