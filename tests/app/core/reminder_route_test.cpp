/*
 * Drives a ReminderRoute through short series of events and checks where each one sends the
 * bubble. Small functions give the route's methods a common shape, so a case can list its events
 * as data. A table runs each series on a fresh route and compares the answer to each event, the
 * way in force at the end, and whether the service still counts as usable.
 */
#include "app/core/reminder_route.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tovrik {
namespace {

using Way = ReminderRoute::Way;

// `answers` needs one entry for each event, since the two lists are compared whole. `after` is the
// route's state at the end, which can differ from the last answer: NONE from an event means that
// nothing moves.
struct RouteCase {
  const char* name;
  std::vector<std::function<Way(ReminderRoute&)>> events;
  std::vector<Way> answers;  // of each event, in order
  Way after;
  bool showsOnService;
};

Way Show(ReminderRoute& r) { return r.Show(); }
Way Failed(ReminderRoute& r) { return r.ServiceFailed(); }
Way Known(ReminderRoute& r, bool present) { return r.ServiceKnown(present); }
Way Came(ReminderRoute& r) { return r.ServiceOwnerChanged(true); }
Way Went(ReminderRoute& r) { return r.ServiceOwnerChanged(false); }
// Remove's own result is not looked at, so NONE stands in to keep the answers aligned with the
// events.
Way Removed(ReminderRoute& r) {
  r.Remove();
  return Way::NONE;
}
Way Present(ReminderRoute& r) { return Known(r, true); }
Way Absent(ReminderRoute& r) { return Known(r, false); }

TEST(ReminderRouteTest, TheBubbleGoesWhereItIsTakenAndFollowsTheService) {
  // Show then Failed answers SERVICE, then WINDOW, and the service stays usable: one bubble not
  // taken does not rule it out. Show then Went answers the same, but leaves the service unusable.
  const RouteCase cases[] = {
      {"tried before the bus said", {Show}, {Way::SERVICE}, Way::SERVICE, true},
      {"window when the service is known missing", {Absent, Show}, {Way::NONE, Way::WINDOW},
       Way::WINDOW, false},
      {"bus says missing after the show", {Show, Absent}, {Way::SERVICE, Way::WINDOW}, Way::WINDOW,
       false},
      {"bus says present: stays", {Show, Present}, {Way::SERVICE, Way::NONE}, Way::SERVICE, true},
      {"not taken: window", {Show, Failed}, {Way::SERVICE, Way::WINDOW}, Way::WINDOW, true},
      {"failure in the window changes nothing", {Absent, Show, Failed},
       {Way::NONE, Way::WINDOW, Way::NONE}, Way::WINDOW, false},
      {"service comes: shown there anew", {Absent, Show, Came},
       {Way::NONE, Way::WINDOW, Way::SERVICE}, Way::SERVICE, true},
      {"new owner: shown there anew", {Show, Came}, {Way::SERVICE, Way::SERVICE}, Way::SERVICE,
       true},
      {"service goes: window", {Show, Went}, {Way::SERVICE, Way::WINDOW}, Way::WINDOW, false},
      {"no bubble: nothing moves", {Came, Went, Failed}, {Way::NONE, Way::NONE, Way::NONE},
       Way::NONE, false},
      {"removed: nothing moves", {Show, Removed, Went}, {Way::SERVICE, Way::NONE, Way::NONE},
       Way::NONE, false},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReminderRoute route;
    std::vector<Way> answers;
    for (const auto& event : c.events) answers.push_back(event(route));
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(route.Current(), c.after);
    EXPECT_EQ(route.ServiceUsable(), c.showsOnService);
  }
}

}  // namespace
}  // namespace tovrik
