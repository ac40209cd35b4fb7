#include "app/main_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStyleOptionViewItem>
#include <QStyle>
#include <algorithm>
#include <span>

#include "app/gps_trouble_text.h"
#include "app/places_transfer.h"
#include "domain/coordinate_text.h"
#include "reminder/proximity_evaluation.h"
#include "reminder/unbound_reminder.h"
#include "res/string_table.h"
#include "ui/application_focus.h"
#include "ui/confirm.h"
#include "ui/count_text.h"
#include "ui/device_class.h"
#include "ui/item_edit_dlg.h"
#include "ui/list_view.h"
#include "ui/locations_dlg.h"
#include "ui/menu_builder.h"
#include "ui/message_box.h"
#include "ui/picture.h"
#include "ui/readable_colour.h"
#include "ui/select_dlg.h"
#include "ui/soft_key_bar.h"
#include "ui/space_wrap.h"
#include "ui/task_edit.h"
#include "ui/tasks_list_ctrl.h"

namespace tovrik {
namespace {

// The status line's colours.
const QColor STARTING_COLOUR(212, 185, 0);
const QColor FRESH_FIX_COLOUR(0, 160, 0);
const QColor OLD_FIX_COLOUR(160, 160, 160);
const QColor TROUBLE_COLOUR(255, 0, 0);

// Gaps of the layout, in device pixels.
constexpr int BOTTOM_GAP = 2;
constexpr int STATUS_LEFT_MARGIN = 4;
// The status line's tip while a click on it opens the settings.
constexpr const char* OPEN_SETTINGS_TIP =
    QT_TRANSLATE_NOOP("Tovrik", "Настройки GPS");
constexpr int AGEING_STEP_S = STATUS_TIMER_PERIOD_MS / 1000;
// The name the notification icon is installed under.
constexpr const char* NOTIFICATION_ICON_NAME = "org.quorl.Tovrik";
// What the store said.
constexpr const char* NOT_SAVED_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "The change could not be saved: %1");

// What a screen reader calls the quick entry and the list.
constexpr const char* QUICK_ENTRY_NAME = QT_TRANSLATE_NOOP("Tovrik", "Новая задача");
constexpr const char* TASK_LIST_NAME = QT_TRANSLATE_NOOP("Tovrik", "Задачи");
// The question before tasks are deleted: one named by its text, or a count.
constexpr const char* DELETE_ONE_TASK_QUESTION =
    QT_TRANSLATE_NOOP("Tovrik", "Удалить задачу «%1»?");
// Only ever said of two or more tasks, so English needs one form for all three.
constexpr CountForms DELETE_TASKS_QUESTION{QT_TRANSLATE_NOOP("Tovrik", "Удалить %1 задачу?"),
                                           QT_TRANSLATE_NOOP("Tovrik", "Удалить %1 задачи?"),
                                           QT_TRANSLATE_NOOP("Tovrik", "Удалить %1 задач?")};
// A task's text in the question is cut after this many characters.
constexpr int QUESTION_TEXT_LENGTH = 60;
constexpr QChar ELLIPSIS(0x2026);

const QKeySequence EXIT_KEYS(Qt::CTRL | Qt::Key_Q);
const QKeySequence QUICK_ENTRY_KEYS(Qt::CTRL | Qt::Key_N);

}  // namespace

MainDialog::MainDialog(const std::string& storePath, NotificationShell& shell, Registry& registry)
    : CSmartphoneDialog(isSmartphone ? IDD_MAIN_SMARTPHONE : IDD_MAIN_POCKETPC),
      store(storePath),
      notifier(shell, registry),
      places_(store, notifier),
      statusColour_(STARTING_COLOUR) {
  reportStoreFailure = [this](const QString& text) { ShowMessage(this, text, MessageIcon::Exclamation); };
  places_.reportFailure = [this](const std::string& why) { ReportFailure(why); };
  statusTimer_.setInterval(STATUS_TIMER_PERIOD_MS);
  connect(&statusTimer_, &QTimer::timeout, this, [this] { OnStatusTimer(); });
  OnCommand(ID_SETTINGS, [this] {
    if (onSettings) onSettings();
  });
  OnCommand(ID_STATUS_REFRESH, [this] { RefreshStatus(); });
  OnCommand(ID_EXIT, [this] { Exit(); });
  OnCommand(ID_NEW_PLACE, [this] { NewPlace(); });
  OnCommand(ID_DELETE_TASK, [this] { DeleteTasks(); });
  OnCommand(ID_DONE_SOFT_KEY, [this] { ToggleDone(); });
  OnCommand(ID_ALL_PLACES, [this] { ShowPlaces(); });
  OnCommand(ID_ABOUT, [this] { ShowAbout(); });
  OnCommand(ID_IMPORT_PLACES, [this] {
    if (QString path = AskImportPath(this); !path.isEmpty()) ImportPlacesFrom(path);
  });
  OnCommand(ID_EXPORT_PLACES, [this] {
    if (QString path = AskExportPath(this); !path.isEmpty()) ExportPlacesTo(path);
  });
}

