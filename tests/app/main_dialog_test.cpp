/*
 * Drives the main window the way a user and the GPS worker would, and checks three views of the
 * outcome: the widgets, the store in memory and a second Store read back from the same file. The
 * fixture seeds that file, opens the window on it with a fake notification shell and registry,
 * then feeds in fixes and statuses and runs the event loop so that posted work is handled. Modal
 * windows block the call that opens them, so their answer has to be armed before the action. The
 * device class is a global read from isSmartphone, which a test sets before the window is built.
 * Tables of cases cover the quick entry, the delete question and the keyboard.
 */
#include "app/main_dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "tests/app/test_application.h"

#include "res/language.h"
#include "tests/app/modal_answer.h"
#include "tests/support/fake_notification_shell.h"
#include "tests/support/fake_registry.h"
#include "tests/support/fault_vfs.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/window_texts.h"
#include "ui/device_class.h"
#include "ui/item_edit_dlg.h"
#include "ui/list_view.h"
#include "ui/readable_colour.h"
#include "ui/select_dlg.h"
#include "ui/soft_key_bar.h"
#include "ui/task_edit.h"
#include "ui/tasks_list_ctrl.h"

namespace tovrik {
namespace {

using testing_support::AnswerNextModal;
using testing_support::FaultVfs;
using testing_support::EnglishWords;
using testing_support::HasCyrillic;
using testing_support::ScratchFolder;
using testing_support::TextsOf;
using testing_support::TextsOfMenu;

// The expected texts such as "55.7558° N 37.6173° E" are written out in the tests, so a change to
// these two numbers has to be repeated there.
constexpr double HOME_LATITUDE = 55.7558;
constexpr double HOME_LONGITUDE = 37.6173;

// The hemispheres are fixed to N and E, so this suits positive coordinates alone. The default
// speed of 10 stays under the limit of 50 that a task from the quick entry is given.
GpsFix FixAt(double latitude, double longitude, double speed = 10.0) {
  GpsFix fix;
  fix.latitude = latitude;
  fix.latHemisphere = 'N';
  fix.longitude = longitude;
  fix.lonHemisphere = 'E';
  fix.speed = speed;
  return fix;
}

// A store with places "Дом" (at HOME) and "Работа" (2 km north), and tasks
// bound to "Дом"; then the main window on it, shown.
class MainDialogTest : public ::testing::Test {
 protected:
  // Qt needs its application object before the first widget is built, so this comes ahead of any
  // window. The device class is a global and could still hold the value of an earlier test.
  void SetUp() override {
    testing_support::TestApplication();
    isSmartphone = false;
  }
  // The window goes first, by hand: its callback writes to failures_, and members are destroyed in
  // reverse order, so failures_ would otherwise be gone before dialog_. The globals outlive the
  // test and are put back for the next one.
  void TearDown() override {
    dialog_.reset();
    isSmartphone = false;
    applicationExiting = false;
  }

  // Wide enough that the status line breaks only where its text does.
  void ShowWide() {
    dialog_->resize(700, 400);
    QApplication::processEvents();
  }

  // Adds to whatever the file already holds. A test that seeds one task and then calls Open(1)
  // gets two rows, its own first; a second Open on the same path adds both places and the tasks
  // once more.
  void Open(int taskCount = 2) {
    {
      // The inner scope closes this store before the window opens its own on the same path, so the
      // window loads the finished data.
      Store seed(path_);
      AddPlace(seed, "Дом", HOME_LATITUDE);
      // A degree of latitude is about 111 km, so 0.018 of it is roughly 2 km: a fix at one place
      // does not count as being at the other.
      AddPlace(seed, "Работа", HOME_LATITUDE + 0.018);
      for (int i = 0; i < taskCount; ++i) {
        Task task;
        task.text = "Задача " + std::to_string(i);
        // The first place in the file is "Дом", so every seeded task gets its reminder from a fix
        // at HOME and none from a fix at "Работа".
        task.locationKeys.Insert(seed.Locations().At(0).key);
        ASSERT_TRUE(seed.Tasks().Insert(task));
      }
    }
    dialog_ = std::make_unique<MainDialog>(path_, shell_, registry_);
    // Set before Create, so that a report from then on lands in failures_, where tests count the
    // reports and look into their text.
    dialog_->reportStoreFailure = [this](const QString& text) { failures_.push_back(text); };
    ASSERT_TRUE(dialog_->Create());
    dialog_->show();
    // Qt gives the keyboard focus only to widgets of the active window, and the quick entry acts
    // on gaining and losing it.
    QApplication::setActiveWindow(dialog_.get());
  }

  // Both places share one longitude and differ in latitude alone. The return type is void because
  // ASSERT_TRUE returns from the function it stands in.
  static void AddPlace(Store& store, const char* name, double latitude) {
    Location place;
    place.name = name;
    place.latitude = latitude;
    place.longitude = HOME_LONGITUDE;
    ASSERT_TRUE(store.Locations().Insert(place));
  }

  // The worker's side: a fix evaluated, then what it posted handled.
  void Fix(const GpsFix& fix) {
    dialog_->OnGpsFix(fix);
    QApplication::processEvents();
  }

  // Types `text` into the quick entry and leaves it, ticking the first place.
  void EnterTask(const char* text) {
    // Armed before anything is typed: the selection opens while the focus is leaving the field,
    // and that step does not finish until the selection has ended.
    AnswerNextModal([](QWidget& modal) {
      auto& select = dynamic_cast<CSelectDlg&>(modal);
      SetChecked(*select.placeList->item(0), true);
      select.SendCommand(IDOK);
    });
    QApplication::setActiveWindow(dialog_.get());  // back from any editor
    dialog_->QuickEntry().setFocus();
    // The field handles the arrival of the focus before the text is set, so the typed text is what
    // it holds when it is left.
    QApplication::processEvents();
    dialog_->QuickEntry().setText(QString::fromUtf8(text));
    dialog_->TaskList().setFocus();
    QApplication::processEvents();
  }

  // Answers the next question with `button`; `asked` gets its text.
  static void AnswerQuestion(QMessageBox::StandardButton button, QString* asked = nullptr) {
    // `button` and `asked` are captured by value because the lambda runs after this function has
    // returned. The QString behind `asked` belongs to the caller and has to live until the
    // question is answered.
    AnswerNextModal([button, asked](QWidget& modal) {
      // A cast to a reference throws when another kind of window is up, so an unexpected modal
      // fails the test instead of being answered by mistake.
      auto& box = dynamic_cast<QMessageBox&>(modal);
      if (asked != nullptr) *asked = box.text();
      box.button(button)->click();
    });
  }

  // Returns the whole store, not its task table, which is why tests read Tasks().Tasks() for tasks
  // and Tasks().Locations() for places.
  Store& Tasks() { return dialog_->GetStore(); }
  // QListWidget gives null for a row it does not have and the result is dereferenced here, so the
  // row has to exist.
  QListWidgetItem& Row(int row) { return *dialog_->TaskList().item(row); }
  const Bubble* TheBubble() const {
    return shell_.Find(ReminderNotifier::CLASS_ID, ReminderNotifier::NOTIFICATION_ID);
  }
  // Each reminder is one table row in the bubble's HTML, so the count of "<tr>" is the count of
  // reminders shown: two tasks bound to "Дом" and a fix there give 2. No bubble at all counts as
  // 0, so a test need not tell the two apart.
  int RowsInBubble() const {
    const Bubble* bubble = TheBubble();
    if (bubble == nullptr) return 0;
    int rows = 0;
    for (std::size_t at = bubble->html.find("<tr>"); at != std::string::npos;
         at = bubble->html.find("<tr>", at + 1)) {
      ++rows;
    }
    return rows;
  }

