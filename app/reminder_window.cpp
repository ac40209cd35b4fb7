#include "app/reminder_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/notification_markup.h"

namespace tovrik {

ReminderWindow::ReminderWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  // Appearing must not take the keyboard from whatever the user is typing in.
  setAttribute(Qt::WA_ShowWithoutActivating);
  new QVBoxLayout(this);
}

void ReminderWindow::ShowRows(const QString& title, const std::vector<BubbleRow>& rows,
                              CommandSink* sink, int notificationId, bool popUp) {
  setWindowTitle(title);
  auto* list = new QWidget(this);
  auto* grid = new QGridLayout(list);
  grid->setContentsMargins(0, 0, 0, 0);
  int line = 0;
  for (const BubbleRow& row : rows) {
    // The same sound subset of markup that a notification server gets.
    auto* text = new QLabel(QString::fromStdString(NotificationBody(row.html, true)), list);
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    auto* button = new QPushButton(QString::fromStdString(row.caption), list);
    const int entryId = row.entryId;
    connect(button, &QPushButton::clicked, this, [sink, entryId, notificationId] {
      if (sink != nullptr) sink->PostCommand(entryId, notificationId);
    });
    grid->addWidget(text, line, 0);
    grid->addWidget(button, line++, 1);
  }
  ReplaceRows(list);
  adjustSize();
  show();
  if (popUp) raise();
}

void ReminderWindow::Withdraw() {
  ReplaceRows(nullptr);
  hide();
}

void ReminderWindow::closeEvent(QCloseEvent* event) {
  if (rows_ != nullptr) emit Dismissed();
  event->accept();
}

// The old rows go later: a press may be under way on one of their buttons.
void ReminderWindow::ReplaceRows(QWidget* rows) {
  if (rows_ != nullptr) {
    rows_->hide();
    layout()->removeWidget(rows_);
    rows_->deleteLater();
  }
  rows_ = rows;
  if (rows_ != nullptr) {
    layout()->addWidget(rows_);
    rows_->show();  // added to a window that may be showing already
  }
}

}  // namespace tovrik
