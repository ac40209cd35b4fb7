#include "app/reminder_app.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScreen>
#include <QSettings>
#include <gtest/gtest.h>

#include "app/application_settings.h"
#include "app/main_dialog.h"
#include "ui/list_view.h"
#include "ui/tasks_list_ctrl.h"
#include "platform/location/settings_file.h"
#include "tests/app/modal_answer.h"
#include "tests/app/test_application.h"
#include "tests/support/scratch_folder.h"
#include "ui/settings_dlg.h"

namespace tovrik {
namespace {

using testing_support::AnswerNextModal;
using testing_support::ScratchFolder;

// The application on a store and a settings folder of the test's own, without
// the worker thread: the test hears what the worker would be told.
class ReminderAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) folder_.PointAt(variable);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    testing_support::TestApplication();
    Start();
  }

  ReminderApp::Options TestOptions() const {
    ReminderApp::Options options;
    options.storePath = folder_.File("gpsstore");
    options.startWorker = false;
    return options;
  }

  void Start(const ReminderApp::Options& options) {
    app_.reset();
    app_ = std::make_unique<ReminderApp>(options);
    ASSERT_TRUE(app_->InitInstance());
  }
  void Start() { Start(TestOptions()); }

  // Answers the settings dialog: picks `port` and `units`, then ends with `result`.
  void AnswerSettings(const QString& port, int units, int result) {
    AnswerNextModal([=](QWidget& modal) {
      auto& settings = dynamic_cast<CSettingsDlg&>(modal);
      settings.portBox->setCurrentText(port);
      settings.unitsBox->setCurrentIndex(units);
      settings.SendCommand(result);
    });
  }

  // Answers the settings dialog with its check box "Запускать при входе" set to `on`.
  void AnswerStartAtLogin(bool on) {
    AnswerNextModal([=](QWidget& modal) {
      auto& settings = dynamic_cast<CSettingsDlg&>(modal);
      settings.startAtLoginBox->setChecked(on);
      settings.SendCommand(IDOK);
    });
  }

  std::string AutostartEntryPath() const {
    return folder_.File("XDG_CONFIG_HOME/autostart/org.quorl.Tovrik.desktop");
  }

  // Lets a second start of the same store ask this one to show its window.
  void StartAgain() {
    ReminderApp second(TestOptions());
    EXPECT_FALSE(second.InitInstance());
    for (int i = 0; i < 20 && !app_->Main().isVisible(); ++i) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
  }

  ScratchFolder folder_;
  std::unique_ptr<ReminderApp> app_;
};

TEST_F(ReminderAppTest, SettingsOkStoresThemAndMovesTheWorkerToTheNewPort) {
  app_->Main().OnGpsStatus(GPS_STATUS_PORT_ERROR);
  QApplication::processEvents();
  ASSERT_EQ(app_->Main().StatusText(), "GPS недоступен");

  AnswerSettings("COM3", 2, IDOK);
  app_->Main().SendCommand(ID_SETTINGS);
  QApplication::processEvents();
  EXPECT_EQ(ReadPortSetting(""), "COM3");
  EXPECT_EQ(ReadUnitsSetting(), 2);
  EXPECT_EQ(app_->Main().StatusText(), "Старт GPS") << "the worker reported the new port";
  auto general = ReadSettingsSection(SettingsFilePath(), "General");
  EXPECT_EQ(SettingsFilePath(), folder_.File("XDG_CONFIG_HOME/Quorl/Tovrik.conf"));
  EXPECT_EQ(general["Com"], "COM3") << "in [General] of the file whose [Ports] the engine reads";
}

TEST_F(ReminderAppTest, SettingsCancelChangesNothing) {
  app_->Main().OnGpsStatus(GPS_STATUS_PORT_ERROR);
  QApplication::processEvents();
  AnswerSettings("COM5", 1, IDCANCEL);
  app_->Main().SendCommand(ID_SETTINGS);
  QApplication::processEvents();
  EXPECT_EQ(ReadPortSetting("none"), "none");
  EXPECT_EQ(app_->Main().StatusText(), "GPS недоступен");
}

TEST_F(ReminderAppTest, TheSystemGpsIsStoredAsGpd0) {
  AnswerSettings("Системные настройки", 0, IDOK);
  app_->Main().SendCommand(ID_SETTINGS);
  EXPECT_EQ(ReadPortSetting(""), "GPD0");
}

// The user writes [Ports] by hand: comments, and device paths a settings
// framework would take apart at a comma. Only the two changed lines may differ.
TEST_F(ReminderAppTest, ASettingsChangeRewritesOnlyItsOwnLines) {
  const std::string before =
      "; receivers of the car\n[General]\nCom=COM1\nUnits=0\n\n[Ports]\n"
      "# the USB one\nCOM1=/dev/serial/by-id/usb-a,b\nCOM2 = /dev/rfcomm0 ; bluetooth\n";
  std::filesystem::create_directories(SettingsFilePath().parent_path());
  testing_support::WriteWholeFile(SettingsFilePath(), before);

  AnswerSettings("COM1", 0, IDOK);
  app_->Main().SendCommand(ID_SETTINGS);
  EXPECT_EQ(testing_support::ReadWholeFile(SettingsFilePath()), before) << "nothing changed";

  AnswerSettings("COM3", 2, IDOK);
  app_->Main().SendCommand(ID_SETTINGS);
  std::string after = before;
  after.replace(after.find("Com=COM1"), 8, "Com=COM3");
  after.replace(after.find("Units=0"), 7, "Units=2");
  EXPECT_EQ(testing_support::ReadWholeFile(SettingsFilePath()), after);
}