  // The order of declaration matters: path_ is initialised from folder_, and shell_ and registry_
  // are built before the window that is given them.
  ScratchFolder folder_;
  std::string path_ = folder_.File("gpsstore");
  FakeNotificationShell shell_;
  FakeRegistry registry_;
  std::unique_ptr<MainDialog> dialog_;
  std::vector<QString> failures_;
};

// The done task is stored before Open adds its own, so it takes row 0 and the open task row 1. The
// data kept with row 1 equals that task's position in the table.
TEST_F(MainDialogTest, ListShowsTheStoredTasksWithTheirCheckBoxes) {
  {
    Store seed(path_);
    Task done;
    done.text = "Сделано";
    done.done = true;
    ASSERT_TRUE(seed.Tasks().Insert(done));
  }
  Open(1);
  ASSERT_EQ(dialog_->TaskList().count(), 2);
  EXPECT_EQ(Row(0).text(), "Сделано");
  EXPECT_TRUE(IsChecked(Row(0)));
  EXPECT_FALSE(IsChecked(Row(1)));
  EXPECT_EQ(ItemData(Row(1)), 1);
  EXPECT_FALSE(dialog_->MenuBar()->LeftKey().isEnabled()) << "no selection";
}

// The answer decides what the test expects. IDOK takes the two seeded tasks to three, IDCANCEL
// adds nothing, and 0 stands for an empty line, where no selection may open and so no answer is
// armed.
struct QuickEntryCase {
  const char* name;
  const char* typed;
  std::vector<int> ticked;  // places ticked in the selection
  int answer;               // how the selection ends; 0: no selection expected
};

class QuickEntryTest : public MainDialogTest,
                       public ::testing::WithParamInterface<QuickEntryCase> {};

TEST_P(QuickEntryTest, LeavingTheFieldAsksForPlacesAndAddsOneTask) {
  const QuickEntryCase& c = GetParam();
  Open();
  bool asked = false;
  if (c.answer != 0) {
    // The lambda runs inside this test body, while the selection blocks it, so it can hold `c` and
    // `asked` by reference.
    AnswerNextModal([&](QWidget& modal) {
      auto& select = dynamic_cast<CSelectDlg&>(modal);
      asked = true;
      for (int row : c.ticked) SetChecked(*select.placeList->item(row), true);
      select.SendCommand(c.answer);
    });
  }
  CTaskEdit& entry = dialog_->QuickEntry();
  entry.setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(entry.text().isEmpty()) << "entered from inside the application";
  entry.setText(QString::fromUtf8(c.typed));
  // Moving the focus to the list is the action under test; no key or command confirms the entry.
  dialog_->TaskList().setFocus();
  QApplication::processEvents();
  EXPECT_EQ(asked, c.answer != 0);
  if (asked) {
    // The test sent the focus to the list, so finding it in the entry shows that the window
    // brought it back once the selection had ended.
    EXPECT_EQ(dialog_->focusWidget(), &entry) << "ready for the next task";
  } else {
    // With no selection the focus stays on the list, and the empty field shows its hint. The hint
    // is read through DisplayedText, apart from the typed text that text() gives.
    EXPECT_EQ(entry.DisplayedText(), entry.hint);
  }
  if (c.answer == IDOK) {
    EXPECT_TRUE(entry.text().isEmpty());
  }
  // A cancelled choice keeps the task still to be made in the field.
  if (c.answer == IDCANCEL) {
    EXPECT_EQ(entry.text(), QString::fromUtf8(c.typed));
  }

  bool added = c.answer == IDOK;
  ASSERT_EQ(Tasks().Tasks().Size(), added ? 3u : 2u);
  ASSERT_EQ(dialog_->TaskList().count(), added ? 3 : 2);
  if (!added) return;
  // The new task comes after the two seeded ones, at index 2 in the table and at row 2 in the
  // list. Range 100 and speed limit 50 are the defaults the quick entry gives, as the user typed
  // neither.
  const Task& task = Tasks().Tasks().At(2);
  EXPECT_EQ(task.text, c.typed);
  EXPECT_EQ(task.range, 100);
  EXPECT_EQ(task.speedLimit, 50.0);
  EXPECT_FALSE(task.done);
  EXPECT_EQ(task.locationKeys.size(), c.ticked.size());
  for (int row : c.ticked) EXPECT_TRUE(task.locationKeys.Contains(Tasks().Locations().At(row).key));
  EXPECT_EQ(Row(2).text(), QString::fromUtf8(c.typed));
  EXPECT_FALSE(IsChecked(Row(2)));
  // Opened while the window still holds its own store, so the task must have reached the file by
  // now and not wait for the window to close.
  Store reopened(path_);
  ASSERT_EQ(reopened.Tasks().Size(), 3u);
  EXPECT_EQ(reopened.Tasks().At(2).text, c.typed);
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores and wants them unique; hence names without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuickEntryTest,
    ::testing::Values(QuickEntryCase{"EmptyLine", "", {}, 0},
                      QuickEntryCase{"TwoPlaces", "Купить хлеб", {0, 1}, IDOK},
                      QuickEntryCase{"Cancelled", "Купить молоко", {0}, IDCANCEL}),
    [](const auto& info) { return std::string(info.param.name); });

// Both seeded tasks are bound to "Дом", so one fix there raises two reminders. A tick must take
// its own down at once, setting the link's id to 0 and leaving one row in the bubble. Removing the
// tick brings nothing back by itself: a reminder is raised when a fix is evaluated.
TEST_F(MainDialogTest, CheckBoxMarksDoneWithdrawsTheReminderAndStoresTheTask) {
  Open();
  Fix(FixAt(HOME_LATITUDE, HOME_LONGITUDE));
  ASSERT_NE(Tasks().Tasks().At(0).reminderLink.Id(), 0);
  ASSERT_EQ(RowsInBubble(), 2);

  SetChecked(Row(0), true);
  EXPECT_TRUE(Tasks().Tasks().At(0).done);
  EXPECT_EQ(Tasks().Tasks().At(0).reminderLink.Id(), 0);
  EXPECT_EQ(RowsInBubble(), 1);
  EXPECT_TRUE(Store(path_).Tasks().At(0).done);

  SetChecked(Row(0), false);
  EXPECT_FALSE(Tasks().Tasks().At(0).done);
  EXPECT_EQ(Tasks().Tasks().At(0).reminderLink.Id(), 0) << "raised only by the next fix";
  EXPECT_FALSE(Store(path_).Tasks().At(0).done);
  EXPECT_TRUE(failures_.empty());
}

// The key's text names what a press will do: "Выполнить" for an open task, "Включить" for a done
// one. The first setSelected leaves row 1 selected when row 0 is added, so the last two checks see
// two selected rows, for which the key is disabled.
TEST_F(MainDialogTest, DoneSoftKeyFollowsTheSelectionAndToggles) {
  Open();
  QPushButton& key = dialog_->MenuBar()->LeftKey();
  Row(1).setSelected(true);
  EXPECT_TRUE(key.isEnabled());
  EXPECT_EQ(key.text(), "Выполнить");
  dialog_->SendCommand(ID_DONE_SOFT_KEY);
  EXPECT_TRUE(Tasks().Tasks().At(1).done);
  EXPECT_EQ(key.text(), "Включить");
  Row(0).setSelected(true);
  EXPECT_FALSE(key.isEnabled()) << "two selected";
  EXPECT_EQ(key.text(), "Включить") << "a disabled key keeps its text";
}

// A press in the bubble arrives as a command with the reminder's id, and the second argument,
// NOTIFICATION_ID, is what tells it from an ordinary command with the same number. Both parts have
// to match before a task is marked done.
TEST_F(MainDialogTest, ReminderButtonMarksItsTaskDoneAndShowsTheRest) {
  Open();
  Fix(FixAt(HOME_LATITUDE, HOME_LONGITUDE));
  const int second = Tasks().Tasks().At(1).reminderLink.Id();
  ASSERT_NE(second, 0);

  dialog_->OnCommandMessage(second, 0);  // an ordinary command, not a press
  EXPECT_FALSE(Tasks().Tasks().At(1).done);
  dialog_->OnCommandMessage(99999, ReminderNotifier::NOTIFICATION_ID);  // no such reminder
  EXPECT_FALSE(Tasks().Tasks().At(0).done);
  EXPECT_FALSE(Tasks().Tasks().At(1).done);

  // Emptied so that the last recorded call can only come from the press below, not from the fix
  // that first raised the bubble.
  shell_.calls.clear();
  dialog_->OnCommandMessage(second, ReminderNotifier::NOTIFICATION_ID);
  EXPECT_TRUE(Tasks().Tasks().At(1).done);
  EXPECT_TRUE(IsChecked(Row(1)));
  EXPECT_FALSE(Tasks().Tasks().At(0).done);
  EXPECT_EQ(RowsInBubble(), 1);
  ASSERT_FALSE(shell_.calls.empty());
  EXPECT_EQ(shell_.calls.back().flags, ReminderNotifier::POP_UP_FLAGS) << "shown again";
  EXPECT_TRUE(Store(path_).Tasks().At(1).done);
}

// Rows 0, 1 and 3 leave a gap on purpose: an index not corrected after an earlier removal would
// hit the wrong task. "Задача 2" moves from row 2 to row 0, and the list, the table, the bubble
// and the file all have to agree on it.
TEST_F(MainDialogTest, DeletesEverySelectedTaskFromListBubbleAndFile) {
  Open(4);
  Fix(FixAt(HOME_LATITUDE, HOME_LONGITUDE));
  ASSERT_EQ(RowsInBubble(), 4);
  for (int row : {0, 1, 3}) Row(row).setSelected(true);
  QString asked;
  AnswerQuestion(QMessageBox::Yes, &asked);
  dialog_->SendCommand(ID_DELETE_TASK);
  EXPECT_EQ(asked, "Удалить 3 задачи?");
  ASSERT_EQ(dialog_->TaskList().count(), 1);
  EXPECT_EQ(Row(0).text(), "Задача 2");
  ASSERT_EQ(Tasks().Tasks().Size(), 1u);
  EXPECT_EQ(Tasks().Tasks().At(0).text, "Задача 2");
  EXPECT_EQ(RowsInBubble(), 1);
  Store reopened(path_);
  ASSERT_EQ(reopened.Tasks().Size(), 1u);
  EXPECT_EQ(reopened.Tasks().At(0).text, "Задача 2");
}

// ---- the question before tasks go ----

enum class Answer { Yes, No, EnterKey, EscapeKey, Quit };

// `selected` rows are taken from the top of the list, so the first task to survive a Yes carries
// that same number in its text.
struct DeleteQuestionCase {
  const char* name;
  int selected;  // the first rows of 25
  Answer answer;
  const char* question;
};

// Russian picks the noun's form by the last digit, apart from 11 to 14: 21 takes "задачу" like 1,
// 22 takes "задачи" like 2, while 11 takes "задач" like 5. A single task is named instead of
// counted. The rows with other answers keep all 25 tasks.
const DeleteQuestionCase DELETE_QUESTION_CASES[]{
    {"OneIsNamed", 1, Answer::Yes, "Удалить задачу «Задача 0»?"},
    {"TwoTake2Form", 2, Answer::Yes, "Удалить 2 задачи?"},
    {"FiveTake5Form", 5, Answer::Yes, "Удалить 5 задач?"},
    {"ElevenTakeTheManyForm", 11, Answer::Yes, "Удалить 11 задач?"},
    {"TwentyOneTakeTheOneForm", 21, Answer::Yes, "Удалить 21 задачу?"},
    {"TwentyTwoTakeTheFewForm", 22, Answer::Yes, "Удалить 22 задачи?"},
    {"NoKeepsThem", 2, Answer::No, "Удалить 2 задачи?"},
    {"EnterTakesTheDefaultNo", 2, Answer::EnterKey, "Удалить 2 задачи?"},
    {"EscapeIsNo", 1, Answer::EscapeKey, "Удалить задачу «Задача 0»?"},
    {"AQuitWhileAskingDeletesNothing", 3, Answer::Quit, "Удалить 3 задачи?"},
};

class DeleteQuestionTest : public MainDialogTest,
                           public ::testing::WithParamInterface<DeleteQuestionCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, DeleteQuestionTest, ::testing::ValuesIn(DELETE_QUESTION_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DeleteQuestionTest, TasksGoOnlyAfterYes) {
  const DeleteQuestionCase& c = GetParam();
  Open(25);
  Fix(FixAt(HOME_LATITUDE, HOME_LONGITUDE));
  for (int row = 0; row < c.selected; ++row) Row(row).setSelected(true);
  bool quit = false;
  // Records the request to exit, so that the Quit case can be seen here without ending the test
  // program.
  dialog_->onExit = [&quit] { quit = true; };
  QString asked;
  AnswerNextModal([&](QWidget& modal) {
    auto& box = dynamic_cast<QMessageBox&>(modal);
    asked = box.text();
    // With No as the default button, Enter pressed without reading the question deletes nothing;
    // the EnterKey case depends on this.
    EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
    switch (c.answer) {
      case Answer::Yes: box.button(QMessageBox::Yes)->click(); break;
      case Answer::No: box.button(QMessageBox::No)->click(); break;
      case Answer::EnterKey: QTest::keyClick(&box, Qt::Key_Return); break;
      case Answer::EscapeKey: QTest::keyClick(&box, Qt::Key_Escape); break;
      // The exit command arrives while the question is still waiting in its own event loop.
      // Closing the box then lets the delete command return, and it must take that for a No.
      case Answer::Quit: dialog_->SendCommand(ID_EXIT); box.close(); break;
    }
  });
  dialog_->SendCommand(ID_DELETE_TASK);
  EXPECT_EQ(asked.toStdString(), c.question);
  EXPECT_EQ(quit, c.answer == Answer::Quit);
  // With 21 rows selected and Yes, 25 - 21 = 4 tasks are left and the first row reads "Задача 21".
  // For any other answer the count stays 25 and row 0 is still "Задача 0".
  const std::size_t left = c.answer == Answer::Yes ? 25u - static_cast<std::size_t>(c.selected) : 25u;
  EXPECT_EQ(Tasks().Tasks().Size(), left);
  EXPECT_EQ(static_cast<std::size_t>(dialog_->TaskList().count()), left);
  EXPECT_EQ(Store(path_).Tasks().Size(), left);
  EXPECT_EQ(static_cast<std::size_t>(RowsInBubble()), left) << "reminders stay with their tasks";
  EXPECT_EQ(Row(0).text().toStdString(), c.answer == Answer::Yes ? "Задача " + std::to_string(c.selected) : "Задача 0");
}

TEST_F(MainDialogTest, NothingSelectedAsksNothing) {
  Open();
  dialog_->SendCommand(ID_DELETE_TASK);  // a question would wait here for an answer
  EXPECT_EQ(Tasks().Tasks().Size(), 2u);
}

// A task text is plain text in the question, and a long one is cut.
TEST_F(MainDialogTest, TheQuestionShowsTheTaskTextAsItIs) {
  Open(0);
  const QString longText = "<b>Купить</b> " + QString(80, QChar(u'я'));
  // The row goes straight into the list, with no task behind it in the store. That is enough here,
  // as the question takes its text from the row and is answered No.
  InsertListItem(dialog_->TaskList(), 0, longText, 0);
  Row(0).setSelected(true);
  // Starts as AutoText, Qt's own default, so the check passes only if the box was set to
  // PlainText; under AutoText the tags would be taken as markup.
  Qt::TextFormat format = Qt::AutoText;
  QString asked;
  AnswerNextModal([&](QWidget& modal) {
    auto& box = dynamic_cast<QMessageBox&>(modal);
    format = box.textFormat();
    asked = box.text();
    box.button(QMessageBox::No)->click();
  });
  dialog_->SendCommand(ID_DELETE_TASK);
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_TRUE(asked.startsWith("Удалить задачу «<b>Купить</b> яяя")) << asked.toStdString();
  EXPECT_TRUE(asked.endsWith(QString(u'…') + "»?")) << asked.toStdString();
  // The row's text has 14 + 80 = 94 characters, and the whole question, with its own words around
  // the text, has to be shorter than that.
  EXPECT_LT(asked.size(), longText.size());
}

// ---- layout ----

// Every control follows the window: the list fills it, the quick entry and
// the status line keep their margins, the button keeps to the right edge.
TEST_F(MainDialogTest, TheControlsFollowAResize) {
  Open();
  for (QSize size : {QSize(700, 520), QSize(420, 380), QSize(900, 300)}) {
    SCOPED_TRACE(size.width());
    dialog_->resize(size);
    QApplication::processEvents();
    // Measured on the client area, because the controls are placed inside it and the soft key bar
    // takes part of the window.
    const int width = dialog_->ClientArea()->width();
    const int height = dialog_->ClientArea()->height();
    QRect entry = dialog_->QuickEntry().geometry();
    QRect list = dialog_->TaskList().geometry();
    QRect status = dialog_->GetDlgItem(IDC_STATUS_LINE)->geometry();
    QRect button = dialog_->GetDlgItem(ID_NEW_PLACE)->geometry();
    // QRect::right() is the last pixel inside, left + width - 1, hence the extra 1. In a width of
    // 700, an entry from 8 to 691 leaves 700 - 1 - 691 = 8 on the right, equal to the left margin.
    EXPECT_EQ(width - 1 - entry.right(), entry.left());
    // The list may reach one pixel past the window on the left and has to cover the last column on
    // the right, so it has no margin at either side.
    EXPECT_GE(list.left(), -1);
    EXPECT_GE(list.right(), width - 1);
    EXPECT_LT(list.bottom(), std::min(status.top(), button.top()));
    // The two bounds allow a gap of 0 to 8 pixels: in a width of 700, right() may be anything from
    // 691 to 699. The same holds for the bottom edge below.
    EXPECT_GT(button.right(), width - 10);
    EXPECT_LE(button.right(), width - 1);
    EXPECT_GT(button.bottom(), height - 10);
    EXPECT_LE(button.bottom(), height - 1);
    EXPECT_LT(status.right(), button.left());
    EXPECT_GT(status.width(), width / 2) << "the status line takes the room beside the button";
    EXPECT_GT(status.bottom(), height - 10);
  }
}

// ---- accessibility ----

TEST_F(MainDialogTest, ScreenReadersGetNamesTextsAndTicks) {
  Open();
  SetChecked(Row(1), true);
  // A missing interface gives "(none)" instead of a null access, so the failure message shows
  // which object has no accessible side.
  auto name = [](QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QString("(none)");
  };
  EXPECT_EQ(name(&dialog_->QuickEntry()), "Новая задача");
  EXPECT_EQ(name(&dialog_->TaskList()), "Задачи");
  for (QPushButton* key : {&dialog_->MenuBar()->LeftKey(), &dialog_->MenuBar()->RightKey()}) {
    EXPECT_EQ(name(key), key->text());
    EXPECT_TRUE(key->focusPolicy() & Qt::TabFocus) << key->text().toStdString();
  }
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&dialog_->TaskList());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->role(), QAccessible::List);
  ASSERT_EQ(list->childCount(), 2);
  for (int row = 0; row < 2; ++row) {
    QAccessibleInterface* item = list->child(row);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(QAccessible::Name), Row(row).text());
    EXPECT_TRUE(item->state().checkable);
    // Row 1 was ticked above and row 0 was not. The state is a bit field of an integer type, so it
    // is cast before it is compared with a bool.
    EXPECT_EQ(static_cast<bool>(item->state().checked), row == 1);
  }
}

