#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovrik {

// A window that takes posted commands: (command number, lParam), handled later on
// the window's own thread.
class CommandSink {
 public:
  virtual void PostCommand(int command, std::intptr_t lParam) = 0;

 protected:
  ~CommandSink() = default;
};

// One reminder as a bubble lists it: what its row in `html` says, as values.
struct ReminderRow {
  int entryId = 0;  // its button's command
  std::string placeName;
  int metres = 0;
  std::string taskText;

  bool operator==(const ReminderRow&) const = default;
};

// One shell bubble. A button named "cmd:<n>" in `html`, when pressed, reaches
// `sink` as the command (n, notificationId). `rows` says the same as `html`'s
// rows, oldest first, for shells that show them otherwise than as HTML.
struct Bubble {
  std::string classId;           // the application's notification class
  int notificationId = 0;        // identifies the bubble within its class
  int priority = 0;              // how the shell ranks it
  int durationSeconds = 0;       // time the pop-up stays before going to the tray
  std::string icon;              // icon name or path; empty = none
  std::uint32_t flags = 0;       // display flags (pop up, go straight to the tray...)
  CommandSink* sink = nullptr;   // receives button presses; nullptr = none
  std::string html;              // body, HTML
  std::vector<ReminderRow> rows;
  std::string title;
  std::intptr_t userParam = 0;
};

// The desktop's notification service, as the reminders use it.
class NotificationShell {
 public:
  virtual ~NotificationShell() = default;

  // Shows a new bubble; false when the shell refused it.
  virtual bool Show(const Bubble& bubble) = 0;
  // Changes only body (html and rows) and flags of the bubble shown under the
  // ids of `bubble`; false when there is none or the shell refused.
  virtual bool Update(const Bubble& bubble) = 0;
  // Removes the bubble if there is one.
  virtual void Remove(const std::string& classId, int notificationId) = 0;
  // Whether the shell still holds the bubble (the user may have dismissed it).
  virtual bool Exists(const std::string& classId, int notificationId) = 0;
};

}  // namespace tovrik
