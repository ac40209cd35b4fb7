#pragma once

#include <QString>

#include "gps/gps_trouble.h"

namespace tovrik {

// The short line under "GPS недоступен" that says why; empty when no reason is known.
QString GpsTroubleText(const GpsTrouble& trouble);

}  // namespace tovrik