TEST_F(MainDialogTest, StatusLineFollowsTheReceiver) {
  Open();
  ShowWide();
  const QColor amber(212, 185, 0), green(0, 160, 0), grey(160, 160, 160), red(255, 0, 0);
  const QString position = "55.7558° N 37.6173° E";
  // The status is posted to the window, so the event loop has to run before the label can be
  // compared.
  auto status = [this](int code) {
    dialog_->OnGpsStatus(code);
    QApplication::processEvents();
  };
  // The dialog's own record and the label on screen are compared with the same text, so neither
  // can change without the other.
  auto expect = [this](const QString& text, const QColor& colour) {
    EXPECT_EQ(dialog_->StatusText(), text);
    EXPECT_EQ(dialog_->StatusColour(), colour);
    EXPECT_EQ(dialog_->Item<QLabel>(IDC_STATUS_LINE)->text(), text);
  };
  status(GPS_STATUS_STARTED);
  expect("Старт GPS", amber);
  status(GPS_STATUS_SEARCHING);
  expect("Определение положения...", amber);
  Fix(FixAt(HOME_LATITUDE, HOME_LONGITUDE));
  expect(position, green);
  // Searching again does not throw away a fix that is still fresh: position and green colour stay
  // until the timer ages it.
  status(GPS_STATUS_SEARCHING);
  expect(position, green);
  // Called by hand in place of waiting. One tick makes the fix five seconds old, which adds a
  // second line and turns the text grey.
  dialog_->OnStatusTimer();
  expect(position + "\n5 секунд назад", grey);
  // Walks the failure codes as a range, so they have to stay consecutive from
  // GPS_STATUS_DRIVER_ERROR to GPS_STATUS_WORKER_FAILED.
  for (int code = GPS_STATUS_DRIVER_ERROR; code <= GPS_STATUS_WORKER_FAILED; ++code) {
    SCOPED_TRACE(code);
    status(code);
    expect("GPS недоступен", red);
  }
  // An unknown code empties the text but leaves the colour alone, so the red of the last failure
  // is still there.
  status(42);
  expect("", red);
  Fix(FixAt(HOME_LATITUDE, HOME_LONGITUDE));
  expect(position, green);  // a new fix is fresh again
}

