/*
 * Connects to a virtual X server and plays the part of a window manager for the windows under
 * test. The constructor waits for the server's display number and subscribes to changes among the
 * root's children. WaitForMap and Close then read the same event queue through NextEvent and
 * discard what they do not want, so an event skipped by one is gone for the other.
 */
#include "tests/support/x_display.h"

#include <poll.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace tovrik::testing_support {

using namespace std::chrono_literals;

namespace {

// What xcb hands out is the caller's to free.
using EventPointer = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;

}  // namespace

XDisplay::XDisplay() {
  const std::optional<std::string> number = server_.ReadLine(10s);
  if (!number) throw std::runtime_error("Xvfb did not start (is the package xvfb installed?)");
  name_ = ":" + *number;
  connection_ = xcb_connect(name_.c_str(), nullptr);
  if (xcb_connection_has_error(connection_)) throw std::runtime_error("cannot reach " + name_);
  root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  // Reports the mapping and unmapping of top-level windows. It must be selected before a window
  // appears, as earlier events are not delivered later.
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection_);
}

XDisplay::~XDisplay() { xcb_disconnect(connection_); }

// Discards queued events so that a later wait does not match an old window.
void XDisplay::Drain() {
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
}

// The caller must free the event. xcb's queue is checked before poll because events already read
// from the socket no longer make it readable.
std::optional<xcb_generic_event_t*> XDisplay::NextEvent(
    std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) return event;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{xcb_get_file_descriptor(connection_), POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) != 1) return {};
  }
}

std::optional<xcb_window_t> XDisplay::WaitForMap(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::optional<xcb_generic_event_t*> next = NextEvent(deadline)) {
    EventPointer event(*next, &std::free);
    // The top bit marks events sent by a client, so 0x93 and 0x13 both count as type 19, a map.
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
    const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
    // Menus and tooltips set this flag to bypass window managers; they are skipped.
    if (!map->override_redirect) return map->window;
  }
  return {};
}

xcb_atom_t XDisplay::Atom(const char* name) {
  xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::string(name).size()), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection_, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool XDisplay::Close(xcb_window_t window, std::chrono::milliseconds timeout) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = Atom("WM_PROTOCOLS");
  // Asks the program to close its window, as a title bar's close button would. The program may
  // refuse, so success is judged by the unmap event.
  message.data.data32[0] = Atom("WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection_);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::optional<xcb_generic_event_t*> next = NextEvent(deadline)) {
    EventPointer event(*next, &std::free);
    if ((event->response_type & 0x7f) != XCB_UNMAP_NOTIFY) continue;
    if (reinterpret_cast<const xcb_unmap_notify_event_t*>(event.get())->window == window) return true;
  }
  return false;
}

}  // namespace tovrik::testing_support
