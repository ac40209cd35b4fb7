#include "app/main_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/app/test_application.h"

#include "tests/app/modal_answer.h"
#include "tests/support/fake_notification_shell.h"
#include "tests/support/fake_registry.h"
#include "tests/support/fault_vfs.h"
#include "tests/support/scratch_folder.h"
#include "ui/device_class.h"
#include "ui/item_edit_dlg.h"
#include "ui/list_view.h"
#include "ui/select_dlg.h"
#include "ui/soft_key_bar.h"
#include "ui/task_edit.h"
#include "ui/tasks_list_ctrl.h"

namespace tovrik {
namespace {

using testing_support::AnswerNextModal;
using testing_support::FaultVfs;
using testing_support::ScratchFolder;

constexpr double HOME_LATITUDE = 55.7558;
constexpr double HOME_LONGITUDE = 37.6173;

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
  void SetUp() override {
    testing_support::TestApplication();
    isSmartphone = false;
  }
  void TearDown() override { isSmartphone = false; }

  void Open(int taskCount = 2) {
    {
      Store seed(path_);
      AddPlace(seed, "Дом", HOME_LATITUDE);
      AddPlace(seed, "Работа", HOME_LATITUDE + 0.018);
      for (int i = 0; i < taskCount; ++i) {
        Task task;
        task.text = "Задача " + std::to_string(i);
        task.locationKeys.Insert(seed.Locations().At(0).key);
        ASSERT_TRUE(seed.Tasks().Insert(task));
      }
    }
    dialog_ = std::make_unique<MainDialog>(path_, shell_, registry_);
    dialog_->reportStoreFailure = [this](const QString& text) { failures_.push_back(text); };
    ASSERT_TRUE(dialog_->Create());
    dialog_->show();
    QApplication::setActiveWindow(dialog_.get());
  }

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
    AnswerNextModal([](QWidget& modal) {
      auto& select = dynamic_cast<CSelectDlg&>(modal);
      SetChecked(*select.placeList->item(0), true);
      select.SendCommand(IDOK);
    });
    QApplication::setActiveWindow(dialog_.get());  // back from any editor
    dialog_->QuickEntry().setFocus();
    QApplication::processEvents();
    dialog_->QuickEntry().setText(QString::fromUtf8(text));
    dialog_->TaskList().setFocus();
    QApplication::processEvents();
  }

  Store& Tasks() { return dialog_->GetStore(); }
  QListWidgetItem& Row(int row) { return *dialog_->TaskList().item(row); }
  const Bubble* TheBubble() const {
    return shell_.Find(ReminderNotifier::CLASS_ID, ReminderNotifier::NOTIFICATION_ID);
  }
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

  ScratchFolder folder_;
  std::string path_ = folder_.File("gpsstore");
  FakeNotificationShell shell_;
  FakeRegistry registry_;
  std::unique_ptr<MainDialog> dialog_;
  std::vector<QString> failures_;
};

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
  dialog_->TaskList().setFocus();
  QApplication::processEvents();
  EXPECT_EQ(asked, c.answer != 0);
  // A cancelled choice keeps the task still to be made in the field.
  EXPECT_EQ(entry.DisplayedText(), c.answer == IDCANCEL ? QString::fromUtf8(c.typed) : entry.hint);

  bool added = c.answer == IDOK;
  ASSERT_EQ(Tasks().Tasks().Size(), added ? 3u : 2u);
  ASSERT_EQ(dialog_->TaskList().count(), added ? 3 : 2);
  if (!added) return;
  const Task& task = Tasks().Tasks().At(2);
  EXPECT_EQ(task.text, c.typed);
  EXPECT_EQ(task.range, 100);
  EXPECT_EQ(task.speedLimit, 50.0);
  EXPECT_FALSE(task.done);
  EXPECT_EQ(task.locationKeys.size(), c.ticked.size());
  for (int row : c.ticked) EXPECT_TRUE(task.locationKeys.Contains(Tasks().Locations().At(row).key));
  EXPECT_EQ(Row(2).text(), QString::fromUtf8(c.typed));
  EXPECT_FALSE(IsChecked(Row(2)));
  Store reopened(path_);
  ASSERT_EQ(reopened.Tasks().Size(), 3u);
  EXPECT_EQ(reopened.Tasks().At(2).text, c.typed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuickEntryTest,
    ::testing::Values(QuickEntryCase{"EmptyLine", "", {}, 0},
                      QuickEntryCase{"TwoPlaces", "Купить хлеб", {0, 1}, IDOK},
                      QuickEntryCase{"Cancelled", "Купить молоко", {0}, IDCANCEL}),
    [](const auto& info) { return std::string(info.param.name); });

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

