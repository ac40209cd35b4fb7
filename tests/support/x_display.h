#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <optional>
#include <string>

#include "tests/support/child_process.h"

namespace tovrik::testing_support {

// A private X server (Xvfb) and a connection to it that watches its root
// window for top-level windows being shown and hidden.
class XDisplay {
 public:
  XDisplay();
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  // ":N", for DISPLAY.
  const std::string& Name() const { return name_; }
  // Forgets the events that came so far, so the next wait sees only new ones.
  void Drain();
  // The next top-level window mapped (not a menu or tooltip), or nothing when
  // none was within `timeout`.
  std::optional<xcb_window_t> WaitForMap(std::chrono::milliseconds timeout);
  // Asks `window` to close, as its title bar's button would, and waits until it
  // is unmapped; false when it stayed.
  bool Close(xcb_window_t window, std::chrono::milliseconds timeout);

 private:
  std::optional<xcb_generic_event_t*> NextEvent(std::chrono::steady_clock::time_point deadline);
  xcb_atom_t Atom(const char* name);

  ChildProcess server_{
      {"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"}};
  std::string name_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
};

}  // namespace tovrik::testing_support
