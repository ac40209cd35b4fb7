// Starting at login: the XDG Autostart entry as the desktop reads it, the
// setting that writes and removes it, and inside a Flatpak sandbox the
// Background portal, played by a stand-in on a private bus.

#include "app/start_at_login.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <optional>

#include "app/application_settings.h"
#include "app/autostart_entry.h"
#include "app/background_portal.h"
#include "app/desktop_notification_shell.h"
#include "tests/app/notification_bus_fixture.h"
#include "tests/app/portal_test_server.h"
#include "tests/support/scratch_folder.h"

namespace tovrik {
namespace {

using testing_support::PortalAnswer;
using testing_support::ReadWholeFile;
using testing_support::ScratchFolder;
using testing_support::WriteWholeFile;

// Written out here rather than taken from the program, so an entry saved under another name fails
// the tests that look for it by path.
constexpr const char* ENTRY_NAME = "org.quorl.Tovrik.desktop";

// What desktop-file-validate says of `path`; nothing when it is not installed.
std::optional<QString> ValidatorComplaint(const QString& path) {
  // findExecutable gives an empty string when the tool is not on PATH, and the caller then skips
  // the check instead of failing on machines without it.
  const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
  if (validator.isEmpty()) return std::nullopt;
  QProcess run;
  // Must be set before start(); complaints on either stream then end up in readAll().
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(validator, {path});
  run.waitForFinished();
  const QString said = QString::fromUtf8(run.readAll());
  // Warnings given with a zero exit are returned too, so the test fails on them as it does on
  // errors.
  return run.exitCode() == 0 && said.isEmpty() ? QString() : said;
}

// One command as a plain argument list, and how it must look once quoted for the Exec line.
struct ExecCase {
  const char* name;
  QStringList command;
  const char* exec;  // the Exec line's value as the file holds it
};

// Quoting applies to single arguments: "/opt/my apps/tovrik" gets quotes, --background beside it
// does not. A percent sign is doubled without quotes, since a lone % starts a field code in Exec.
// In the last case the one backslash before e becomes two by the quoting rule and four by the
// file's own escaping, while the dollar sign becomes \$ and then \\$.
const ExecCase EXEC_CASES[]{
    {"Installed", {"tovrik", "--background"}, "tovrik --background"},
    {"FolderWithASpace", {"/opt/my apps/tovrik", "--background"},
     R"("/opt/my apps/tovrik" --background)"},
    {"PercentSign", {"/srv/100%/tovrik", "--background"}, "/srv/100%%/tovrik --background"},
    {"Apostrophe", {"/home/o'neil/tovrik"}, R"("/home/o'neil/tovrik")"},
    // Inside quotes " ` $ \ take a backslash, and the file doubles each backslash.
    {"QuoteDollarBacktickBackslash", {R"(/tmp/a"b$c`d\e/tovrik)"},
     R"("/tmp/a\\"b\\$c\\`d\\\\e/tovrik")"},
};

class AutostartEntryTest : public testing::TestWithParam<ExecCase> {};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Commands, AutostartEntryTest, testing::ValuesIn(EXEC_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(AutostartEntryTest, TheEntryRunsTheCommandAndValidates) {
  ScratchFolder folder;
  AutostartEntry entry(QString::fromStdString(folder.File(ENTRY_NAME)), GetParam().command);
  ASSERT_TRUE(entry.Write()) << entry.Problem().toStdString();
  const std::string text = ReadWholeFile(folder.File(ENTRY_NAME));
  // The whole text is compared, so a key added, dropped or moved in the entry has to be changed
  // here as well.
  EXPECT_EQ(text,
            std::string("[Desktop Entry]\nType=Application\nName=Tovrik\nExec=") + GetParam().exec +
                "\nIcon=org.quorl.Tovrik\nX-GNOME-Autostart-enabled=true\n");
  // An empty complaint is a pass; no value means the validator is not installed, and the text
  // comparison above stands alone.
  if (std::optional<QString> complaint = ValidatorComplaint(entry.Path())) {
    EXPECT_EQ(complaint->toStdString(), "") << text;
  }
}

// An installed Tovrik is found on the session's PATH; the test program is
// not the build tree's tovrik, so it counts as installed.
TEST(AutostartCommand, IsTheInstalledProgramInTheBackground) {
  EXPECT_EQ(AutostartCommand(), (QStringList{"tovrik", "--background"}));
}

// The user's configuration folder, a private bus with a notification server,
// and the setting over them, outside a sandbox unless the test makes one.
class StartAtLoginTest
    : public testing_support::NotificationBusFixture<DesktopNotificationShell> {
 protected:
  // The variable has to point into the scratch folder before a setting is made, or the tests would
  // work on the real configuration of whoever runs them.
  void SetUp() override {
    folder_.PointAt("XDG_CONFIG_HOME");
    StartServer(testing_support::NotificationTestServer::PLAIN);
  }

  // Relies on PointAt naming the folder inside the scratch folder after the variable.
  std::string EntryPath() const { return folder_.File("XDG_CONFIG_HOME/autostart/") + ENTRY_NAME; }

  // The setting as the next start of the program has it.
  std::unique_ptr<StartAtLogin> Start() {
    // The path is handed over in either case; whether a file exists there decides if the setting
    // sees a sandbox. That lets one Start() serve both kinds of test.
    StartAtLogin::Options options;
    options.flatpakInfo = QString::fromStdString(folder_.File("flatpak-info"));
    // Each call makes a fresh object, while the entry and the stored choice stay on disk between
    // calls. The callback holds `this`, so a setting must not outlive the fixture.
    return std::make_unique<StartAtLogin>(
        client, [this](const QString& text) { told_.push_back(text.toStdString()); },
        std::move(options));
  }

  // The tests call this before Start(), so that the setting finds the file from the beginning.
  void EnterSandbox() { WriteWholeFile(folder_.File("flatpak-info"), "[Application]\n"); }

  // Builds the expected text with the program's own class and writes nothing. A wrong text would
  // therefore match itself; the literal checks of the Exec line and of the whole entry guard
  // against that.
  std::string OurEntry() const {
    return AutostartEntry(QString::fromStdString(EntryPath()), AutostartCommand()).Text().toStdString();
  }

  // directory_iterator promises no order, so the comparison suits a single name, as used here;
  // several would have to be sorted first. It throws when the folder does not exist.
  bool AutostartFolderHoldsOnly(const std::vector<std::string>& names) const {
    std::vector<std::string> found;
    for (const auto& file : std::filesystem::directory_iterator(folder_.File("XDG_CONFIG_HOME/autostart"))) {
      found.push_back(file.path().filename().string());
    }
    return found == names;
  }

  ScratchFolder folder_;
  // What the user was told, oldest first; the tests check both the count and the text.
  std::vector<std::string> told_;
};

TEST_F(StartAtLoginTest, TurningItOnWritesTheEntryAndOffRemovesIt) {
  auto setting = Start();
  EXPECT_FALSE(setting->IsOn()) << "off on a desktop until chosen";

  setting->Choose(true);
  EXPECT_TRUE(setting->IsOn());
  // ReadStartAtLogin() gives an optional, so this tells a stored "on" from no choice made yet.
  EXPECT_EQ(ReadStartAtLogin(), true);
  EXPECT_EQ(ReadWholeFile(EntryPath()), OurEntry());
  EXPECT_NE(OurEntry().find("\nExec=tovrik --background\n"), std::string::npos);
  EXPECT_TRUE(AutostartFolderHoldsOnly({ENTRY_NAME})) << "no temporary file left beside it";

  setting->Choose(false);
  EXPECT_FALSE(setting->IsOn());
  // Turning it off stores false instead of forgetting the choice; a handset's first start depends
  // on that difference.
  EXPECT_EQ(ReadStartAtLogin(), false);
  EXPECT_FALSE(std::filesystem::exists(EntryPath()));
  EXPECT_TRUE(told_.empty());
}

// Changed with another tool (a delay, a desktop it is only for): the user's.
TEST_F(StartAtLoginTest, AnEntryEditedByHandStaysUntilTheUserTurnsItOnAgain) {
  auto setting = Start();
  setting->Choose(true);
  // One more line is enough to make the file differ from the text Tovrik would write, which marks
  // it as edited.
  const std::string edited = OurEntry() + "X-GNOME-Autostart-Delay=30\n";
  WriteWholeFile(EntryPath(), edited);

  setting->Choose(false);
  EXPECT_EQ(ReadWholeFile(EntryPath()), edited) << "removed or rewritten";
  // The setting counts as off although the entry is still there, which is why the message has to
  // name the file.
  EXPECT_FALSE(setting->IsOn());
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_NE(told_[0].find("изменён вручную"), std::string::npos) << told_[0];
  EXPECT_NE(told_[0].find(EntryPath()), std::string::npos) << told_[0];

  // An explicit choice to turn it on replaces the edited entry, so the added delay is gone
  // afterwards.
  setting->Choose(true);
  EXPECT_EQ(ReadWholeFile(EntryPath()), OurEntry()) << "the user turned it on again";
}

TEST_F(StartAtLoginTest, AnEntryThatCannotBeWrittenLeavesTheSettingOffAndSaysWhy) {
  // A plain file where the folder belongs makes the write fail even for root, whom permission bits
  // would not stop.
  WriteWholeFile(folder_.File("XDG_CONFIG_HOME/autostart"), "a file, not a folder");
  auto setting = Start();
  setting->Choose(true);
  EXPECT_FALSE(setting->IsOn());
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_NE(told_[0].find("Не удалось записать файл автозапуска " + EntryPath()), std::string::npos)
      << told_[0];
}

// A phone reminds only while Tovrik runs, so its first start turns the setting
// on and says so; later starts, and a user who turned it off, are left alone.
TEST_F(StartAtLoginTest, AHandsetsFirstStartTurnsItOnAndSaysSoOnce) {
  // The temporary setting dies at the end of this statement, so outside a sandbox the entry and
  // the choice must be written before the call returns.
  Start()->TurnOnAtFirstStart();
  EXPECT_EQ(ReadWholeFile(EntryPath()), OurEntry());
  EXPECT_EQ(ReadStartAtLogin(), true);
  // The notification travels over the bus, so it is waited for, unlike the file and the stored
  // choice.
  ASSERT_TRUE(WaitFor([&] { return server->NotifyCalls().size() == 1; }));
  EXPECT_EQ(server->NotifyCalls().front().summary, "Tovrik будет запускаться при входе");
  EXPECT_TRUE(server->NotifyCalls().front().actions.isEmpty());

  Start()->TurnOnAtFirstStart();
  // A stored false counts as a choice just as true does, so the start after it must not write the
  // entry again.
  auto setting = Start();
  setting->Choose(false);
  Start()->TurnOnAtFirstStart();
  EXPECT_FALSE(std::filesystem::exists(EntryPath())) << "turned on against the user's choice";
  // Gives a wrongly sent second notification time to arrive; counting at once could miss it.
  QTest::qWait(200);
  EXPECT_EQ(server->NotifyCalls().size(), 1u) << "said more than once";
}

TEST_F(StartAtLoginTest, AHandsetsFirstStartKeepsAnEntryEditedByHand) {
  // Nothing has written an entry yet, so the autostart folder has to be made by hand.
  std::filesystem::create_directories(std::filesystem::path(EntryPath()).parent_path());
  // Runs the right command but lacks the Icon and X-GNOME-Autostart-enabled lines, so it differs
  // from Tovrik's own text.
  const std::string own = "[Desktop Entry]\nType=Application\nName=Tovrik\nExec=tovrik --background\n";
  WriteWholeFile(EntryPath(), own);
  Start()->TurnOnAtFirstStart();
  EXPECT_EQ(ReadWholeFile(EntryPath()), own);
  // The setting is recorded as on although the file was left as it was, unlike an explicit
  // Choose(true), which rewrites it.
  EXPECT_EQ(ReadStartAtLogin(), true);
}

// --- inside a Flatpak sandbox ---

struct PortalCase {
  const char* name;
  PortalAnswer answer;
  // Whether the setting must end up on; when false, the user must also have been told.
  bool turnedOn;
};

// The first number is the portal's response: 0 for success, 1 for cancelled by the user, 2 for
// ended otherwise. The second value is whether autostart was granted. Both are needed: {0, false,
// true} succeeds but allows running in the background only, so the setting stays off.
const PortalCase PORTAL_CASES[]{
    {"Granted", {0, true, true}, true},
    {"GrantedByAPortalThatNamesItsOwnRequest", {0, true, false}, true},
    {"CancelledByTheUser", {1, false, true}, false},
    {"BackgroundWithoutAutostart", {0, false, true}, false},
    {"Failed", {2, false, true}, false},
};

// The base is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class PortalTest : public StartAtLoginTest, public testing::WithParamInterface<PortalCase> {
 protected:
  void SetUp() override {
    StartAtLoginTest::SetUp();
    EnterSandbox();
    ASSERT_TRUE(portal_.IsRunning());
    // Without this wait a request could go out before the portal owns its name and fail as if
    // there were no portal.
    ASSERT_TRUE(bus.WaitForName(BackgroundPortal::SERVICE, true));
  }

  // The base class holds the bus, so the bus exists before this member is made and outlives it.
  testing_support::PortalTestServer portal_{bus.Address()};
};

INSTANTIATE_TEST_SUITE_P(Answers, PortalTest, testing::ValuesIn(PORTAL_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PortalTest, TheSettingFollowsThePortalsAnswer) {
  portal_.AnswerWith(GetParam().answer);
  auto setting = Start();
  setting->Choose(true);
  // Choose() only sends the request here; the setting may change once the answer has arrived
  // through the event loop.
  EXPECT_FALSE(setting->IsOn()) << "on before the portal answered";

  // Waits for the stored choice rather than IsOn(), because after a refusal IsOn() is false both
  // before and after the answer.
  ASSERT_TRUE(WaitFor([&] { return ReadStartAtLogin().has_value(); })) << "no answer taken";
  EXPECT_EQ(setting->IsOn(), GetParam().turnedOn);
  // A message appears exactly when the portal did not grant autostart.
  EXPECT_EQ(told_.empty(), GetParam().turnedOn);
  if (!GetParam().turnedOn) {
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_EQ(told_[0], "Система не разрешила запускать Tovrik при входе.");
  }
  EXPECT_FALSE(std::filesystem::exists(folder_.File("XDG_CONFIG_HOME/autostart")))
      << "the sandbox's own folder is no autostart";

  const auto requests = portal_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const QVariantMap& options = requests[0].options;
  // An empty string tells the portal that the request has no parent window.
  EXPECT_EQ(requests[0].parentWindow, "");
  EXPECT_EQ(options.value("autostart"), QVariant(true));
  EXPECT_EQ(options.value("commandline").toStringList(), (QStringList{"tovrik", "--background"}));
  EXPECT_EQ(options.value("reason").toString(), "Tovrik напоминает о задачах, только пока он запущен.");
  EXPECT_FALSE(options.value("handle_token").toString().isEmpty());
}

using SandboxTest = PortalTest;

// The alias gives these tests a suite of their own, so they run once instead of once for each
// portal case, and GetParam() must not be called in them. The portal is given no answer here and
// grants by default.
TEST_F(SandboxTest, TurningItOffAsksThePortalToo) {
  auto setting = Start();
  setting->Choose(true);
  // The first answer has to be in before the second choice, or the two requests would overlap.
  ASSERT_TRUE(WaitFor([&] { return setting->IsOn(); }));
  setting->Choose(false);
  ASSERT_TRUE(WaitFor([&] { return !setting->IsOn(); }));
  const auto requests = portal_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].options.value("autostart"), QVariant(false));
  // The token goes into the request's object path, so a repeated one could mix up the answers of
  // two requests.
  EXPECT_NE(requests[0].options.value("handle_token"), requests[1].options.value("handle_token"));
  EXPECT_TRUE(told_.empty());
}

TEST_F(SandboxTest, AHandsetsFirstStartAsksThePortalAndSaysSoWhenGranted) {
  auto setting = Start();
  setting->TurnOnAtFirstStart();
  // The notification follows the grant, so once it is there the stored choice can be checked
  // without another wait.
  ASSERT_TRUE(WaitFor([&] { return server->NotifyCalls().size() == 1; }));
  EXPECT_EQ(ReadStartAtLogin(), true);
  EXPECT_EQ(portal_.Requests().size(), 1u);
}

// A desktop without the portal, or a sandbox without the bus: the setting
// stays off, and the user hears why.
TEST_F(StartAtLoginTest, InASandboxWithoutAPortalTheSettingStaysOff) {
  EnterSandbox();
  auto setting = Start();
  setting->Choose(true);
  // No process owns the portal's name on this bus, so the request fails; the user gets the same
  // text as for a refusal.
  ASSERT_TRUE(WaitFor([&] { return !told_.empty(); }));
  EXPECT_EQ(told_[0], "Система не разрешила запускать Tovrik при входе.");
  EXPECT_FALSE(setting->IsOn());
}

}  // namespace
}  // namespace tovrik
