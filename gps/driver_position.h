#pragma once

#include "gps/gps_fix.h"
#include "platform/location/driver_position.h"

namespace tovrik {

// Fills `fix` when latitude, longitude and speed are all valid and the position
// is not zero; false otherwise. A zero time gives utcTime -1 and still a fix.
bool FixFromDriverPosition(const DriverPosition& position, GpsFix& fix);

}  // namespace tovrik