// The main window, its soft keys and menu in each status of the receiver, as
// a person reads them in each language and device class.
TEST_F(MainDialogTest, EveryTextSpeaksTheInstalledLanguage) {
  struct Case {
    Language language;
    // Returns an empty string for a text in the right language, otherwise what is wrong with it,
    // which then appears in the failure message.
    std::function<std::string(const QString&)> problem;
  };
  const Case cases[]{
      {Language::English,
       [](const QString& text) { return HasCyrillic(text) ? "Cyrillic" : ""; }},
      {Language::Russian,
       [](const QString& text) { return EnglishWords(text).join(' ').toStdString(); }},
  };
  for (const Case& c : cases) {
    // Installed before Open, so the texts set while the window is being built are in this language
    // too.
    InstallLanguage(c.language);
    for (bool handset : {true, false}) {
      SCOPED_TRACE(LanguageCode(c.language).toStdString() + (handset ? " handset" : " desktop"));
      isSmartphone = handset;
      // Each of the four rounds adds two tasks and two places to the same file, so the last window
      // lists eight tasks. Row 0 is the same task throughout.
      Open();
      QStringList texts = TextsOfMenu(*dialog_->MenuBar()->DropDownMenu());
      for (int code : {GPS_STATUS_STARTED, GPS_STATUS_SEARCHING, GPS_STATUS_PORT_ERROR}) {
        dialog_->OnGpsStatus(code);
        QApplication::processEvents();
        texts << TextsOf(*dialog_);
      }
      Fix(FixAt(HOME_LATITUDE, HOME_LONGITUDE));
      dialog_->OnStatusTimer();
      dialog_->TaskList().item(0)->setSelected(true);
      texts << TextsOf(*dialog_);
      dialog_->TaskList().item(0)->setCheckState(Qt::Checked);
      texts << TextsOf(*dialog_);
      for (const QString& text : texts) EXPECT_EQ(c.problem(text), "") << text.toStdString();
      // Closed before the next round changes the language or device class and seeds the file
      // again.
      dialog_.reset();
    }
  }
  // The language is shared by the whole program, and the other tests compare Russian texts.
  InstallLanguage(Language::Russian);
}

// Under "GPS недоступен" a line says why, as the worker found it; a click on
// the line opens the settings, where it is put right.
TEST_F(MainDialogTest, StatusLineSaysWhyTheReceiverFailedAndOpensTheSettings) {
  Open();
  ShowWide();
  // `status` gives the first line, the same for every case, and `trouble` the second, which is
  // what `reason` spells out.
  struct Case {
    const char* what;
    std::int32_t status;
    GpsTrouble trouble;
    const char* reason;
  };
  // The last field of a trouble is the device's path. With a path the reason names it;
  // PORT_NOT_FOUND without one says that no device is set. Read errors and time-outs name the port
  // alone, and the cases for the location service and the worker name neither.
  const Case cases[] = {
      {"missing device", GPS_STATUS_PORT_ERROR,
       {GpsTroubleKind::PORT_NOT_FOUND, "COM3", "/dev/ttyUSB3"}, "COM3: нет /dev/ttyUSB3"},
      {"no device named", GPS_STATUS_PORT_ERROR, {GpsTroubleKind::PORT_NOT_FOUND, "COM3", ""},
       "COM3: устройство не задано"},
      {"device refused", GPS_STATUS_PORT_ERROR,
       {GpsTroubleKind::PORT_NOT_OPENED, "COM0", "/dev/ttyS0"}, "COM0: нельзя открыть /dev/ttyS0"},
      {"no service", GPS_STATUS_DRIVER_ERROR, {GpsTroubleKind::NO_LOCATION_SERVICE, "GPD0", ""},
       "Нет ни gpsd, ни GeoClue"},
      {"refused by the user", GPS_STATUS_DRIVER_ERROR, {GpsTroubleKind::ACCESS_REFUSED, "GPD0", ""},
       "Доступ к позиции запрещён"},
      {"read error", GPS_STATUS_READ_ERROR, {GpsTroubleKind::READ_FAILED, "COM1", ""},
       "COM1: ошибка чтения"},
      {"time-out", GPS_STATUS_READ_TIMEOUT, {GpsTroubleKind::READ_TIMED_OUT, "COM1", ""},
       "COM1: нет данных"},
      {"worker", GPS_STATUS_WORKER_FAILED, {GpsTroubleKind::WORKER_FAILED, "COM1", ""},
       "Сбой, повтор через минуту"},
  };
  int settingsOpened = 0;
  dialog_->onSettings = [&] { ++settingsOpened; };
  auto* line = dialog_->Item<QLabel>(IDC_STATUS_LINE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialog_->OnGpsTrouble(c.status, c.trouble);
    QApplication::processEvents();
    EXPECT_EQ(line->text(), QString("GPS недоступен\n") + c.reason);
    // tall enough for every line of it, the list above it
    EXPECT_GE(line->height(), line->heightForWidth(line->width()));
    EXPECT_LT(dialog_->TaskList().geometry().bottom(), line->geometry().top());
    const int before = settingsOpened;
    QTest::mouseClick(line, Qt::LeftButton);
    EXPECT_EQ(settingsOpened, before + 1);
  }
  // A status without a known reason says only that; a working receiver's line opens nothing.
  dialog_->OnGpsStatus(GPS_STATUS_PORT_ERROR);
  QApplication::processEvents();
  EXPECT_EQ(line->text(), "GPS недоступен");
  dialog_->OnGpsStatus(GPS_STATUS_STARTED);
  QApplication::processEvents();
  // Counts from here, because the cases above have already opened the settings once each; a click
  // on a working receiver's line must add nothing.
  const int before = settingsOpened;
  QTest::mouseClick(line, Qt::LeftButton);
  EXPECT_EQ(settingsOpened, before);
}

// On a narrow window the reason breaks between words, never inside the
// device's path; Qt adds no breaks of its own, and a wider window takes the
// breaks back. (The window is never too narrow for the path itself.)
TEST_F(MainDialogTest, ANarrowWindowBreaksTheReasonBetweenWordsOnly) {
  Open();
  dialog_->OnGpsTrouble(GPS_STATUS_PORT_ERROR,
                        {GpsTroubleKind::PORT_NOT_FOUND, "COM0", "/dev/ttyUSB0"});
  QApplication::processEvents();
  auto* line = dialog_->Item<QLabel>(IDC_STATUS_LINE);
  const QFontMetrics metrics = line->fontMetrics();
  // The wanted text with each line break as a space. Joining the shown lines with spaces has to
  // give exactly this at any width, which fails if a break falls inside the path or a word is
  // lost.
  const QString words = "GPS недоступен COM0: нет /dev/ttyUSB0";
  int pathAlone = 0;
  // Tries 33 widths, from 700 down to 60 in steps of 20, so the breaks move through the text one
  // after another.
  for (int width = 700; width >= 60; width -= 20) {
    SCOPED_TRACE(width);
    dialog_->resize(width, 400);
    QApplication::processEvents();
    const QStringList lines = line->text().split('\n');
    const int room = line->contentsRect().width();
    for (const QString& shown : lines) EXPECT_LE(metrics.horizontalAdvance(shown), room) << shown.toStdString();
    // If Qt wrapped a line by itself, the label would need more height than its own line breaks
    // account for. The 2 pixels allow for small differences in the font's measures.
    EXPECT_LE(line->heightForWidth(line->width()), lines.size() * metrics.lineSpacing() + 2)
        << "Qt broke a line again";
    EXPECT_GE(line->height(), line->heightForWidth(line->width()));
    EXPECT_LT(dialog_->TaskList().geometry().bottom(), line->geometry().top());
    EXPECT_EQ(lines.join(' ').toStdString(), words.toStdString());
    // Counts the widths at which the path stands alone, the tightest break there is. Without one,
    // the loop would pass without having tried it.
    if (lines.last() == "/dev/ttyUSB0") ++pathAlone;
  }
  EXPECT_GT(pathAlone, 0) << "no width put the path on a line of its own";
  ShowWide();
  EXPECT_EQ(line->text(), "GPS недоступен\nCOM0: нет /dev/ttyUSB0");
}

