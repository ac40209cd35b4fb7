#pragma once

#include <QTimer>
#include <functional>
#include <mutex>
#include <string>

#include "domain/geo_position.h"
#include "gps/gps_fix.h"
#include "gps/gps_worker.h"
#include "reminder/reminder_notifier.h"
#include "reminder/status_window.h"
#include "store/store.h"
#include "ui/place_book.h"
#include "ui/smartphone_dialog.h"

class QLabel;
class QListWidgetItem;

namespace tovrik {

class CTaskEdit;
class CTasksListCtrl;

// The main window: the task list with a check box per task, the quick-entry
// line, the status line of the receiver and the menu of the other commands.
// It owns the store and the notifier, hears the GPS worker (GpsListener, on
// the worker's thread) and takes the presses of the reminders' buttons.
// Closing it only hides it; the reminders go on. Delete on the list deletes
// the selected tasks once the user said yes; Ctrl+Q is "Выход", Ctrl+N goes
// to the quick entry.
class MainDialog : public CSmartphoneDialog, public GpsListener, public StatusWindow {
  Q_OBJECT

 public:
  // Opens the store at `storePath` before any window exists.
  MainDialog(const std::string& storePath, NotificationShell& shell, Registry& registry);
  ~MainDialog() override;

  int GetMenuBarId() const override { return IDR_MAIN_MENU_BAR; }

  Store& GetStore() { return store; }
  ReminderNotifier& Notifier() { return notifier; }
  PlaceBook& Places() { return places_; }
  CTasksListCtrl& TaskList() const { return *taskList; }
  CTaskEdit& QuickEntry() const { return *quickEntry; }
  QString StatusText() const;
  // The colour of the state; the line shows it darkened or lightened to be read.
  QColor StatusColour() const;
  // Shows the tasks table anew after a change made outside the window.
  void ReloadTaskList();

  // The settings command; set by the application, which keeps the settings.
  std::function<void()> onSettings;
  // The exit command, after the window is gone; set by the application.
  std::function<void()> onExit;
  // The user closed the window, which only hides it; set by the application.
  std::function<void()> onClosed;
  // Shows why a change did not reach the file; replaceable by tests.
  std::function<void(const QString&)> reportStoreFailure;
  // The window was hidden (closed, minimised, or "Выход"); set by the application.
  std::function<void()> onHidden;

  // The question asked before the selected tasks are deleted: the task named
  // by its text when there is one, else their count.
  QString DeleteQuestion() const;

  // Rows of tasks a desktop's main window has room for when it first opens.
  static constexpr int DESKTOP_START_ROWS = 8;
  // Grows the window, in its proportions, until the task list has room for
  // `rows` rows; a larger window stays as it is.
  void GrowToShowRows(int rows);

  // GpsListener, on the worker's thread with gpsWorkerLock held.
  void OnGpsStatus(std::int32_t status) override;
  void OnGpsTrouble(std::int32_t status, const GpsTrouble& trouble) override;
  std::int32_t OnGpsFix(const GpsFix& fix) override;
  // StatusWindow and CommandSink: from any thread, handled on the window's.
  void RecordFix(const GpsFix& fix, int secondsSinceFix, int gpsStatus) override;
  void RestartTimer(int timerId, int periodMs) override;
  void PostCommand(int command, std::intptr_t lParam) override;

  // Opens the place editor on a new place named `name` at `position` (a geo:
  // link's, say); OK stores it. True when the place was stored.
  bool NewPlaceAt(GeoPosition position, const std::string& name);

  // What a posted command does: a press of a reminder's button (lParam
  // NOTIFICATION_ID) before any ordinary command.
  void OnCommandMessage(int command, std::intptr_t lParam);
  // Timer 1: the fix grows five seconds older.
  void OnStatusTimer();
  // "Импорт мест..." and "Экспорт мест..." once the file is chosen.
  void ImportPlacesFrom(const QString& path);
  void ExportPlacesTo(const QString& path);

 protected:
  bool OnInitDialog() override;
  QWidget* CreateControl(const ControlTemplate& control, QWidget* parent) override;
  void OnSize(int cx, int cy) override;
  void OnOK() override { OnCancel(); }
  void OnCancel() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  struct GpsState {
    GpsFix lastFix;
    int secondsSinceFix = 0;
    int gpsStatus = 0;
    GpsTrouble trouble;  // why, while gpsStatus is a failure
  };

  GpsState ReadGpsState() const;
  void BindShortcuts();
  void FillTaskList();
  int RowHeight() const;
  void RefreshStatus();
  void SetGpsStatus(std::int32_t status, const GpsTrouble& trouble);
  void FitStatusLine(QLabel& line);
  void OnQuickEntryLeft();
  void EnterTask(const QString& text);
  // The task a list row shows, or nullptr; under gpsWorkerLock.
  Task* TaskAtRow(int row);
  void OnTaskItemChanged(QListWidgetItem* item);
  // Marks a task whose places are all gone: it can never remind.
  void ShowPlaceMark(QListWidgetItem& item, const Task& task) const;
  void ShowPlaceMarks();
  void UpdateDoneKey();
  void ToggleDone();
  void OnTaskClicked(QListWidgetItem* item);
  void EditSelectedTask();
  void DeleteTasks();
  void NewPlace();
  void ShowPlaces();
  void ShowAbout();
  void Exit();
  void OnReminderPressed(int entryId);
  void Report(bool written);
  void ReportFailure(const std::string& why);

  Store store;
  ReminderNotifier notifier;
  PlaceBook places_;
  mutable std::mutex gpsStateMutex_;  // the worker writes, the window reads
  GpsState gps_;
  QString statusText;
  QColor statusColour_;
  CTasksListCtrl* taskList = nullptr;
  CTaskEdit* quickEntry = nullptr;
  int statusLineHeight_ = 0;  // the template's, before a reason made it taller
  QTimer statusTimer_;
  QPoint lastTapPoint_;  // viewport coordinates
};

}  // namespace tovrik