TEST_F(MainDialogTest, DeletesEverySelectedTaskFromListBubbleAndFile) {
  Open(4);
  Fix(FixAt(HOME_LATITUDE, HOME_LONGITUDE));
  ASSERT_EQ(RowsInBubble(), 4);
  for (int row : {0, 1, 3}) Row(row).setSelected(true);
  dialog_->SendCommand(ID_DELETE_TASK);
  ASSERT_EQ(dialog_->TaskList().count(), 1);
  EXPECT_EQ(Row(0).text(), "Задача 2");
  ASSERT_EQ(Tasks().Tasks().Size(), 1u);
  EXPECT_EQ(Tasks().Tasks().At(0).text, "Задача 2");
  EXPECT_EQ(RowsInBubble(), 1);
  Store reopened(path_);
  ASSERT_EQ(reopened.Tasks().Size(), 1u);
  EXPECT_EQ(reopened.Tasks().At(0).text, "Задача 2");
}

TEST_F(MainDialogTest, StatusLineFollowsTheReceiver) {
  Open();
  const QColor amber(212, 185, 0), green(0, 160, 0), grey(160, 160, 160), red(255, 0, 0);
  const QString position = "55.7558° N 37.6173° E";
  auto status = [this](int code) {
    dialog_->OnGpsStatus(code);
    QApplication::processEvents();
  };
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
  status(GPS_STATUS_SEARCHING);
  expect(position, green);
  dialog_->OnStatusTimer();
  expect(position + "\n5 секунд назад", grey);
  for (int code = GPS_STATUS_DRIVER_ERROR; code <= GPS_STATUS_WORKER_FAILED; ++code) {
    SCOPED_TRACE(code);
    status(code);
    expect("GPS недоступен", red);
  }
  status(42);
  expect("", red);
  Fix(FixAt(HOME_LATITUDE, HOME_LONGITUDE));
  expect(position, green);  // a new fix is fresh again
}

// Counts what other threads post to an object, each a wake-up of its thread.
class PostedCalls : public QObject {
 public:
  explicit PostedCalls(QObject& watched) { watched.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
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
    Fix(FixAt(HOME_LATITUDE, HOME_LONGITUDE));
    after = editor.Item<QLineEdit>(IDC_POSITION)->text();
    editor.Item<QLineEdit>(IDC_NAME)->setText("Парк");
    editor.SendCommand(IDOK);
  });
  dialog_->SendCommand(ID_NEW_PLACE);
  EXPECT_EQ(before, "");
  EXPECT_EQ(after, "55.7558°, 37.6173°");
  Store reopened(path_);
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
  EXPECT_TRUE(dialog_->NewPlaceAt({55.7558, 37.6173}, "Булочная"));
  EXPECT_EQ(name, "Булочная");
  EXPECT_EQ(position, "55.7558°, 37.6173°");
  Store reopened(path_);
  ASSERT_EQ(reopened.Locations().Size(), 3u);
  EXPECT_EQ(reopened.Locations().At(2).name, "Булочная");
}

TEST_F(MainDialogTest, NewPlaceTakesTheLastFix) {
  Open();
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
    AnswerNextModal([&](QWidget& pickerWindow) {
      auto& picker = dynamic_cast<CSelectDlg&>(pickerWindow);
      for (int row = 0; row < picker.placeList->count(); ++row) {
        if (IsChecked(*picker.placeList->item(row))) ticked << picker.placeList->item(row)->text();
      }
      SetChecked(*picker.placeList->item(0), false);
      SetChecked(*picker.placeList->item(1), true);
      picker.SendCommand(IDOK);
    });
    editor.Item<QPushButton>(ID_CHOOSE_PLACES)->click();
    namesAfter = editor.Item<QLineEdit>(IDC_POSITION)->text();
    editor.SendCommand(IDOK);
  });
  dialog_->TaskList().setFocus();
  QTest::keyClick(&dialog_->TaskList(), Qt::Key_Return);

  EXPECT_EQ(namesBefore, "Дом");
  EXPECT_EQ(ticked, QStringList{"Дом"});
  EXPECT_EQ(namesAfter, "Работа");
  const std::uint32_t work = Tasks().Locations().At(1).key;
  EXPECT_EQ(Tasks().Tasks().At(0).locationKeys, KeySet{work});
  EXPECT_EQ(Tasks().Tasks().At(0).reminderLink.Id(), 0);
  EXPECT_NE(Tasks().Tasks().At(1).reminderLink.Id(), 0) << "the other task keeps its reminder";
  EXPECT_EQ(RowsInBubble(), 1);
  EXPECT_EQ(Store(path_).Tasks().At(0).locationKeys, KeySet{work});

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
    AnswerNextModal([&](QWidget& box) {
      question = dynamic_cast<QMessageBox&>(box).text();
      dynamic_cast<QMessageBox&>(box).done(QMessageBox::Yes);
    });
    places.SendCommand(ID_DELETE_PLACE);
    places.SendCommand(IDOK);
  });
  dialog_->SendCommand(ID_ALL_PLACES);

  EXPECT_EQ(question, "Удалить место «Дом»?\nЕго используют задачи: 2.");
  for (int row : {0, 1}) {
    EXPECT_FALSE(Row(row).icon().isNull()) << row;
    EXPECT_EQ(Row(row).toolTip(), "Задача не привязана ни к одному месту и не напомнит. Откройте её, чтобы выбрать места.");
  }
  EXPECT_TRUE(Row(2).icon().isNull());
  EXPECT_TRUE(Row(2).toolTip().isEmpty());
  EXPECT_EQ(RowsInBubble(), 0);
  EXPECT_EQ(Tasks().Tasks().At(0).reminderLink.Id(), 0);
}

