#include "app/reminder_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/notification_markup.h"
#include "reminder/reminder_text.h"

namespace tovrik {
namespace {

constexpr int MINIMUM_WIDTH_CHARS = 36;

}  // namespace

ReminderWindow::ReminderWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  // Appearing must not take the keyboard from whatever the user is typing in.
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Closing it while the main window is hidden must not end the application.
  setAttribute(Qt::WA_QuitOnClose, false);
  new QVBoxLayout(this);
}

void ReminderWindow::ShowRows(const QString& title, const std::vector<ReminderRow>& rows,
                              CommandSink* sink, int notificationId, bool popUp) {
  setWindowTitle(title);
  auto* list = new QWidget(this);
  auto* grid = new QGridLayout(list);
  grid->setContentsMargins(0, 0, 0, 0);
  int line = 0;
  for (const ReminderRow& row : rows) {
    // The body a notification server that takes markup gets.
    auto* text = new QLabel(QString::fromStdString(ReminderBody(row, true)), list);
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    // Wide enough that a row reads as a line or two, not a column of words.
    text->setMinimumWidth(text->fontMetrics().averageCharWidth() * MINIMUM_WIDTH_CHARS);
    auto* button = new QPushButton(QString::fromStdString(DoneButtonText()), list);
    const int entryId = row.entryId;
    connect(button, &QPushButton::clicked, this, [sink, entryId, notificationId] {
      if (sink != nullptr) sink->PostCommand(entryId, notificationId);
    });
    grid->addWidget(text, line, 0);
    grid->addWidget(button, line++, 1);
  }
  ReplaceRows(list);
  Present(popUp);
}

void ReminderWindow::Withdraw() {
  ReplaceRows(nullptr);
  hide();
}

// Closing the window dismisses the bubble.
void ReminderWindow::closeEvent(QCloseEvent* event) {
  if (rows_ != nullptr) emit Dismissed();
  event->accept();
}

void ReminderWindow::Present(bool raiseIt) {
  adjustSize();
  show();
  if (raiseIt) raise();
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
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, rows_);
    rows_->show();  // added to a window that may be showing already
  }
}

}  // namespace tovrik
