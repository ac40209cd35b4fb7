#include "reminder/reminder_notifier.h"

#include <utility>

#include "reminder/format_text.h"
#include "reminder/html_escape.h"
#include "reminder/reminder_strings.h"
#include "reminder/reminder_text.h"

namespace tovrik {

ReminderNotifier::ReminderNotifier(NotificationShell& shell, Registry& registry)
    : shell_(shell), registry_(registry) {}

ReminderNotifier::~ReminderNotifier() { Clear(); }

void ReminderNotifier::Init(CommandSink* sinkWindow, std::string icon, std::string title) {
  sinkWindow_ = sinkWindow;
  icon_ = std::move(icon);
  title_ = std::move(title);
  RegisterNotificationClass();
}

// Written only when the key is missing, so the user's own settings for the class
// stay in force. Failures are not reported: the bubble works without the class.
void ReminderNotifier::RegisterNotificationClass() {
  if (registry_.Open(CLASS_KEY) != nullptr) return;
  auto key = registry_.Create(CLASS_KEY);
  if (key == nullptr) return;
  key->SetString("", title_);
  key->SetNumber("Options", CLASS_OPTIONS);
  key->SetNumber("Duration", CLASS_DURATION);
  key->SetString("Wave", CLASS_WAVE);
}

int ReminderNotifier::Add(const std::string& locationName, const std::string& taskText,
                          int distanceMetres) {
  const int id = nextId_++;
  entries_[id] = {id, locationName, distanceMetres, taskText};
  Refresh(true);
  return id;
}

void ReminderNotifier::Remove(int id) {
  entries_.erase(id);
  Refresh(false);
}

void ReminderNotifier::RemoveFor(ReminderLink& link) {
  Remove(link.Id());
  link.Set(0, 0);
}

void ReminderNotifier::Refresh(bool popUp) {
  if (entries_.empty()) {
    shell_.Remove(CLASS_ID, NOTIFICATION_ID);
    return;
  }
  if (!shell_.Exists(CLASS_ID, NOTIFICATION_ID)) {
    // Lost or never shown: a new bubble always pops up.
    shell_.Show(NewBubble(POP_UP_FLAGS));
    return;
  }
  shell_.Update(NewBubble(popUp ? POP_UP_FLAGS : UPDATE_FLAGS));
}

void ReminderNotifier::Clear() {
  entries_.clear();
  Refresh(false);
}

// Names and texts are the user's: escaped, they show as typed and cannot add
// markup or a button of their own.
std::string ReminderNotifier::BuildHtml() const {
  const std::string rowFormat = ReminderRowFormat();
  const std::string doneText = DoneButtonText();
  std::string html = "<html><body><table>";
  for (const auto& [id, row] : entries_) {
    html += "<tr><td>";
    html += FormatText(rowFormat.c_str(), EscapeHtml(row.placeName).c_str(),
                       ShownDistance(row.metres), EscapeHtml(row.taskText).c_str());
    html += "</td>";
    html += FormatText(BUTTON_CELL_FORMAT, id, doneText.c_str());
  }
  html += "</table></body></html>";
  return html;
}

Bubble ReminderNotifier::NewBubble(std::uint32_t flags) const {
  Bubble bubble;
  bubble.classId = CLASS_ID;
  bubble.notificationId = NOTIFICATION_ID;
  bubble.priority = PRIORITY_INFORM;
  bubble.durationSeconds = DURATION_SECONDS;
  bubble.icon = icon_;
  bubble.flags = flags;
  bubble.sink = sinkWindow_;
  bubble.html = BuildHtml();
  for (const auto& entry : entries_) bubble.rows.push_back(entry.second);
  bubble.title = title_;
  return bubble;
}

}  // namespace tovrik