// The worker is joined before this runs, so no listener call is under way. The
// controls outlive this part of the object and lose the focus or their items
// as they go: they must no longer reach it.
MainDialog::~MainDialog() {
  if (quickEntry != nullptr) quickEntry->onKillFocus = nullptr;
  if (taskList != nullptr) taskList->disconnect(this);
}

QWidget* MainDialog::CreateControl(const ControlTemplate& control, QWidget* parent) {
  if (control.id != IDC_QUICK_ENTRY) return CSmartphoneDialog::CreateControl(control, parent);
  quickEntry = new CTaskEdit(parent);
  quickEntry->setFocusPolicy(Qt::StrongFocus);
  quickEntry->onKillFocus = [this] { OnQuickEntryLeft(); };
  return quickEntry;
}

bool MainDialog::OnInitDialog() {
  CSmartphoneDialog::OnInitDialog();
  taskList = Item<CTasksListCtrl>(IDC_TASK_LIST);
  for (int id : {IDC_QUICK_ENTRY, IDC_STATUS_LINE, ID_NEW_PLACE}) {
    if (QWidget* control = GetDlgItem(id)) control->setFont(boldFont);
  }
  notifier.Init(this, NOTIFICATION_ICON_NAME, Text(IDS_APPLICATION_TITLE).toStdString());
  InitListView(*taskList, IDR_TASK_POPUP_MENU);
  BindListContextMenu(*taskList);
  FillTaskList();
  connect(taskList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { OnTaskItemChanged(item); });
  connect(taskList, &QListWidget::itemSelectionChanged, this, [this] { UpdateDoneKey(); });
  connect(taskList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { OnTaskClicked(item); });
  taskList->installEventFilter(this);
  taskList->viewport()->installEventFilter(this);
  quickEntry->setAccessibleName(Translated(QUICK_ENTRY_NAME));
  taskList->setAccessibleName(Translated(TASK_LIST_NAME));
  BindShortcuts();
  auto* line = Item<QLabel>(IDC_STATUS_LINE);
  line->setWordWrap(true);
  line->setContentsMargins(Metrics().Pixels(STATUS_LEFT_MARGIN), 0, 0, 0);
  line->installEventFilter(this);
  statusLineHeight_ = line->height();
  setWindowIcon(PictureIcon(IDI_APPLICATION_ICON));
  RefreshStatus();
  return true;
}

// Ctrl+Q is "Выход", shown beside it in the menu; Ctrl+N goes to the quick entry.
void MainDialog::BindShortcuts() {
  QMenu* menu = MenuBar() != nullptr ? MenuBar()->DropDownMenu() : nullptr;
  for (QAction* action : menu != nullptr ? menu->actions() : QList<QAction*>()) {
    if (CommandOf(*action) != ID_EXIT) continue;
    action->setShortcut(EXIT_KEYS);
    addAction(action);
  }
  connect(new QShortcut(QUICK_ENTRY_KEYS, this), &QShortcut::activated, this,
          [this] { quickEntry->setFocus(Qt::ShortcutFocusReason); });
}

// Item data is -1 while an item is filled, so setting its check box is not
// taken for the user's change.
void MainDialog::FillTaskList() {
  for (std::size_t position = 0; position < store.Tasks().Size(); ++position) {
    const Task& task = store.Tasks().At(position);
    int row = static_cast<int>(position);
    QListWidgetItem* item = InsertListItem(*taskList, row, QString::fromStdString(task.text), -1);
    SetChecked(*item, task.done);
    ShowPlaceMark(*item, task);
    SetItemData(*item, row);
  }
}

void MainDialog::ReloadTaskList() {
  taskList->clear();
  FillTaskList();
  UpdateDoneKey();
}

// --- the worker's side ---

void MainDialog::OnGpsStatus(std::int32_t status) { SetGpsStatus(status, {}); }

void MainDialog::OnGpsTrouble(std::int32_t status, const GpsTrouble& trouble) {
  SetGpsStatus(status, trouble);
}

