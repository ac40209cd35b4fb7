#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <optional>
#include <string>

namespace tovrik::testing_support {

// A system tray of the XEmbed kind, as a panel starts one: it owns the tray
// selection of screen 0 on `display` and tells the root window so (MANAGER).
// It does not embed the icons; it hears them ask to dock. Destroying it ends
// the tray: its window, and with it the selection, goes.
class XEmbedTray {
 public:
  explicit XEmbedTray(const std::string& display);
  ~XEmbedTray();
  XEmbedTray(const XEmbedTray&) = delete;
  XEmbedTray& operator=(const XEmbedTray&) = delete;

  // The window of the next icon that asks to dock, or nothing within `timeout`.
  std::optional<xcb_window_t> WaitForDock(std::chrono::milliseconds timeout);

 private:
  xcb_atom_t Atom(const char* name);

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t window_ = 0;
  xcb_atom_t opcode_ = 0;
};

}  // namespace tovrik::testing_support
