#pragma once

#include <string_view>

#include "gps/gps_fix.h"

namespace tovrik {

// Fills `fix` from one NMEA line when it is an RMC sentence (any talker) with
// status "A", enough fields and a non-zero position; false otherwise, and `fix`
// must then not be used. The checksum is not verified. The line ends at its
// first zero byte, as a C string would.
bool DecodeRmc(std::string_view line, GpsFix& fix);

}  // namespace tovrik