void MainDialog::SetGpsStatus(std::int32_t status, const GpsTrouble& trouble) {
  {
    std::lock_guard lock(gpsStateMutex_);
    // A worker retrying a missing receiver reports the same status every few
    // seconds; the line already shows it, and an idle window must not wake.
    if (status == gps_.gpsStatus && trouble == gps_.trouble) return;
    gps_.gpsStatus = status;
    gps_.trouble = trouble;
  }
  PostCommand(ID_STATUS_REFRESH, 0);
}

std::int32_t MainDialog::OnGpsFix(const GpsFix& fix) {
  auto& tasks = store.Tasks();
  return EvaluateProximity(fix, std::span<Task>(tasks.begin(), tasks.end()), store.Locations().Records(),
                           notifier, *this);
}

void MainDialog::RecordFix(const GpsFix& fix, int secondsSinceFix, int gpsStatus) {
  {
    std::lock_guard lock(gpsStateMutex_);
    gps_ = {fix, secondsSinceFix, gpsStatus, {}};
  }
  auto [latitude, longitude] = SignedPosition(fix);
  QMetaObject::invokeMethod(this, [this, position = GeoPosition{latitude, longitude}] {
    places_.OfferFix(position);
  }, Qt::QueuedConnection);
}

void MainDialog::RestartTimer(int, int periodMs) {
  QMetaObject::invokeMethod(this, [this, periodMs] { statusTimer_.start(periodMs); }, Qt::QueuedConnection);
}

void MainDialog::PostCommand(int command, std::intptr_t lParam) {
  QMetaObject::invokeMethod(this, [this, command, lParam] { OnCommandMessage(command, lParam); },
                            Qt::QueuedConnection);
}

void MainDialog::OnCommandMessage(int command, std::intptr_t lParam) {
  if (lParam == ReminderNotifier::NOTIFICATION_ID) {
    OnReminderPressed(command);
  } else {
    SendCommand(command);
  }
}

MainDialog::GpsState MainDialog::ReadGpsState() const {
  std::lock_guard lock(gpsStateMutex_);
  return gps_;
}

// --- status line ---

void MainDialog::OnStatusTimer() {
  {
    std::lock_guard lock(gpsStateMutex_);
    gps_.secondsSinceFix += AGEING_STEP_S;
  }
  RefreshStatus();
}

void MainDialog::RefreshStatus() {
  const GpsState state = ReadGpsState();
  const GpsFix& fix = state.lastFix;
  bool showsPosition = state.gpsStatus == GPS_STATUS_FIX ||
                       (state.gpsStatus == GPS_STATUS_SEARCHING && fix.latHemisphere != 0);
  if (showsPosition) {
    statusText = QString::fromStdString(
        FormatFixPosition(fix.latitude, fix.latHemisphere, fix.longitude, fix.lonHemisphere));
    if (state.secondsSinceFix != 0) {
      statusText += QString("\n%1 %2").arg(state.secondsSinceFix).arg(Text(IDS_SECONDS_AGO));
    }
    statusColour_ = state.secondsSinceFix == 0 ? FRESH_FIX_COLOUR : OLD_FIX_COLOUR;
  } else if (state.gpsStatus == GPS_STATUS_STARTED || state.gpsStatus == GPS_STATUS_SEARCHING) {
    statusText = Text(state.gpsStatus == GPS_STATUS_STARTED ? IDS_GPS_STARTED : IDS_SEARCHING);
    statusColour_ = STARTING_COLOUR;
  } else if (IsGpsFailure(state.gpsStatus)) {
    statusText = Text(IDS_GPS_UNAVAILABLE);
    const QString why = GpsTroubleText(state.trouble);
    if (!why.isEmpty()) statusText += QString("\n%1").arg(why);
    statusColour_ = TROUBLE_COLOUR;
  } else {
    statusText.clear();
  }
  auto* line = Item<QLabel>(IDC_STATUS_LINE);
  if (line == nullptr) return;
  QPalette palette = line->palette();
  palette.setColor(QPalette::WindowText, ReadableOn(statusColour_, palette.color(QPalette::Window)));
  line->setPalette(palette);
  // A receiver in trouble is put right in the settings.
  bool opensSettings = IsGpsFailure(state.gpsStatus);
  line->setCursor(opensSettings ? Qt::PointingHandCursor : Qt::ArrowCursor);
  line->setToolTip(opensSettings ? Translated(OPEN_SETTINGS_TIP) : QString());
  FitStatusLine(*line);
}

