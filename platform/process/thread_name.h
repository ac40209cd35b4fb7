#pragma once

namespace tovrik {

// Names the calling thread as ps, top and /proc/PID/task/TID/comm show it;
// the system keeps the first 15 bytes.
void NameThisThread(const char* name);

}  // namespace tovrik