// Every state's colour keeps its hue and is read at 4.5:1 or better against
// the window, on a light and on a dark palette; the text keeps off the edge.
TEST_F(MainDialogTest, StatusColoursAreReadableOnTheWindowsBackground) {
  Open();
  auto* line = dialog_->Item<QLabel>(IDC_STATUS_LINE);
  EXPECT_GT(line->contentsMargins().left(), 0);
  const QPalette light = dialog_->palette();
  QPalette dark = light;
  dark.setColor(QPalette::Window, QColor(40, 40, 40));
  // Compares the colour drawn on the label with the window's background, and separately with the
  // state's plain colour, since the shade may be lighter or darker but must keep its hue. Grey has
  // no hue; hslHue gives -1 for it, so its shade is compared on that value.
  auto check = [&](const char* state) {
    SCOPED_TRACE(state);
    const QColor shown = line->palette().color(QPalette::WindowText);
    const QColor background = line->palette().color(QPalette::Window);
    EXPECT_GE(ContrastRatio(shown, background), READABLE_CONTRAST)
        << shown.name().toStdString() << " on " << background.name().toStdString();
    const QColor hue = dialog_->StatusColour();
    EXPECT_NEAR(shown.toHsl().hslHue(), hue.toHsl().hslHue(), 2) << "a shade of the same hue";
  };
  // The palette changes first and the four states follow, so each shade is worked out against the
  // new background. The dark round starts from the red of the light one.
  for (const QPalette& palette : {light, dark}) {
    dialog_->setPalette(palette);
    dialog_->OnGpsStatus(GPS_STATUS_STARTED);
    QApplication::processEvents();
    check("starting: amber");
    Fix(FixAt(HOME_LATITUDE, HOME_LONGITUDE));
    check("fresh fix: green");
    dialog_->OnStatusTimer();
    check("older fix: grey");
    dialog_->OnGpsStatus(GPS_STATUS_PORT_ERROR);
    QApplication::processEvents();
    check("trouble: red");
  }
  // The left soft key, disabled while no task is selected, stays readable on its bar.
  QPushButton* key = dialog_->MenuBar()->KeyFor(ID_DONE_SOFT_KEY);
  ASSERT_FALSE(key->isEnabled());
  // Reads the Disabled group explicitly, as Qt keeps separate colours for disabled widgets, and
  // compares with Mid, the bar's background.
  EXPECT_GE(ContrastRatio(key->palette().color(QPalette::Disabled, QPalette::ButtonText),
                          key->palette().color(QPalette::Mid)),
            READABLE_CONTRAST);
}

