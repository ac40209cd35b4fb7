/*
 * Acts as a panel's tray so that a test can see an icon ask to dock. The constructor claims the
 * tray selection for an unmapped 1x1 window, then announces it on the root window. WaitForDock
 * reads what clients send to that window over the same connection, and knows a request by the
 * opcode atom interned at construction.
 */
#include "tests/support/xembed_tray.h"

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace tovrik::testing_support {
namespace {

constexpr std::uint32_t SYSTEM_TRAY_REQUEST_DOCK = 0;

}  // namespace

XEmbedTray::XEmbedTray(const std::string& display) {
  connection_ = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(connection_)) throw std::runtime_error("cannot reach " + display);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  window_ = xcb_generate_id(connection_);
  // No event mask is needed: a client message sent with an empty mask goes to the client that
  // created the window.
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  const xcb_atom_t selection = Atom("_NET_SYSTEM_TRAY_S0");
  opcode_ = Atom("_NET_SYSTEM_TRAY_OPCODE");
  xcb_set_selection_owner(connection_, window_, selection, XCB_CURRENT_TIME);
  xcb_client_message_event_t manager{};
  manager.response_type = XCB_CLIENT_MESSAGE;
  manager.format = 32;
  manager.window = screen->root;
  manager.type = Atom("MANAGER");
  manager.data.data32[0] = XCB_CURRENT_TIME;
  manager.data.data32[1] = selection;
  manager.data.data32[2] = window_;
  xcb_send_event(connection_, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&manager));
  // Requests are buffered by xcb, and no reply is awaited after the last one, so the announcement
  // could otherwise stay unsent.
  xcb_flush(connection_);
}

XEmbedTray::~XEmbedTray() {
  xcb_destroy_window(connection_, window_);
  xcb_disconnect(connection_);
}

xcb_atom_t XEmbedTray::Atom(const char* name) {
  xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection_, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::optional<xcb_window_t> XEmbedTray::WaitForDock(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Events xcb has already read sit in its own queue, where poll on the socket cannot see them,
    // so the queue is emptied before sleeping.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
      // The top bit marks events made by SendEvent, as dock requests are, so it is masked off.
      if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) continue;
      const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
      if (message->type == opcode_ && message->data.data32[1] == SYSTEM_TRAY_REQUEST_DOCK) {
        return message->data.data32[2];
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{xcb_get_file_descriptor(connection_), POLLIN, 0};
    // Less than a whole millisecond left counts as time out, and so does a poll that fails.
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) != 1) return {};
  }
}

}  // namespace tovrik::testing_support
