#pragma once

namespace tovrik {

// The device class, process-wide: true on a handset (Smartphone templates,
// soft keys, one notification per reminder), false elsewhere (Pocket PC
// templates). Start-up sets it before any window exists.
extern bool isSmartphone;

}  // namespace tovrik
