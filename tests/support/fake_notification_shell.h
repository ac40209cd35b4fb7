#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/shell/notification_shell.h"

namespace tovrik {

// An in-memory shell for tests: holds the bubbles, logs every change asked of
// it, and plays the user's side (dismissing a bubble, pressing a button).
class FakeNotificationShell final : public NotificationShell {
 public:
  enum class Op { SHOW, UPDATE, REMOVE };
  struct Call {
    Op op;
    std::string classId;
    int notificationId;
    std::uint32_t flags;  // SHOW and UPDATE only
    std::string html;     // SHOW and UPDATE only
    std::vector<ReminderRow> rows;  // SHOW and UPDATE only
  };

  std::vector<Call> calls;

  bool Show(const Bubble& bubble) override {
    calls.push_back(
        {Op::SHOW, bubble.classId, bubble.notificationId, bubble.flags, bubble.html, bubble.rows});
    bubbles_[{bubble.classId, bubble.notificationId}] = bubble;
    return true;
  }

  bool Update(const Bubble& update) override {
    calls.push_back({Op::UPDATE, update.classId, update.notificationId, update.flags, update.html,
                     update.rows});
    Bubble* bubble = Find(update.classId, update.notificationId);
    if (bubble == nullptr) return false;
    bubble->html = update.html;
    bubble->rows = update.rows;
    bubble->flags = update.flags;
    return true;
  }

  void Remove(const std::string& classId, int notificationId) override {
    calls.push_back({Op::REMOVE, classId, notificationId, 0, {}, {}});
    bubbles_.erase({classId, notificationId});
  }

  bool Exists(const std::string& classId, int notificationId) override {
    return Find(classId, notificationId) != nullptr;
  }

  // The bubble as the shell holds it now, or nullptr.
  const Bubble* Find(const std::string& classId, int notificationId) const {
    auto found = bubbles_.find({classId, notificationId});
    return found == bubbles_.end() ? nullptr : &found->second;
  }
  Bubble* Find(const std::string& classId, int notificationId) {
    auto found = bubbles_.find({classId, notificationId});
    return found == bubbles_.end() ? nullptr : &found->second;
  }

  // The user closes the bubble; the application is not told.
  void Dismiss(const std::string& classId, int notificationId) {
    bubbles_.erase({classId, notificationId});
  }

  // The user presses the button named "cmd:<entryId>": the bubble's sink gets
  // (entryId, notificationId). False when there is no such bubble or button.
  bool Press(const std::string& classId, int notificationId, int entryId) {
    const Bubble* bubble = Find(classId, notificationId);
    const std::string name = "name='cmd:" + std::to_string(entryId) + "'";
    if (bubble == nullptr || bubble->sink == nullptr ||
        bubble->html.find(name) == std::string::npos) {
      return false;
    }
    bubble->sink->PostCommand(entryId, notificationId);
    return true;
  }

 private:
  std::map<std::pair<std::string, int>, Bubble> bubbles_;
};

}  // namespace tovrik