// A reason may take another line, broken between words and never inside a
// device's path: the status line grows upwards and the list gives way, so
// that no word is cut off.
void MainDialog::FitStatusLine(QLabel& line) {
  line.setText(WrapAtSpaces(statusText, line.fontMetrics(), line.contentsRect().width()));
  const int height = std::max(statusLineHeight_, line.heightForWidth(line.width()));
  if (height == line.height()) return;
  QRect place = line.geometry();
  place.setTop(place.bottom() + 1 - height);
  line.setGeometry(place);
  OnSize(ClientArea()->width(), ClientArea()->height());
}

QString MainDialog::StatusText() const { return statusText; }
QColor MainDialog::StatusColour() const { return statusColour_; }

// --- tasks ---

void MainDialog::OnQuickEntryLeft() {
  QString text = quickEntry->text();
  if (text.isEmpty() || !ApplicationFocus::IsInside() || !isVisible()) return;
  // After the focus change is over: a dialog opened inside it would run its
  // own loop in the middle of Qt's focus handling.
  QMetaObject::invokeMethod(this, [this, text] { EnterTask(text); }, Qt::QueuedConnection);
}

// Afterwards the focus is back in the quick entry, ready for the next task:
// left on the list, the next task's first blank would tick a task as done.
void MainDialog::EnterTask(const QString& text) {
  CSelectDlg select(this);
  select.places = &places_;
  select.entries = places_.Entries();
  const int answer = select.DoModal();
  quickEntry->setFocus(Qt::OtherFocusReason);
  if (answer != IDOK) {
    quickEntry->setText(text);  // not lost: the task is still to be made
    return;
  }
  Task task;
  task.text = text.toStdString();
  task.locationKeys = select.TickedKeys();
  bool written;
  bool added;
  {
    std::lock_guard lock(gpsWorkerLock);
    std::size_t before = store.Tasks().Size();
    written = store.Tasks().Insert(task);
    added = store.Tasks().Size() > before;
  }
  if (added) {
    int row = taskList->count();
    ShowPlaceMark(*InsertListItem(*taskList, row, text, row), task);
  }
  // The typed text is gone from the quick entry: the message keeps it.
  if (!written) ReportFailure("\"" + text.toStdString() + "\": " + store.Problem());
}

// Rows and positions agree; a row past the table finds nothing rather than
// reaching beyond it.
Task* MainDialog::TaskAtRow(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= store.Tasks().Size()) return nullptr;
  return &store.Tasks().At(static_cast<std::size_t>(row));
}

// A tick the file did not take is taken back, so the box shows what is stored.
void MainDialog::OnTaskItemChanged(QListWidgetItem* item) {
  if (ItemData(*item) < 0) return;
  bool checked = IsChecked(*item);
  bool written = true;
  bool taken = true;
  {
    std::lock_guard lock(gpsWorkerLock);
    Task* task = TaskAtRow(taskList->row(item));
    if (task != nullptr && checked != task->done) {
      Task changed = *task;
      changed.done = checked;
      written = store.Tasks().Update(*task, std::move(changed));
      taken = task->done == checked;
      if (taken && checked) notifier.RemoveFor(task->reminderLink);
    }
  }
  if (!taken) SetChecked(*item, !checked);
  Report(written);
  UpdateDoneKey();
}

void MainDialog::UpdateDoneKey() {
  if (MenuBar() == nullptr) return;
  QPushButton* key = MenuBar()->KeyFor(ID_DONE_SOFT_KEY);
  QList<QListWidgetItem*> selected = taskList->selectedItems();
  key->setEnabled(selected.size() == 1);
  if (selected.size() == 1) key->setText(Text(IsChecked(*selected.front()) ? IDS_UNDONE : IDS_DONE));
}

void MainDialog::ToggleDone() {
  QList<QListWidgetItem*> selected = taskList->selectedItems();
  if (selected.isEmpty()) return;
  SetChecked(*selected.front(), !IsChecked(*selected.front()));
}

void MainDialog::OnTaskClicked(QListWidgetItem* item) {
  if (item == nullptr || IsOnCheckBox(*taskList, *item, lastTapPoint_)) return;
  EditSelectedTask();
}

