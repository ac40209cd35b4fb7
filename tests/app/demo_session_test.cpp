#include "app/demo_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <QSettings>

#include "platform/location/port_map.h"
#include "store/store.h"
#include "store/store_path.h"
#include "tests/support/scratch_folder.h"

namespace tovrik {
namespace {

namespace fs = std::filesystem;
using testing_support::ScratchFolder;
using testing_support::WriteWholeFile;

// Runs each test with TMPDIR and the sandboxed variables pointing at a scratch
// folder of its own, so a sandbox left behind shows and the user's files stay
// out of reach.
class DemoSessionTest : public testing::Test {
 protected:
  void SetUp() override {
    temp_ = folder_.File("tmp");
    fs::create_directory(temp_);
    setenv("TMPDIR", temp_.c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
      setenv(name, folder_.File(name).c_str(), 1);
    }
    unsetenv(STORE_PATH_VARIABLE);
    setenv("LANGUAGE", "en", 1);  // the texts below are the English ones
  }
  // The next test's scratch folder is made before its SetUp runs.
  void TearDown() override {
    if (originalTemp_) {
      setenv("TMPDIR", originalTemp_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

  bool TempIsEmpty() const { return fs::is_empty(temp_); }

  static std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? "(unset)" : value;
  }

  std::optional<std::string> originalTemp_ =
      std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt;
  ScratchFolder folder_;
  fs::path temp_;
};

// Lines from the device until one is an RMC sentence; empty after 5 s of silence.
std::string ReadRmcSentence(int device) {
  std::string line;
  while (true) {
    pollfd ready{device, POLLIN, 0};
    char byte;
    if (poll(&ready, 1, 5000) != 1 || read(device, &byte, 1) != 1) return {};
    line += byte;
    if (!line.ends_with("\r\n")) continue;
    if (line.size() > 6 && line.compare(3, 3, "RMC") == 0) return line;
    line.clear();
  }
}

bool ProcessIsGone(pid_t pid) {
  return waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD && kill(pid, 0) != 0;
}

TEST_F(DemoSessionTest, PlaysTheDriveIntoALinkedTerminalInsideAPrivateSandbox) {
  fs::path sandbox;
  pid_t replay = -1;
  {
    DemoSession session;
    sandbox = session.Folder();
    replay = session.ReplayProcess();
    EXPECT_EQ(sandbox.parent_path(), temp_);
    EXPECT_EQ(fs::status(sandbox).permissions() & fs::perms::all, fs::perms::owner_all);
    ASSERT_TRUE(fs::is_symlink(session.LinkPath()));

    const int device = open(session.LinkPath().c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(device, 0) << std::strerror(errno);
    EXPECT_TRUE(ReadRmcSentence(device).starts_with("$GPRMC,"));
    EXPECT_TRUE(ReadRmcSentence(device).starts_with("$GPRMC,"));
    close(device);
  }
  EXPECT_FALSE(fs::exists(sandbox));
  EXPECT_TRUE(ProcessIsGone(replay));
  EXPECT_TRUE(TempIsEmpty());
}

// What the application reads at start: the port, its device and the store,
// each through the code that reads it.
TEST_F(DemoSessionTest, PointsTheSettingsThePortAndTheStoreIntoTheSandbox) {
  const std::string userConfig = Variable("XDG_CONFIG_HOME");
  {
    DemoSession session;
    const fs::path sandbox = session.Folder();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
      EXPECT_TRUE(Variable(name).starts_with(sandbox.string() + "/")) << name;
    }
    EXPECT_EQ(tovrik::StorePath("", ""), session.StorePath().string());
    // QSettings learns its folder once per process; this test is the first to ask.
    EXPECT_EQ(QSettings("Quorl", "Tovrik").value("Com").toString().toStdString(), DEMO_PORT);
    EXPECT_EQ(PortMap::FromSettings().DevicePath(DEMO_PORT), session.LinkPath().string());

    Store store(session.StorePath().string());
    EXPECT_TRUE(store.IsOpen()) << store.Problem();
    EXPECT_GT(store.Tasks().Size(), 0u);
  }
  EXPECT_EQ(Variable("XDG_CONFIG_HOME"), userConfig);
  EXPECT_EQ(Variable(STORE_PATH_VARIABLE), "(unset)");
  EXPECT_FALSE(fs::exists(userConfig));
}

struct BrokenReplay {
  const char* name;
  const char* script;  // the program's text; nullptr: no program at all
  fs::perms mode;
  const char* message;
};

const BrokenReplay BROKEN_REPLAYS[] = {
    {"missing", nullptr, fs::perms::none, "cannot run"},
    {"not executable", "#!/bin/sh\nexit 0\n", fs::perms::owner_read, "cannot run"},
    {"ends at once", "#!/bin/sh\nexit 3\n", fs::perms::owner_all, "ended at once (exit status 3)"},
};

TEST_F(DemoSessionTest, AReplayThatDoesNotRunFailsAndLeavesNothingBehind) {
  const DemoFiles found = FindDemoFiles();
  for (const BrokenReplay& broken : BROKEN_REPLAYS) {
    SCOPED_TRACE(broken.name);
    const fs::path program = folder_.File(std::string("replay-") + broken.name);
    if (broken.script != nullptr) {
      WriteWholeFile(program.string(), broken.script);
      fs::permissions(program, broken.mode);
    }
    try {
      DemoSession session(DemoFiles{program, found.capture});
      ADD_FAILURE() << "the session started";
    } catch (const DemoError& error) {
      EXPECT_NE(std::string(error.what()).find(broken.message), std::string::npos)
          << error.what();
    }
    EXPECT_TRUE(TempIsEmpty());
    EXPECT_EQ(Variable(STORE_PATH_VARIABLE), "(unset)");
  }
}

// Said before the application's translator exists, yet in the user's language,
// as one sentence.
TEST_F(DemoSessionTest, AFailureIsToldInTheUsersLanguage) {
  const fs::path program = folder_.File("replay-ends-at-once");
  WriteWholeFile(program.string(), "#!/bin/sh\nexit 3\n");
  fs::permissions(program, fs::perms::owner_all);
  setenv("LANGUAGE", "ru", 1);
  try {
    DemoSession session(DemoFiles{program, FindDemoFiles().capture});
    ADD_FAILURE() << "the session started";
  } catch (const DemoError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Демонстрация не запускается: " + program.string() + " сразу завершился (код выхода 3)");
  }
}

TEST_F(DemoSessionTest, AFolderWithoutTheReplaySaysWhatIsMissingAndWhere) {
  const std::string empty = folder_.File("tools");
  fs::create_directory(empty);
  try {
    DemoSession session(empty);
    ADD_FAILURE() << "the session started";
  } catch (const DemoError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(REPLAY_PROGRAM_NAME), std::string::npos) << message;
    EXPECT_NE(message.find(empty), std::string::npos) << message;
  }
  EXPECT_TRUE(TempIsEmpty());
}

}  // namespace
}  // namespace tovrik