// The contrast figures themselves, against the published WCAG examples.
TEST(ReadableColour, ContrastRatiosAndAdjustedColours) {
  // WCAG divides the lighter luminance by the darker after adding 0.05 to both: white on black is
  // (1 + 0.05) / (0 + 0.05) = 21, the largest ratio possible.
  EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
  // This grey falls just short of 4.5:1, and the amber below reaches only about 1.7 on a light
  // window, so the status line cannot use that amber as it is.
  EXPECT_NEAR(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
  EXPECT_NEAR(ContrastRatio(QColor(212, 185, 0), QColor(239, 239, 239)), 1.7, 0.05);
  const QColor black(Qt::black);
  EXPECT_EQ(ReadableOn(black, Qt::white), black) << "readable already: unchanged";
  const QColor amber = ReadableOn(QColor(212, 185, 0), QColor(239, 239, 239));
  // Bounded on both sides: the shade has to reach the readable ratio but stay below 4.8, so it
  // keeps as near to the given amber as it can.
  EXPECT_GE(ContrastRatio(amber, QColor(239, 239, 239)), READABLE_CONTRAST);
  EXPECT_LT(ContrastRatio(amber, QColor(239, 239, 239)), 4.8) << "no darker than needed";
}

// Counts what other threads post to an object, each a wake-up of its thread.
class PostedCalls : public QObject {
 public:
  // Qt removes the filter when this object is destroyed, so the counter may go before the object
  // it watches.
  explicit PostedCalls(QObject& watched) { watched.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // A call queued for an object reaches it as a MetaCall event. Returning false below passes the
    // event on, so counting does not stop the window from handling it.
    if (event->type() == QEvent::MetaCall) ++count;
    return false;
  }
};

// A worker retrying a missing receiver reports the same trouble again and again.
TEST_F(MainDialogTest, RepeatedStatusWakesTheWindowOnlyForAChange) {
  Open();
  PostedCalls posted(*dialog_);
  for (int retry = 0; retry < 5; ++retry) {
    dialog_->OnGpsStatus(GPS_STATUS_PORT_ERROR);
    QApplication::processEvents();
  }
  // The first report is posted and the four that repeat it are not. The comparison is made before
  // posting, so a repeat does not wake the window at all, and a different status brings the count
  // to 2.
  EXPECT_EQ(posted.count, 1);
  EXPECT_EQ(dialog_->StatusText(), "GPS недоступен");
  dialog_->OnGpsStatus(GPS_STATUS_SEARCHING);
  QApplication::processEvents();
  EXPECT_EQ(posted.count, 2);
  EXPECT_EQ(dialog_->StatusText(), "Определение положения...");
}

// Before any fix the editor has no position to offer, never 0°, 0°; the fix
// that comes while it is open fills the field, and OK stores the place there.
TEST_F(MainDialogTest, NewPlaceBeforeAnyFixWaitsForOne) {
  Open();
  QString before;
  QString after;
  AnswerNextModal([&](QWidget& modal) {
    auto& editor = dynamic_cast<CItemEditDlg&>(modal);
    before = editor.Item<QLineEdit>(IDC_POSITION)->text();
    // The fix goes to the main window while the editor's modal loop is running, and has to be
    // passed on from there to the open editor.
    Fix(FixAt(HOME_LATITUDE, HOME_LONGITUDE));
    after = editor.Item<QLineEdit>(IDC_POSITION)->text();
    editor.Item<QLineEdit>(IDC_NAME)->setText("Парк");
    editor.SendCommand(IDOK);
  });
  dialog_->SendCommand(ID_NEW_PLACE);
  EXPECT_EQ(before, "");
  EXPECT_EQ(after, "55.7558°, 37.6173°");
  Store reopened(path_);
  // Two places were seeded, so the new one is third, at index 2.
  ASSERT_EQ(reopened.Locations().Size(), 3u);
  EXPECT_EQ(reopened.Locations().At(2).name, "Парк");
  EXPECT_EQ(reopened.Locations().At(2).latitude, HOME_LATITUDE);
  EXPECT_EQ(reopened.Locations().At(2).longitude, HOME_LONGITUDE);
}

// The entry point for a place handed over from outside (a geo: link).
TEST_F(MainDialogTest, NewPlaceAtOpensTheEditorFilledIn) {
  Open();
  QString name;
  QString position;
  AnswerNextModal([&](QWidget& modal) {
    auto& editor = dynamic_cast<CItemEditDlg&>(modal);
    name = editor.Item<QLineEdit>(IDC_NAME)->text();
    position = editor.Item<QLineEdit>(IDC_POSITION)->text();
    editor.SendCommand(IDOK);
  });
  // Returns once the editor has closed, true here after OK, so the texts caught in the lambda can
  // be checked right away.
  EXPECT_TRUE(dialog_->NewPlaceAt({55.7558, 37.6173}, "Булочная"));
  EXPECT_EQ(name, "Булочная");
  EXPECT_EQ(position, "55.7558°, 37.6173°");
  Store reopened(path_);
  ASSERT_EQ(reopened.Locations().Size(), 3u);
  EXPECT_EQ(reopened.Locations().At(2).name, "Булочная");
}

TEST_F(MainDialogTest, NewPlaceTakesTheLastFix) {
  Open();
  // A speed of -1 must not keep the fix from being offered as a position.
  Fix(FixAt(HOME_LATITUDE, HOME_LONGITUDE, -1.0));
  QString shown;
  AnswerNextModal([&](QWidget& modal) {
    auto& editor = dynamic_cast<CItemEditDlg&>(modal);
    shown = editor.Item<QLineEdit>(IDC_POSITION)->text();
    editor.SendCommand(IDCANCEL);
  });
  dialog_->SendCommand(ID_NEW_PLACE);
  EXPECT_EQ(shown, "55.7558°, 37.6173°");
  EXPECT_EQ(Tasks().Locations().Size(), 2u) << "cancelled";
}

// The task editor shows the task's places by name; its button opens the picker
// with them ticked, and OK rebinds the task in memory and file. A reminder up
// for a place the task lost goes at once; the next fix raises one at the new
// place.
TEST_F(MainDialogTest, RebindingATaskWithItsReminderUp) {
  Open();
  Fix(FixAt(HOME_LATITUDE, HOME_LONGITUDE));
  ASSERT_NE(Tasks().Tasks().At(0).reminderLink.Id(), 0);
  ASSERT_EQ(RowsInBubble(), 2);
  Row(0).setSelected(true);
  QString namesBefore;
  QStringList ticked;
  QString namesAfter;
  AnswerNextModal([&](QWidget& modal) {
    auto& editor = dynamic_cast<CItemEditDlg&>(modal);
    namesBefore = editor.Item<QLineEdit>(IDC_POSITION)->text();
    // Armed from inside the editor's own answer, just before the click that opens the picker, so
    // it meets the picker and not the editor.
    AnswerNextModal([&](QWidget& pickerWindow) {
      auto& picker = dynamic_cast<CSelectDlg&>(pickerWindow);
      for (int row = 0; row < picker.placeList->count(); ++row) {
        if (IsChecked(*picker.placeList->item(row))) ticked << picker.placeList->item(row)->text();
      }
      SetChecked(*picker.placeList->item(0), false);
      SetChecked(*picker.placeList->item(1), true);
      picker.SendCommand(IDOK);
    });
    // The click does not return until the picker has closed, so the names read next are those of
    // the new choice.
    editor.Item<QPushButton>(ID_CHOOSE_PLACES)->click();
    namesAfter = editor.Item<QLineEdit>(IDC_POSITION)->text();
    editor.SendCommand(IDOK);
  });
  dialog_->TaskList().setFocus();
  // Enter opens the editor for the selected row, and the call returns after the whole exchange
  // above has run.
  QTest::keyClick(&dialog_->TaskList(), Qt::Key_Return);

  EXPECT_EQ(namesBefore, "Дом");
  EXPECT_EQ(ticked, QStringList{"Дом"});
  EXPECT_EQ(namesAfter, "Работа");
  const std::uint32_t work = Tasks().Locations().At(1).key;
  EXPECT_EQ(Tasks().Tasks().At(0).locationKeys, KeySet{work});
  // The reminder was raised for "Дом", which the task no longer has, so its link is cleared
  // without waiting for a fix. The second task is still bound there and keeps the one row in the
  // bubble.
  EXPECT_EQ(Tasks().Tasks().At(0).reminderLink.Id(), 0);
  EXPECT_NE(Tasks().Tasks().At(1).reminderLink.Id(), 0) << "the other task keeps its reminder";
  EXPECT_EQ(RowsInBubble(), 1);
  EXPECT_EQ(Store(path_).Tasks().At(0).locationKeys, KeySet{work});

  // This is the position of "Работа", so the reminder that comes up must name the place just
  // chosen.
  Fix(FixAt(HOME_LATITUDE + 0.018, HOME_LONGITUDE));
  EXPECT_EQ(Tasks().Tasks().At(0).reminderLink.LocationId(), work);
  EXPECT_NE(Tasks().Tasks().At(0).reminderLink.Id(), 0);
  EXPECT_TRUE(failures_.empty());
}

// Deleting a place its tasks need marks them in the list, with a tooltip
// that says why, and takes its reminders down at once.
TEST_F(MainDialogTest, TasksLeftWithoutAPlaceAreMarked) {
  Open(2);
  {
    // Inserted straight into the store and bound to "Работа" alone, this task is the control:
    // losing "Дом" must not mark it. The list does not learn of it until the window is built
    // again.
    Task elsewhere;
    elsewhere.text = "На работе";
    elsewhere.locationKeys.Insert(Tasks().Locations().At(1).key);
    ASSERT_TRUE(Tasks().Tasks().Insert(elsewhere));
  }
  dialog_.reset();  // the window again, with the third task in its list
  dialog_ = std::make_unique<MainDialog>(path_, shell_, registry_);
  dialog_->reportStoreFailure = [this](const QString& text) { failures_.push_back(text); };
  ASSERT_TRUE(dialog_->Create());
  dialog_->show();
  for (int row = 0; row < 3; ++row) EXPECT_TRUE(Row(row).icon().isNull()) << row;
  Fix(FixAt(HOME_LATITUDE, HOME_LONGITUDE));
  ASSERT_EQ(RowsInBubble(), 2);

  QString question;
  AnswerNextModal([&](QWidget& modal) {
    auto& places = dynamic_cast<CSelectDlg&>(modal);
    places.placeList->item(0)->setSelected(true);
    // Armed before the delete command, which asks its question on top of the places window.
    AnswerNextModal([&](QWidget& box) {
      question = dynamic_cast<QMessageBox&>(box).text();
      dynamic_cast<QMessageBox&>(box).done(QMessageBox::Yes);
    });
    places.SendCommand(ID_DELETE_PLACE);
    places.SendCommand(IDOK);
  });
  dialog_->SendCommand(ID_ALL_PLACES);

  // Only the two tasks bound to "Дом" are counted; the third, at "Работа", is not.
  EXPECT_EQ(question, "Удалить место «Дом»?\nЕго используют задачи: 2.");
  for (int row : {0, 1}) {
    EXPECT_FALSE(Row(row).icon().isNull()) << row;
    EXPECT_EQ(Row(row).toolTip(), "Задача не привязана ни к одному месту и не напомнит. Откройте её, чтобы выбрать места.");
  }
  EXPECT_TRUE(Row(2).icon().isNull());
  EXPECT_TRUE(Row(2).toolTip().isEmpty());
  // Both reminders were for the deleted place, so the bubble empties before any new fix arrives.
  EXPECT_EQ(RowsInBubble(), 0);
  EXPECT_EQ(Tasks().Tasks().At(0).reminderLink.Id(), 0);
}

TEST_F(MainDialogTest, OkCancelBackAndCloseOnlyHideTheWindow) {
  Open();
  // Four ways of leaving the window, each tried on a window shown and activated again, so one that
  // does nothing cannot pass on the strength of the one before.
  for (auto hide : std::initializer_list<std::function<void()>>{
           [this] { dialog_->SendCommand(IDOK); },
           [this] { dialog_->SendCommand(IDCANCEL); },
           [this] { dialog_->close(); },
           [this] {
             dialog_->TaskList().setFocus();
             QTest::keyClick(&dialog_->TaskList(), Qt::Key_Escape);
           }}) {
    dialog_->show();
    QApplication::setActiveWindow(dialog_.get());
    hide();
    EXPECT_FALSE(dialog_->isVisible());
  }
  EXPECT_FALSE(applicationExiting);
}

TEST_F(MainDialogTest, EnterOnTheListEditsTheSelectedTask) {
  Open();
  Row(0).setSelected(true);
  AnswerNextModal([](QWidget& modal) {
    auto& editor = dynamic_cast<CItemEditDlg&>(modal);
    editor.Item<QLineEdit>(IDC_NAME)->setText("Купить сыр");
    // The range is typed as text into the combo box, and has to come back from the file as the
    // number 300.
    editor.rangeBox->setEditText("300");
    editor.SendCommand(IDOK);
  });
  dialog_->TaskList().setFocus();
  QTest::keyClick(&dialog_->TaskList(), Qt::Key_Return);
  EXPECT_TRUE(dialog_->isVisible()) << "Enter on the list is not OK";
  EXPECT_EQ(Row(0).text(), "Купить сыр");
  Store reopened(path_);
  EXPECT_EQ(reopened.Tasks().At(0).text, "Купить сыр");
  EXPECT_EQ(reopened.Tasks().At(0).range, 300);
}

TEST_F(MainDialogTest, ATapOnTheTextEditsATapOnTheCheckBoxTicks) {
  Open();
  CTasksListCtrl& list = dialog_->TaskList();
  // visualItemRect gives viewport coordinates, so the clicks are sent to the viewport and not to
  // the list itself.
  QRect row = list.visualItemRect(&Row(0));
  bool edited = false;
  AnswerNextModal([&](QWidget& modal) {
    edited = true;
    dynamic_cast<CItemEditDlg&>(modal).SendCommand(IDCANCEL);
  });
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(row.center().x(), row.center().y()));
  QApplication::processEvents();
  EXPECT_TRUE(edited);
  EXPECT_FALSE(Tasks().Tasks().At(0).done);

  QPoint checkBox;
  // Looks for the check box from the left edge, as its place depends on the style, then aims 2
  // pixels inside it. The offset also keeps the point off (0, 0), which isNull would read as not
  // found yet.
  for (int x = row.left(); x < row.right() && checkBox.isNull(); ++x) {
    if (IsOnCheckBox(list, Row(0), QPoint(x, row.center().y()))) checkBox = QPoint(x + 2, row.center().y());
  }
  ASSERT_FALSE(checkBox.isNull());
  // Cleared after the first tap. No answer is armed for the second one, as a tick must open
  // nothing.
  edited = false;
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, checkBox);
  QApplication::processEvents();
  EXPECT_TRUE(Tasks().Tasks().At(0).done);
  EXPECT_FALSE(edited) << "a tick opens no editor";
  EXPECT_FALSE(QApplication::activeModalWidget());
}

TEST_F(MainDialogTest, ChangesThatMissTheFileAreReported) {
  // A directory of that name stops the store from opening. Open is not used here, because its
  // seeding needs a file that works.
  std::filesystem::create_directory(path_);  // not a file the store can use
  dialog_ = std::make_unique<MainDialog>(path_, shell_, registry_);
  dialog_->reportStoreFailure = [this](const QString& text) { failures_.push_back(text); };
  ASSERT_TRUE(dialog_->Create());
  ASSERT_FALSE(Tasks().IsOpen());
  Fix(FixAt(HOME_LATITUDE, HOME_LONGITUDE));  // a new place needs a position for OK
  AnswerNextModal([](QWidget& modal) {
    auto& editor = dynamic_cast<CItemEditDlg&>(modal);
    editor.Item<QLineEdit>(IDC_NAME)->setText("Парк");
    editor.SendCommand(IDOK);
  });
  dialog_->SendCommand(ID_NEW_PLACE);
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_TRUE(failures_.front().startsWith("Изменение не удалось сохранить: "));
  // Longer than the fixed opening words, so the message also carries a cause.
  EXPECT_GT(failures_.front().size(), QString("Изменение не удалось сохранить: ").size())
      << "and why";
}