// The editor works on a copy; only the fields it edits go back, since the
// worker may have raised or withdrawn the task's reminder meanwhile.
void MainDialog::EditSelectedTask() {
  QList<QListWidgetItem*> selected = taskList->selectedItems();
  if (selected.size() != 1) return;
  Task copy;
  {
    std::lock_guard lock(gpsWorkerLock);
    Task* task = TaskAtRow(taskList->row(selected.front()));
    if (task == nullptr) return;
    copy = *task;
  }
  CItemEditDlg editor(CItemEditDlg::TASK_MODE, this);
  editor.item = &copy;
  editor.places = &places_;
  if (editor.DoModal() != IDOK) return;
  bool written;
  Task stored;
  {
    std::lock_guard lock(gpsWorkerLock);
    Task* task = store.Tasks().FindByKey(copy.key);
    if (task == nullptr) return;
    Task changed = *task;
    changed.text = copy.text;
    changed.locationKeys = copy.locationKeys;
    changed.range = copy.range;
    changed.speedLimit = copy.speedLimit;
    changed.comment = copy.comment;
    written = store.Tasks().Update(*task, std::move(changed));
    // A reminder raised for a place the task no longer has goes now.
    WithdrawIfUnbound(*task, store.Locations().Records(), notifier);
    stored = *task;
  }
  selected.front()->setText(QString::fromStdString(stored.text));
  ShowPlaceMark(*selected.front(), stored);
  Report(written);
}

QString MainDialog::DeleteQuestion() const {
  QList<QListWidgetItem*> rows = taskList->selectedItems();
  if (rows.size() != 1) return CountText(DELETE_TASKS_QUESTION, rows.size());
  QString text = rows.front()->text();
  if (text.size() > QUESTION_TEXT_LENGTH) text = text.left(QUESTION_TEXT_LENGTH - 1) + ELLIPSIS;
  return Translated(DELETE_ONE_TASK_QUESTION).arg(text);
}

// From the last item up, so list rows and table positions stay equal. Nothing
// goes before the user said yes; a quit while the question is open answers no.
void MainDialog::DeleteTasks() {
  if (taskList->selectedItems().isEmpty() || !AskYesNo(this, DeleteQuestion())) return;
  taskList->setUpdatesEnabled(false);
  for (int row = taskList->count() - 1; row >= 0; --row) {
    if (!taskList->item(row)->isSelected()) continue;
    bool written;
    bool removed;
    {
      std::lock_guard lock(gpsWorkerLock);
      Task* task = TaskAtRow(row);
      if (task == nullptr) continue;
      ReminderLink link = task->reminderLink;
      std::size_t before = store.Tasks().Size();
      written = store.Tasks().Remove(static_cast<std::size_t>(row));
      removed = store.Tasks().Size() < before;
      if (removed) notifier.RemoveFor(link);
    }
    if (removed) delete taskList->takeItem(row);
    Report(written);
  }
  taskList->setUpdatesEnabled(true);
  UpdateDoneKey();
}

void MainDialog::OnReminderPressed(int entryId) {
  int row = 0;
  {
    std::lock_guard lock(gpsWorkerLock);
    while (TaskAtRow(row) != nullptr && TaskAtRow(row)->reminderLink.Id() != entryId) ++row;
    if (TaskAtRow(row) == nullptr) return;
  }
  QListWidgetItem* item = taskList->item(row);
  if (item == nullptr) return;
  SetChecked(*item, true);
  std::lock_guard lock(gpsWorkerLock);
  notifier.Refresh(true);
}

// --- places and the other commands ---

// A place made before any fix has no position until one is typed or comes.
void MainDialog::NewPlace() {
  if (places_.AddPlace(this)) ShowPlaceMarks();
}

bool MainDialog::NewPlaceAt(GeoPosition position, const std::string& name) {
  bool stored = places_.AddPlaceAt(this, name, position).has_value();
  if (stored) ShowPlaceMarks();
  return stored;
}

void MainDialog::ShowPlaces() {
  CLocationsDlg places(places_, this);
  places.entries = places_.Entries();
  places.DoModal();
  ShowPlaceMarks();
  for (const std::string& problem : places.StoreProblems()) ReportFailure(problem);
}

void MainDialog::ShowPlaceMark(QListWidgetItem& item, const Task& task) const {
  bool placeless = std::none_of(task.locationKeys.begin(), task.locationKeys.end(),
                                [this](std::uint32_t key) { return store.Locations().FindByKey(key) != nullptr; });
  item.setIcon(placeless ? style()->standardIcon(QStyle::SP_MessageBoxWarning) : QIcon());
  QString why = placeless ? Text(IDS_TASK_WITHOUT_PLACE) : QString();
  item.setToolTip(why);
  item.setData(Qt::AccessibleDescriptionRole, why);
}

