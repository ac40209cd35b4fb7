#include "platform/time/alarm_state_file.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

// Stands in for the C library's write in this test program: when armed, the next
// call fails with EINTR before writing anything, as when a signal arrives first.
namespace {
std::atomic<bool> interruptNextWrite{false};
}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  if (interruptNextWrite.exchange(false)) {
    errno = EINTR;
    return -1;
  }
  return syscall(SYS_write, fd, data, size);
}

namespace tovrik {
namespace {

using std::chrono::milliseconds;
using std::chrono::system_clock;

class AlarmStateFileTest : public ::testing::Test {
 protected:
  std::filesystem::path Path(const std::string& name) const { return folder_.File(name); }

  testing_support::ScratchFolder folder_;
};

TEST_F(AlarmStateFileTest, SavedTableLoadsBackInAnOwnerOnlyFile) {
  const AlarmStateFile file(Path("state") / "tovrik" / "wakeup-alarms");
  EXPECT_EQ(file.Load(), std::vector<WakeupAlarm>{}) << "no file yet: an empty table";
  const std::vector<WakeupAlarm> table = {
      {1, "\\\\.\\Notifications\\NamedEvents\\GPSTasksWakeup",
       system_clock::time_point(milliseconds(1774745999900))},
      {7, "Задача с пробелами", system_clock::time_point(milliseconds(-5))},
  };
  ASSERT_TRUE(file.Save(table));
  EXPECT_EQ(file.Load(), table);
  struct stat info {};
  ASSERT_EQ(stat(file.Path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(file.Path().parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_TRUE(file.Save({}));
  EXPECT_EQ(file.Load(), std::vector<WakeupAlarm>{});
}

TEST_F(AlarmStateFileTest, LinesThatDoNotParseAreSkipped) {
  const AlarmStateFile file(Path("wakeup-alarms"));
  std::ofstream(file.Path()) << "garbage\n"
                             << "0\t1000\thandle zero\n"
                             << "x\t1000\tbad handle\n"
                             << "3\t10x0\tbad time\n"
                             << "4\t2000\n"
                             << "6\t9223372036854775807\tdue past what a time point holds\n"
                             << "7\t-9223372036855\tdue before it\n"
                             << "5\t3000\tgood\ttab kept\n";
  const auto loaded = file.Load();
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->size(), 1u);
  EXPECT_EQ((*loaded)[0].handle, 5u);
  EXPECT_EQ((*loaded)[0].application, "good\ttab kept");
}

TEST_F(AlarmStateFileTest, InterruptedWriteIsRetried) {
  const AlarmStateFile file(Path("wakeup-alarms"));
  const std::vector<WakeupAlarm> table = {{2, "app", system_clock::time_point(milliseconds(9))}};
  interruptNextWrite = true;
  ASSERT_TRUE(file.Save(table));
  EXPECT_FALSE(interruptNextWrite) << "the save wrote through the interrupted call";
  EXPECT_EQ(file.Load(), table);
}

TEST_F(AlarmStateFileTest, UnreadableOrUnwritablePathFails) {
  std::filesystem::create_directory(Path("a-folder"));
  const AlarmStateFile aFolder(Path("a-folder"));
  EXPECT_FALSE(aFolder.Load());
  EXPECT_FALSE(aFolder.Save({}));
  std::ofstream(Path("plain-file")) << "x";
  const AlarmStateFile belowAFile(Path("plain-file") / "wakeup-alarms");
  EXPECT_FALSE(belowAFile.Save({}));
}

TEST(AlarmStateFileNames, StorableApplicationHasNoSeparators) {
  EXPECT_TRUE(IsStorableApplication("\\\\.\\Notifications\\NamedEvents\\GPSFixEvent"));
  EXPECT_TRUE(IsStorableApplication(""));
  for (const std::string& bad :
       {std::string("a\tb"), std::string("a\nb"), std::string("a\rb"), std::string("a\0b", 3)}) {
    EXPECT_FALSE(IsStorableApplication(bad)) << bad;
  }
}

struct LocationCase {
  const char* stateHome;
  const char* home;
  const char* runtimeDir;
  const char* expected;  // nullptr: none
};

class DefaultAlarmStateFileTest : public ::testing::TestWithParam<LocationCase> {
 protected:
  void SetUp() override {
    for (const char* name : VARIABLES) {
      const char* value = getenv(name);
      saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(VARIABLES); ++i) Put(VARIABLES[i], saved_[i]);
  }
  static void Put(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  static std::optional<std::string> Maybe(const char* value) {
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static constexpr const char* VARIABLES[] = {"XDG_STATE_HOME", "HOME", "XDG_RUNTIME_DIR"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_P(DefaultAlarmStateFileTest, PrefersStateHomeThenHomeThenRuntimeDir) {
  const LocationCase& c = GetParam();
  Put("XDG_STATE_HOME", Maybe(c.stateHome));
  Put("HOME", Maybe(c.home));
  Put("XDG_RUNTIME_DIR", Maybe(c.runtimeDir));
  const auto path = DefaultAlarmStateFile();
  if (c.expected) {
    ASSERT_TRUE(path);
    EXPECT_EQ(path->string(), c.expected);
  } else {
    EXPECT_FALSE(path);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultAlarmStateFileTest,
    ::testing::Values(
        LocationCase{"/s", "/h", "/r", "/s/tovrik/wakeup-alarms"},
        LocationCase{"", "/h", "/r", "/h/.local/state/tovrik/wakeup-alarms"},
        LocationCase{nullptr, nullptr, "/r", "/r/tovrik/wakeup-alarms"},
        LocationCase{nullptr, nullptr, nullptr, nullptr}));

}  // namespace
}  // namespace tovrik
