#pragma once

#include <chrono>
#include <string>

#include "tools/sim/route.h"

namespace tovrik::sim {

// The RMC sentence a receiver sends for `point` at `utc`, CR LF included:
// status "A" with the position when `valid`, else "V" with empty fields.
std::string RmcSentence(const RoutePoint& point, std::chrono::system_clock::time_point utc,
                        bool valid);

}  // namespace tovrik::sim