void MainDialog::ShowPlaceMarks() {
  for (int row = 0; row < taskList->count(); ++row) {
    if (const Task* task = TaskAtRow(row)) ShowPlaceMark(*taskList->item(row), *task);
  }
}

void MainDialog::ImportPlacesFrom(const QString& path) {
  ImportPlaces(this, store, path, [this](const std::string& why) { ReportFailure(why); });
}

void MainDialog::ExportPlacesTo(const QString& path) { ExportPlaces(this, store, path); }

void MainDialog::ShowAbout() {
  CSmartphoneDialog about(isSmartphone ? IDD_ABOUT_SMARTPHONE : IDD_ABOUT_POCKETPC, this);
  about.DoModal();
}

void MainDialog::Exit() {
  hide();
  applicationExiting = true;
  if (onExit) onExit();
}

void MainDialog::OnCancel() {
  hide();
  if (onClosed) onClosed();
}

void MainDialog::Report(bool written) {
  if (!written) ReportFailure(store.Problem());
}

void MainDialog::ReportFailure(const std::string& why) {
  reportStoreFailure(
      Translated(NOT_SAVED_TEXT).arg(QString::fromStdString(why)));
}

// --- layout ---

// The status line (and the Pocket PC's button) keep to the bottom, the list
// fills the room above them. Wider than the template, the quick entry and the
// status line keep their margins rather than their width, and the button
// keeps to the right edge with the status line beside it.
void MainDialog::OnSize(int cx, int cy) {
  QWidget* status = GetDlgItem(IDC_STATUS_LINE);
  if (status == nullptr || taskList == nullptr) return;
  int gap = Metrics().Pixels(BOTTOM_GAP);
  QWidget* button = GetDlgItem(ID_NEW_PLACE);
  QRect line = status->geometry();
  line.moveBottom(cy - gap - 1);
  line.setRight(cx - line.left() - 1);
  int lowestTop = line.top();
  if (button != nullptr) {
    QRect place = button->geometry();
    place.moveBottom(cy - gap - 1);
    place.moveRight(cx - gap - 1);
    button->setGeometry(place);
    line.setRight(place.left() - gap - 1);
    lowestTop = std::min(lowestTop, place.top());
  }
  const bool widthChanged = line.width() != status->width();
  status->setGeometry(line);
  QRect entry = quickEntry->geometry();
  quickEntry->setGeometry(entry.left(), entry.top(), cx - 2 * entry.left(), entry.height());
  int listTop = taskList->geometry().top();
  taskList->setGeometry(-1, listTop, cx + 2, lowestTop - gap - listTop);
  if (widthChanged) FitStatusLine(*Item<QLabel>(IDC_STATUS_LINE));
}

int MainDialog::RowHeight() const {
  QStyleOptionViewItem row;
  row.initFrom(taskList);
  row.font = taskList->font();
  row.fontMetrics = QFontMetrics(row.font);
  row.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  row.text = Translated(TASK_LIST_NAME);
  return taskList->style()->sizeFromContents(QStyle::CT_ItemViewItem, &row, QSize(), taskList).height();
}

void MainDialog::GrowToShowRows(int rows) {
  // The list's frame and its viewport are not laid out before the window shows.
  int missing = rows * RowHeight() - (taskList->height() - 2 * taskList->frameWidth());
  if (missing <= 0) return;
  QSize now = size();
  double scale = static_cast<double>(now.height() + missing) / now.height();
  resize(qRound(now.width() * scale), now.height() + missing);
}

void MainDialog::hideEvent(QHideEvent* event) {
  CSmartphoneDialog::hideEvent(event);
  if (onHidden) onHidden();
}

bool MainDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == GetDlgItem(IDC_STATUS_LINE) && event->type() == QEvent::MouseButtonRelease &&
      IsGpsFailure(ReadGpsState().gpsStatus)) {
    SendCommand(ID_SETTINGS);
    return true;
  }
  // A tap's point, for telling a tap on a check box from one on the text.
  if (taskList != nullptr && watched == taskList->viewport() &&
      event->type() == QEvent::MouseButtonRelease) {
    lastTapPoint_ = static_cast<QMouseEvent*>(event)->position().toPoint();
  }
  if (watched == taskList && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      EditSelectedTask();
      return true;
    }
    if (key->key() == Qt::Key_Delete) {
      SendCommand(ID_DELETE_TASK);
      return true;
    }
  }
  return CSmartphoneDialog::eventFilter(watched, event);
}

}  // namespace tovrik
