#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gps/gps_fix.h"
#include "reminder/status_window.h"

namespace tovrik {

// Stands in for the main window: keeps what it is told and logs every call in
// order, as "timer <id> <period>", "fix <seconds> <status>", "post <command> <lParam>".
class FakeStatusWindow final : public StatusWindow {
 public:
  GpsFix lastFix;
  int secondsSinceFix = -1;
  int gpsStatus = -1;
  std::vector<std::string> calls;

  void RecordFix(const GpsFix& fix, int seconds, int status) override {
    lastFix = fix;
    secondsSinceFix = seconds;
    gpsStatus = status;
    calls.push_back("fix " + std::to_string(seconds) + " " + std::to_string(status));
  }
  void RestartTimer(int timerId, int periodMs) override {
    calls.push_back("timer " + std::to_string(timerId) + " " + std::to_string(periodMs));
  }
  void PostCommand(int command, std::intptr_t lParam) override {
    calls.push_back("post " + std::to_string(command) + " " + std::to_string(lParam));
  }
};

}  // namespace tovrik
