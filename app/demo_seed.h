#pragma once

#include "res/language.h"
#include "store/store.h"

namespace tovrik {

// Fills an empty store with the places along the demo drive
// (tools/samples/demo_drive.nmea) and tasks bound to them: one place that the
// drive never reaches, one task bound to two places, and one task already done,
// named in `language`. It runs before the application object exists.
// False when a row did not reach the file; the store's Problem() says why.
bool SeedDemoStore(Store& store, Language language);

}  // namespace tovrik
