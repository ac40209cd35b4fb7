#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "domain/reminder_link.h"
#include "platform/shell/notification_shell.h"
#include "platform/shell/registry.h"

namespace tovrik {

// Shows the reminders raised now: one bubble with a row and a "done" button per
// reminder, on a desktop and on a handset alike (its shell shows each row as a
// notification of its own), so a reminder can be marked done from it and is
// withdrawn when it is done or the program ends.
// It has no lock: callers run its operations one at a time.
class ReminderNotifier {
 public:
  static constexpr int FIRST_ENTRY_ID = 20000;
  static constexpr int NOTIFICATION_ID = 20000;  // the one bubble; also the lParam of a press
  static constexpr const char* CLASS_ID = "{63110209-E4B2-4A26-8213-8D8331016DF3}";
  static constexpr const char* CLASS_KEY =
      "ControlPanel\\Notifications\\{63110209-E4B2-4a26-8213-8D8331016DF3}";
  static constexpr int PRIORITY_INFORM = 0x1B1;
  static constexpr int DURATION_SECONDS = 10;
  static constexpr std::uint32_t POP_UP_FLAGS = 0x90;       // display on, title time
  static constexpr std::uint32_t STRAIGHT_TO_TRAY = 0x01;
  static constexpr std::uint32_t UPDATE_FLAGS = POP_UP_FLAGS | STRAIGHT_TO_TRAY;
  static constexpr std::uint32_t CLASS_OPTIONS = 15;
  static constexpr std::uint32_t CLASS_DURATION = 0;
  static constexpr const char* CLASS_WAVE = "notify";

  ReminderNotifier(NotificationShell& shell, Registry& registry);
  ReminderNotifier(const ReminderNotifier&) = delete;
  ReminderNotifier& operator=(const ReminderNotifier&) = delete;
  // Removes the bubble, so that none outlives the run.
  virtual ~ReminderNotifier();

  // Stores where presses go, the icon and the title, and registers the
  // notification class unless the user's settings for it exist already.
  void Init(CommandSink* sinkWindow, std::string icon, std::string title);
  // Raises a reminder; its entry id, or 0 when none was raised.
  int Add(const std::string& locationName, const std::string& taskText, int distanceMetres);
  // Withdraws the entry if present and brings the bubble up to date quietly.
  void Remove(int id);
  // Withdraws the link's reminder and clears the link.
  void RemoveFor(ReminderLink& link);
  // Brings the bubble in step with the entries; `popUp` shows an existing one again.
  void Refresh(bool popUp);
  // Drops every entry, which removes the bubble.
  void Clear();

 private:
  void RegisterNotificationClass();
  std::string BuildHtml() const;
  Bubble NewBubble(std::uint32_t flags) const;

  NotificationShell& shell_;
  Registry& registry_;
  std::map<int, ReminderRow> entries_;  // by id; ascending id = order raised
  int nextId_ = FIRST_ENTRY_ID;
  CommandSink* sinkWindow_ = nullptr;
  std::string icon_;
  std::string title_;
};

}  // namespace tovrik