TEST_F(MainDialogTest, OkCancelBackAndCloseOnlyHideTheWindow) {
  Open();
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
  for (int x = row.left(); x < row.right() && checkBox.isNull(); ++x) {
    if (IsOnCheckBox(list, Row(0), QPoint(x, row.center().y()))) checkBox = QPoint(x + 2, row.center().y());
  }
  ASSERT_FALSE(checkBox.isNull());
  edited = false;
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, checkBox);
  QApplication::processEvents();
  EXPECT_TRUE(Tasks().Tasks().At(0).done);
  EXPECT_FALSE(edited) << "a tick opens no editor";
  EXPECT_FALSE(QApplication::activeModalWidget());
}

TEST_F(MainDialogTest, ChangesThatMissTheFileAreReported) {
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
  EXPECT_TRUE(failures_.front().startsWith("The change could not be saved: "));
  EXPECT_GT(failures_.front().size(), QString("The change could not be saved: ").size())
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
    last.key = 4294967295u;
    ASSERT_TRUE(seed.Tasks().Insert(last));
  }
  Open(0);
  EnterTask("Не влезет");
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_TRUE(failures_.front().contains("Не влезет")) << failures_.front().toStdString();
  EXPECT_TRUE(failures_.front().contains("no key is left")) << failures_.front().toStdString();
  EXPECT_EQ(Tasks().Tasks().Size(), 1u);
  ASSERT_EQ(dialog_->TaskList().count(), 1);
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
  InsertListItem(dialog_->TaskList(), 1, "Лишняя", 1);
  SetChecked(Row(1), true);
  Row(1).setSelected(true);
  bool edited = false;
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
  dialog_->SendCommand(ID_DELETE_TASK);
  EXPECT_EQ(Tasks().Tasks().Size(), 1u);
  EXPECT_FALSE(Tasks().Tasks().At(0).done);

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
         dialog_->SendCommand(ID_DELETE_TASK);
       }},
  };
  FaultVfs& vfs = FaultVfs::Install();
  for (const auto& action : ACTIONS) {
    SCOPED_TRACE(action.what);
    dialog_.reset();
    failures_.clear();
    std::filesystem::remove(path_);
    Open();
    vfs.Fail(FaultVfs::Operation::Write, 0, -1, SQLITE_FULL);
    action.act();
    QApplication::processEvents();
    vfs.Clear();
    EXPECT_EQ(failures_.size(), 1u);
    ASSERT_EQ(dialog_->TaskList().count(), 2);
    ASSERT_EQ(Tasks().Tasks().Size(), 2u);
    Store file(path_);
    ASSERT_EQ(file.Tasks().Size(), 2u);
    for (int row = 0; row < 2; ++row) {
      const Task& task = Tasks().Tasks().At(static_cast<std::size_t>(row));
      EXPECT_EQ(Row(row).text().toStdString(), task.text);
      EXPECT_EQ(IsChecked(Row(row)), task.done);
      EXPECT_EQ(task.text, file.Tasks().At(static_cast<std::size_t>(row)).text);
      EXPECT_EQ(task.done, file.Tasks().At(static_cast<std::size_t>(row)).done);
    }
    Row(1).setSelected(false);
    EnterTask("Есть место");
    EXPECT_EQ(failures_.size(), 1u) << failures_.back().toStdString();
    EXPECT_EQ(dialog_->TaskList().count(), 3);
    EXPECT_EQ(Store(path_).Tasks().Size(), 3u);
  }
}

}  // namespace
}  // namespace tovrik
