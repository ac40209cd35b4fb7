#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "platform/shell/notification_shell.h"

namespace tovrik {

// The reminders inside the application, for when no notification service shows
// them: a small window that stays on top, with each reminder's row and its
// button. A press reaches the sink as (entry id, notification id), as from the
// bubble.
// Used on the user-interface thread only.
class ReminderWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit ReminderWindow(QWidget* parent = nullptr);

  // Lists `rows` in place of the earlier ones and shows the window; `popUp`
  // also raises it above the others.
  void ShowRows(const QString& title, const std::vector<ReminderRow>& rows, CommandSink* sink,
                int notificationId, bool popUp);
  // Takes the bubble's rows away; the window hides when nothing is left.
  void Withdraw();
 signals:
  // The user closed the window while it listed reminders.
  void Dismissed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ReplaceRows(QWidget* rows);
  void Present(bool raiseIt);

  QWidget* rows_ = nullptr;  // the bubble's rows; nullptr = none
};

}  // namespace tovrik