// The notifier registers its class on start-up, and a window left where it
// opened is closed: neither is a setting of the user's.
TEST_F(ReminderAppTest, StartingAndClosingWritesNoSettingsFile) {
  EXPECT_FALSE(std::filesystem::exists(SettingsFilePath()));
  app_->Main().SendCommand(IDCANCEL);
  EXPECT_FALSE(app_->Main().isVisible());
  EXPECT_FALSE(std::filesystem::exists(SettingsFilePath()));
}

// The template's size held six rows of tasks on a desktop: too few to work with.
TEST_F(ReminderAppTest, TheDesktopWindowOpensWithRoomForEightRows) {
  CTasksListCtrl& list = app_->Main().TaskList();
  InsertListItem(list, 0, "Купить хлеб", 0);
  const int row = list.sizeHintForRow(0);
  ASSERT_GT(row, 0);
  EXPECT_GE(list.viewport()->height(), MainDialog::DESKTOP_START_ROWS * row);
  EXPECT_LT(list.viewport()->height(), (MainDialog::DESKTOP_START_ROWS + 2) * row) << "not much more";
}

// Moved and resized, closed, started again: it is back where the user left it,
// and the user's comments in the file are still there.
TEST_F(ReminderAppTest, TheWindowOpensWhereTheUserLeftIt) {
  std::filesystem::create_directories(SettingsFilePath().parent_path());
  testing_support::WriteWholeFile(SettingsFilePath(), "; my receiver\n[General]\nCom=COM1\n");
  const QRect place(120, 90, 520, 430);
  app_->Main().setGeometry(place);
  app_->Main().SendCommand(IDCANCEL);
  EXPECT_EQ(ReadWindowPlace(), place);
  const std::string kept = testing_support::ReadWholeFile(SettingsFilePath());
  EXPECT_NE(kept.find("; my receiver\n[General]\nCom=COM1\n"), std::string::npos) << kept;

  Start();
  EXPECT_EQ(app_->Main().geometry(), place);
  app_->Main().SendCommand(IDCANCEL);
  EXPECT_EQ(testing_support::ReadWholeFile(SettingsFilePath()), kept) << "unchanged, not rewritten";
}

// A place on a screen that is gone (a monitor unplugged) keeps only its size.
TEST_F(ReminderAppTest, AWindowLeftOffTheScreensKeepsItsSize) {
  ASSERT_TRUE(WriteWindowPlace(QRect(20000, 15000, 500, 410)));
  Start();
  EXPECT_EQ(app_->Main().size(), QSize(500, 410));
  EXPECT_TRUE(app_->Main().screen()->availableGeometry().intersects(app_->Main().geometry()));
}

TEST_F(ReminderAppTest, ASecondStartShowsTheFirstWindowAndEnds) {
  app_->Main().hide();
  StartAgain();
  EXPECT_TRUE(app_->Main().isVisible());
}

// As at login: everything runs but the window, which a later start brings.
TEST_F(ReminderAppTest, ABackgroundStartShowsNoWindowUntilStartedAgain) {
  ReminderApp::Options background = TestOptions();
  background.background = true;
  Start(background);
  QApplication::processEvents();
  EXPECT_FALSE(app_->Main().isVisible());
  EXPECT_TRUE(app_->Main().GetStore().IsOpen());

  StartAgain();
  EXPECT_TRUE(app_->Main().isVisible());
  app_->Main().SendCommand(IDCANCEL);
  EXPECT_FALSE(std::filesystem::exists(SettingsFilePath())) << "a window left alone is no setting";
}

TEST_F(ReminderAppTest, TheSettingsTurnStartingAtLoginOnAndOff) {
  AnswerStartAtLogin(true);
  app_->Main().SendCommand(ID_SETTINGS);
  EXPECT_EQ(ReadStartAtLogin(), true);
  const std::string entry = testing_support::ReadWholeFile(AutostartEntryPath());
  EXPECT_NE(entry.find("\nExec=tovrik --background\n"), std::string::npos) << entry;

  AnswerNextModal([](QWidget& modal) {
    auto& settings = dynamic_cast<CSettingsDlg&>(modal);
    EXPECT_TRUE(settings.startAtLoginBox->isChecked()) << "the dialog shows the setting";
    settings.startAtLoginBox->setChecked(false);
    settings.SendCommand(IDOK);
  });
  app_->Main().SendCommand(ID_SETTINGS);
  EXPECT_EQ(ReadStartAtLogin(), false);
  EXPECT_FALSE(std::filesystem::exists(AutostartEntryPath()));
}

// A desktop starts at login only when the user chooses; a handset's first
// start chooses, unless it is the demo's, whose settings are thrown away.
TEST_F(ReminderAppTest, OnlyAHandsetsFirstStartTurnsStartingAtLoginOn) {
  EXPECT_FALSE(std::filesystem::exists(AutostartEntryPath())) << "on a desktop";
  setenv("TOVRIK_PLATFORM_TYPE", "Smartphone", 1);
  ReminderApp::Options demo = TestOptions();
  demo.firstStartChoices = false;
  Start(demo);
  EXPECT_FALSE(std::filesystem::exists(AutostartEntryPath())) << "in the demo";
  Start();
  unsetenv("TOVRIK_PLATFORM_TYPE");
  EXPECT_TRUE(std::filesystem::exists(AutostartEntryPath()));
  EXPECT_EQ(ReadStartAtLogin(), true);
}

}  // namespace
}  // namespace tovrik
