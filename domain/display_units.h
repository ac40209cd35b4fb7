#pragma once

#include "domain/unit_system.h"

namespace tovrik {

// The units the user chose, for the texts of every thread: the application
// sets them from the settings at start and whenever they change; metres until
// then. Safe to read and set from any thread.
UnitSystem DisplayUnits();
void SetDisplayUnits(UnitSystem units);

}  // namespace tovrik