// The last key is the largest there is: the new task is refused, no row is
// added, and the message keeps what was typed. The refused row used to stay
// in the list, and ticking it reached past the task table.
TEST_F(MainDialogTest, ATaskThatCannotBeAddedAddsNoRow) {
  {
    Store seed(path_);
    Task last;
    last.text = "Последняя";
    // This is 2^32 - 1, the top of an unsigned 32-bit key, so the next key would not fit.
    last.key = 4294967295u;
    ASSERT_TRUE(seed.Tasks().Insert(last));
  }
  // Adds the two places and no task. The places are needed, as the quick entry's selection ticks
  // the first of them.
  Open(0);
  EnterTask("Не влезет");
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_TRUE(failures_.front().contains("Не влезет")) << failures_.front().toStdString();
  EXPECT_TRUE(failures_.front().contains("no key is left")) << failures_.front().toStdString();
  EXPECT_EQ(Tasks().Tasks().Size(), 1u);
  ASSERT_EQ(dialog_->TaskList().count(), 1);
  // The last row has to be the stored task: ticking it marks "Последняя" as done in the file,
  // which shows that rows and table still match.
  SetChecked(Row(dialog_->TaskList().count() - 1), true);
  EXPECT_TRUE(Store(path_).Tasks().At(0).done);
}

// Should a row ever show no task (the list longer or shorter than the table),
// ticking, editing, deleting it and a reminder's button change nothing.
TEST_F(MainDialogTest, RowsWithoutATaskAreLeftAlone) {
  Open(1);
  Fix(FixAt(HOME_LATITUDE, HOME_LONGITUDE));
  const int reminder = Tasks().Tasks().At(0).reminderLink.Id();
  ASSERT_NE(reminder, 0);
  // The data of this row is 1, one past the end of a table with a single task, so any use of it
  // without a range check would miss the table.
  InsertListItem(dialog_->TaskList(), 1, "Лишняя", 1);
  SetChecked(Row(1), true);
  Row(1).setSelected(true);
  bool edited = false;
  // A timer that may find nothing, because no editor is expected. Should one open by mistake, it
  // is noted and closed and the test does not hang. The lambda writes to a local, so the wait
  // below also makes sure it has run before that local goes.
  QTimer::singleShot(20, [&edited] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      edited = true;
      modal->close();
    }
  });
  dialog_->TaskList().setFocus();
  QTest::keyClick(&dialog_->TaskList(), Qt::Key_Return);
  QTest::qWait(50);  // the check above has run, with or without an editor
  EXPECT_FALSE(edited);
  // The question still comes for such a row, and even a Yes must leave the real task in place.
  AnswerQuestion(QMessageBox::Yes);
  dialog_->SendCommand(ID_DELETE_TASK);
  EXPECT_EQ(Tasks().Tasks().Size(), 1u);
  EXPECT_FALSE(Tasks().Tasks().At(0).done);

  // takeItem hands the item to the caller, who has to delete it. The higher row goes first, so the
  // other one is still row 0. Now the list is empty while the table holds a task, the opposite
  // mismatch.
  delete dialog_->TaskList().takeItem(1);
  delete dialog_->TaskList().takeItem(0);
  dialog_->OnCommandMessage(reminder, ReminderNotifier::NOTIFICATION_ID);
  EXPECT_EQ(Store(path_).Tasks().Size(), 1u);
  EXPECT_TRUE(failures_.empty());
}

// The disk is full: a tick, an edit or a delete that does not reach the file
// leaves the row and the task as the file holds them. Once there is room, the
// next task is added (the deleted row used to stay in the file and its key was
// handed out again).
TEST_F(MainDialogTest, ChangesTheFullDiskRefusedLeaveRowAndTaskAsStored) {
  // The actions read dialog_ when they run, not when they are stored, so each one works on the
  // window that the loop has just opened.
  const struct {
    const char* what;
    std::function<void()> act;
  } ACTIONS[] = {
      {"tick", [this] { SetChecked(Row(1), true); }},
      {"edit",
       [this] {
         Row(1).setSelected(true);
         AnswerNextModal([](QWidget& modal) {
           auto& editor = dynamic_cast<CItemEditDlg&>(modal);
           editor.Item<QLineEdit>(IDC_NAME)->setText("Купить сыр");
           editor.SendCommand(IDOK);
         });
         dialog_->TaskList().setFocus();
         QTest::keyClick(&dialog_->TaskList(), Qt::Key_Return);
       }},
      {"delete the last task",
       [this] {
         Row(1).setSelected(true);
         AnswerQuestion(QMessageBox::Yes);
         dialog_->SendCommand(ID_DELETE_TASK);
       }},
  };
  // SQLite ties a connection to its file layer when the database is opened, so the faulty layer
  // goes in before the loop opens any store.
  FaultVfs& vfs = FaultVfs::Install();
  for (const auto& action : ACTIONS) {
    SCOPED_TRACE(action.what);
    // The window lets go of the file before it is removed, and each action then starts from a
    // fresh pair of tasks with no failure on record.
    dialog_.reset();
    failures_.clear();
    std::filesystem::remove(path_);
    Open();
    // Switched on after Open, whose seeding has to succeed, and off again before the file is read
    // back and the next task is entered.
    vfs.Fail(FaultVfs::Operation::Write, 0, -1, SQLITE_FULL);
    action.act();
    QApplication::processEvents();
    vfs.Clear();
    EXPECT_EQ(failures_.size(), 1u);
    ASSERT_EQ(dialog_->TaskList().count(), 2);
    ASSERT_EQ(Tasks().Tasks().Size(), 2u);
    Store file(path_);
    ASSERT_EQ(file.Tasks().Size(), 2u);
    // Row, task in memory and task in the file are compared with one another, so a change undone
    // in only one of them is found.
    for (int row = 0; row < 2; ++row) {
      const Task& task = Tasks().Tasks().At(static_cast<std::size_t>(row));
      EXPECT_EQ(Row(row).text().toStdString(), task.text);
      EXPECT_EQ(IsChecked(Row(row)), task.done);
      EXPECT_EQ(task.text, file.Tasks().At(static_cast<std::size_t>(row)).text);
      EXPECT_EQ(task.done, file.Tasks().At(static_cast<std::size_t>(row)).done);
    }
    // The edit and delete actions left this row selected.
    Row(1).setSelected(false);
    EnterTask("Есть место");
    // Still the single failure of the refused action: with room on the disk again, the new task
    // goes in as the third without another report.
    EXPECT_EQ(failures_.size(), 1u) << failures_.back().toStdString();
    EXPECT_EQ(dialog_->TaskList().count(), 3);
    EXPECT_EQ(Store(path_).Tasks().Size(), 3u);
  }
}

// ---- keys: one row per key, device class and state of the window ----

enum class Window { Main, PlaceEditor };
// Where the focus is before the key: a control of the window, or a soft key.
constexpr int LEFT_SOFT_KEY = -100;
// FocusTarget compares with these two before it looks up a control, so they must not equal any
// control id; being negative keeps them apart.
constexpr int RIGHT_SOFT_KEY = -101;

// Each row names one outcome, and the checks shared by all rows also prove that the others did not
// happen: the menu is open just for MenuOpens, a modal comes up just for DeleteAsked, and the
// window is gone just for Cancelled and Exits.
enum class Outcome {
  Stays,              // the window stays open; the focused control holds `textAfter`
  Cancelled,          // the editor ended with Cancel, the main window hid itself
  MenuOpens,          // the right soft key's menu is open
  Exits,              // "Выход"
  QuickEntryFocused,  // the focus went to the quick entry
  DeleteAsked,        // the question came, was answered "Нет", and nothing went
  DoneToggled,        // the left soft key was pressed: the selected task is done
  FocusOnSoftKey,     // the focus moved on to the right soft key
};

// `text` may be set only where the focus is a line edit, as it is written through a cast that is
// not checked. `textAfter` is compared for Stays alone.
struct KeyCase {
  const char* name;
  bool handset;
  Window window;
  int focus;         // control id, or a soft key
  const char* text;  // placed in the focused field first; nullptr: as it is
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  Outcome outcome;
  const char* textAfter = "";
};

// GoogleTest prints a parameter with this operator, so a failing row shows its name and not its
// raw bytes.
std::ostream& operator<<(std::ostream& out, const KeyCase& c) { return out << c.name; }

