#pragma once

#include "gps/gps_fix.h"
#include "platform/shell/notification_shell.h"

namespace tovrik {

// What the proximity evaluation reaches of the main window. Called on the GPS
// worker's thread: the window hands timer and command work to its own thread.
class StatusWindow : public CommandSink {
 public:
  // Keeps the fix just evaluated, its age in seconds and the GPS status shown.
  virtual void RecordFix(const GpsFix& fix, int secondsSinceFix, int gpsStatus) = 0;
  // Stops timer `timerId`, then starts it again with `periodMs`.
  virtual void RestartTimer(int timerId, int periodMs) = 0;

 protected:
  ~StatusWindow() = default;
};

}  // namespace tovrik
