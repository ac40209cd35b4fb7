#include "app/reminder_app.h"

#include <QComboBox>
#include <QSettings>
#include <gtest/gtest.h>

#include "app/application_settings.h"
#include "app/main_dialog.h"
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
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
      std::string path = folder_.File(variable);
      std::filesystem::create_directory(path);
      std::filesystem::permissions(path, std::filesystem::perms::owner_all);
      setenv(variable, path.c_str(), 1);
    }
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    testing_support::TestApplication();
    ReminderApp::Options options;
    options.storePath = folder_.File("gpsstore");
    options.startWorker = false;
    app_ = std::make_unique<ReminderApp>(options);
    ASSERT_TRUE(app_->InitInstance());
  }

  // Answers the settings dialog: picks `port` and `units`, then ends with `result`.
  void AnswerSettings(const QString& port, int units, int result) {
    AnswerNextModal([=](QWidget& modal) {
      auto& settings = dynamic_cast<CSettingsDlg&>(modal);
      settings.portBox->setCurrentText(port);
      settings.unitsBox->setCurrentIndex(units);
      settings.SendCommand(result);
    });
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

// The notifier registers its class on start-up; that is no setting of the user's.
TEST_F(ReminderAppTest, StartingWritesNoSettingsFile) {
  EXPECT_FALSE(std::filesystem::exists(SettingsFilePath()));
}

TEST_F(ReminderAppTest, ASecondStartShowsTheFirstWindowAndEnds) {
  app_->Main().hide();
  ReminderApp::Options options;
  options.storePath = folder_.File("gpsstore");
  options.startWorker = false;
  ReminderApp second(options);
  EXPECT_FALSE(second.InitInstance());
  QApplication::processEvents();
  for (int i = 0; i < 20 && !app_->Main().isVisible(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_TRUE(app_->Main().isVisible());
}

}  // namespace
}  // namespace tovrik