// The device class changes what Escape means. On a desktop it cancels even with text in the field;
// on a handset Escape and Back take away the last character, "8pm" to "8p", and Back cancels once
// the field is empty. Back on a desktop deletes a character too. Delete in the quick entry leaves
// "Купить" whole, since setText puts the cursor at the end with nothing after it.
const KeyCase KEY_CASES[]{
    {"DesktopEscapeInANameWithTextCancels", false, Window::PlaceEditor, IDC_NAME, "8pm", Qt::Key_Escape,
     {}, Outcome::Cancelled},
    {"DesktopEscapeInAnEmptyNameCancels", false, Window::PlaceEditor, IDC_NAME, "", Qt::Key_Escape, {},
     Outcome::Cancelled},
    {"DesktopEscapeOnASoftKeyCancels", false, Window::PlaceEditor, LEFT_SOFT_KEY, nullptr,
     Qt::Key_Escape, {}, Outcome::Cancelled},
    {"DesktopBackKeyDeletesACharacter", false, Window::PlaceEditor, IDC_NAME, "8pm", Qt::Key_Back, {},
     Outcome::Stays, "8p"},
    {"HandsetEscapeDeletesACharacter", true, Window::PlaceEditor, IDC_NAME, "8pm", Qt::Key_Escape, {},
     Outcome::Stays, "8p"},
    {"HandsetBackDeletesACharacter", true, Window::PlaceEditor, IDC_NAME, "8pm", Qt::Key_Back, {},
     Outcome::Stays, "8p"},
    {"HandsetBackInAnEmptyNameCancels", true, Window::PlaceEditor, IDC_NAME, "", Qt::Key_Back, {},
     Outcome::Cancelled},
    {"HandsetBackOnASoftKeyCancels", true, Window::PlaceEditor, RIGHT_SOFT_KEY, nullptr, Qt::Key_Back,
     {}, Outcome::Cancelled},
    {"DesktopEscapeInTheQuickEntryHidesTheWindow", false, Window::Main, IDC_QUICK_ENTRY, "Купить",
     Qt::Key_Escape, {}, Outcome::Cancelled},
    {"HandsetBackInTheQuickEntryDeletesACharacter", true, Window::Main, IDC_QUICK_ENTRY, "Купить",
     Qt::Key_Back, {}, Outcome::Stays, "Купит"},
    {"DeleteOnTheListAsks", false, Window::Main, IDC_TASK_LIST, nullptr, Qt::Key_Delete, {},
     Outcome::DeleteAsked},
    {"HandsetDeleteOnTheListAsks", true, Window::Main, IDC_TASK_LIST, nullptr, Qt::Key_Delete, {},
     Outcome::DeleteAsked},
    {"DeleteInTheQuickEntryOnlyEditsIt", false, Window::Main, IDC_QUICK_ENTRY, "Купить",
     Qt::Key_Delete, {}, Outcome::Stays, "Купить"},
    {"F10OnTheListOpensTheMenu", false, Window::Main, IDC_TASK_LIST, nullptr, Qt::Key_F10, {},
     Outcome::MenuOpens},
    {"MenuKeyInTheQuickEntryOpensTheMenu", false, Window::Main, IDC_QUICK_ENTRY, "Купить",
     Qt::Key_Menu, {}, Outcome::MenuOpens},
    {"HandsetF10OpensTheMenu", true, Window::Main, IDC_TASK_LIST, nullptr, Qt::Key_F10, {},
     Outcome::MenuOpens},
    {"EnterOnTheMenuSoftKeyOpensTheMenu", false, Window::Main, RIGHT_SOFT_KEY, nullptr,
     Qt::Key_Return, {}, Outcome::MenuOpens},
    {"SpaceOnTheDoneSoftKeyPressesIt", false, Window::Main, LEFT_SOFT_KEY, nullptr, Qt::Key_Space, {},
     Outcome::DoneToggled},
    {"EnterOnTheDoneSoftKeyPressesIt", false, Window::Main, LEFT_SOFT_KEY, nullptr, Qt::Key_Return,
     {}, Outcome::DoneToggled},
    {"EnterOnTheEditorsCancelKeyCancels", false, Window::PlaceEditor, RIGHT_SOFT_KEY, nullptr,
     Qt::Key_Return, {}, Outcome::Cancelled},
    {"TabFromTheLastControlReachesTheSoftKeys", false, Window::Main, ID_NEW_PLACE, nullptr,
     Qt::Key_Tab, {}, Outcome::FocusOnSoftKey},
    {"CtrlQExits", false, Window::Main, IDC_TASK_LIST, nullptr, Qt::Key_Q, Qt::ControlModifier,
     Outcome::Exits},
    {"CtrlQInTheQuickEntryExits", false, Window::Main, IDC_QUICK_ENTRY, "", Qt::Key_Q,
     Qt::ControlModifier, Outcome::Exits},
    {"CtrlNGoesToTheQuickEntry", false, Window::Main, IDC_TASK_LIST, nullptr, Qt::Key_N,
     Qt::ControlModifier, Outcome::QuickEntryFocused},
    {"HandsetCtrlNGoesToTheQuickEntry", true, Window::Main, IDC_TASK_LIST, nullptr, Qt::Key_N,
     Qt::ControlModifier, Outcome::QuickEntryFocused},
};

// Gives an empty string for anything that is not a line edit, which matches the default of
// `textAfter`.
QString FieldText(QWidget* control) {
  auto* edit = qobject_cast<QLineEdit*>(control);
  return edit != nullptr ? edit->text() : QString();
}

class KeyTest : public MainDialogTest, public ::testing::WithParamInterface<KeyCase> {
 protected:
  // The window of the row, shown and active; the main window always exists.
  CSmartphoneDialog& Shown() {
    // Set before Open, since the window is built for the device class it finds.
    isSmartphone = GetParam().handset;
    Open(1);
    dialog_->onExit = [this] { exited_ = true; };
    CSmartphoneDialog* shown = dialog_.get();
    if (GetParam().window == Window::PlaceEditor) {
      // Hidden so that the editor alone can be active, yet kept alive: the checks on the menu and
      // the exit go through the main window in the editor's rows too.
      dialog_->hide();
      editor_ = std::make_unique<CItemEditDlg>(CItemEditDlg::PLACE_MODE);
      // The editor is given its place before Create, with place_ as a blank one to edit.
      editor_->item = &place_;
      shown = editor_.get();
    }
    // For the main window this is a second Create after the one in Open, and it has to succeed
    // again.
    EXPECT_TRUE(shown->Create());
    shown->show();
    shown->activateWindow();
    // Focus and key presses depend on the window being active, which the platform may grant only
    // after a moment.
    EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
    return *shown;
  }

  static QWidget* FocusTarget(CSmartphoneDialog& dialog, int focus) {
    if (focus == LEFT_SOFT_KEY) return &dialog.MenuBar()->LeftKey();
    if (focus == RIGHT_SOFT_KEY) return &dialog.MenuBar()->RightKey();
    return dialog.GetDlgItem(focus);
  }

  std::unique_ptr<CItemEditDlg> editor_;
  Location place_;
  bool exited_ = false;
};

INSTANTIATE_TEST_SUITE_P(Cases, KeyTest, testing::ValuesIn(KEY_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(KeyTest, TheKeyDoesWhatItsUsersExpect) {
  const KeyCase& c = GetParam();
  CSmartphoneDialog& dialog = Shown();
  // Enables the left soft key, so it can take the focus, and gives Delete a task to ask about. In
  // the editor's rows it touches only the hidden main window.
  dialog_->TaskList().item(0)->setSelected(true);
  QWidget* target = FocusTarget(dialog, c.focus);
  ASSERT_NE(target, nullptr);
  target->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(target->hasFocus());
  if (c.text != nullptr) qobject_cast<QLineEdit*>(target)->setText(QString::fromUtf8(c.text));
  // Every window that opens is answered "Нет" or closed, so a wrong key
  // fails the row instead of waiting for a user.
  QStringList modals;
  QString question;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    // The class names are printed when the count is wrong, which tells what kind of window the key
    // opened.
    modals << modal->metaObject()->className();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      question = box->text();
      box->button(QMessageBox::No)->click();
    } else {
      modal->close();
    }
  });
  // The timer keeps firing inside the event loop of a modal window. A key that opens one would
  // otherwise never return from keyClick below.
  answer.start(5);

  QTest::keyClick(target, c.key, c.modifiers);
  QApplication::processEvents();
  answer.stop();
  EXPECT_EQ(modals.size(), c.outcome == Outcome::DeleteAsked ? 1 : 0) << modals.join(',').toStdString();

  QMenu* menu = dialog_->MenuBar()->DropDownMenu();
  EXPECT_EQ(menu->isVisible(), c.outcome == Outcome::MenuOpens);
  // Closed before the checks on focus and text, so an open menu cannot disturb them or stay for
  // the next test.
  menu->hide();
  EXPECT_EQ(exited_, c.outcome == Outcome::Exits);
  EXPECT_EQ(dialog.isVisible(), c.outcome != Outcome::Cancelled && c.outcome != Outcome::Exits);
  switch (c.outcome) {
    case Outcome::Stays:
      EXPECT_EQ(FieldText(target).toStdString(), c.textAfter);
      // A result of 0 means that no ending was recorded: the key edited the field and did not also
      // close the window.
      EXPECT_EQ(dialog.result(), 0);
      break;
    case Outcome::Cancelled:
      // The main window has no editor, and its Cancelled rows are settled by the shared check that
      // it is no longer visible.
      if (editor_) {
        EXPECT_EQ(editor_->result(), IDCANCEL);
      }
      break;
    case Outcome::MenuOpens:
      if (c.focus == IDC_QUICK_ENTRY) {
        // Compared with `text`, not `textAfter`: opening the menu takes the focus from the field,
        // which must neither add the task nor drop what was typed.
        EXPECT_EQ(FieldText(target).toStdString(), c.text) << "a menu over the field keeps its text";
      }
      break;
    case Outcome::QuickEntryFocused:
      EXPECT_TRUE(dialog_->QuickEntry().hasFocus());
      break;
    case Outcome::DeleteAsked:
      EXPECT_EQ(question, "Удалить задачу «Задача 0»?");
      EXPECT_EQ(dialog_->TaskList().count(), 1);
      EXPECT_EQ(dialog_->GetStore().Tasks().Size(), 1u);
      break;
    case Outcome::DoneToggled:
      EXPECT_TRUE(dialog_->GetStore().Tasks().At(0).done);
      break;
    case Outcome::FocusOnSoftKey:
      // Checks that the focus is on a child of the bar, whichever key that is; it fails as well if
      // no widget has the focus.
      EXPECT_TRUE(dialog_->MenuBar()->isAncestorOf(QApplication::focusWidget()));
      break;
    // Exits ends here, as the shared checks above already cover the exit callback and the closed
    // window.
    default:
      break;
  }
  EXPECT_FALSE(QApplication::activeModalWidget());
}

}  // namespace
}  // namespace tovrik
