#include "platform/power/linux_power_state.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/child_process.h"
#include "tests/platform/power/logind_test_server.h"
#include "tests/support/recording_log_sink.h"
#include "tests/support/scratch_folder.h"

namespace tovrik {
namespace {

using std::chrono::seconds;
using testing_support::ChildProcess;
using testing_support::LogindTestServer;

using testing_support::ScratchFolder;

void AddBacklight(const std::filesystem::path& sysfs, const std::string& device,
                  const std::string& blPower) {
  const auto folder = sysfs / "class" / "backlight" / device;
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "bl_power") << blPower;
}

struct BacklightCase {
  const char* name;
  std::vector<std::string> devices;  // bl_power of each device
  DevicePower expected;
};

class BacklightPowerTest : public ::testing::TestWithParam<BacklightCase> {};

TEST_P(BacklightPowerTest, MostPoweredDisplayCountsAndUnknownIsOn) {
  ScratchFolder sysfs;
  const auto& devices = GetParam().devices;
  for (std::size_t i = 0; i < devices.size(); ++i) {
    AddBacklight(sysfs.File("sys"), "panel" + std::to_string(i), devices[i]);
  }
  LinuxPowerState power("unix:path=/nonexistent/bus", sysfs.File("sys"));
  EXPECT_EQ(power.BacklightPower(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sysfs, BacklightPowerTest,
    ::testing::Values(BacklightCase{"NoDevice", {}, DevicePower::D0},
                      BacklightCase{"On", {"0\n"}, DevicePower::D0},
                      BacklightCase{"Dimmed", {"2\n"}, DevicePower::D2},
                      BacklightCase{"Off", {"4\n"}, DevicePower::D4},
                      BacklightCase{"OneOfTwoOn", {"4\n", "0\n"}, DevicePower::D0},
                      BacklightCase{"Unreadable", {"x"}, DevicePower::D0},
                      BacklightCase{"OutOfRangeIgnored", {"7", "3"}, DevicePower::D3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinuxPowerStateTest, WithoutABusNothingFails) {
  ScratchFolder sysfs;
  LinuxPowerState power("unix:path=/nonexistent/bus", sysfs.File("sys"));
  EXPECT_FALSE(power.SystemFlags());
  EXPECT_FALSE(power.RequestUnattendedMode().IsHeld());
  EXPECT_EQ(power.BacklightPower(), DevicePower::D0);
}

// A private bus started by the test, with or without a logind of our own on it.
class LinuxPowerStateBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    address_ = daemon_.ReadLine(std::chrono::milliseconds(5000)).value_or("");
    ASSERT_FALSE(address_.empty()) << "dbus-daemon did not start";
  }

  ChildProcess daemon_{{"dbus-daemon", "--session", "--nofork", "--print-address=1"}};
  std::string address_;
  ScratchFolder sysfs_;
};

TEST_F(LinuxPowerStateBusTest, NoLogindOnTheBusMeansNoFlagsAndNoLock) {
  LinuxPowerState power(address_, sysfs_.File("sys"));
  EXPECT_FALSE(power.SystemFlags());
  EXPECT_FALSE(power.RequestUnattendedMode().IsHeld());
}

TEST_F(LinuxPowerStateBusTest, UserIdleFollowsIdleHint) {
  LogindTestServer logind(address_);
  ASSERT_TRUE(logind.IsRunning());
  LinuxPowerState power(address_, sysfs_.File("sys"));
  EXPECT_EQ(power.SystemFlags(), 0u);
  logind.SetIdleHint(true);
  EXPECT_EQ(power.SystemFlags(), POWER_STATE_USERIDLE);
  logind.SetIdleHint(false);
  EXPECT_EQ(power.SystemFlags(), 0u);
}

TEST_F(LinuxPowerStateBusTest, UnattendedModeHoldsASleepLockUntilReleased) {
  LogindTestServer logind(address_);
  ASSERT_TRUE(logind.IsRunning());
  LinuxPowerState power(address_, sysfs_.File("sys"));
  testing_support::RecordingLogSink log;
  {
    UnattendedMode mode = power.RequestUnattendedMode();
    EXPECT_TRUE(mode.IsHeld());
    const auto arguments = logind.InhibitArguments();
    ASSERT_EQ(arguments.size(), 4u);
    EXPECT_EQ(arguments[0], "sleep");
    EXPECT_EQ(arguments[1], "Tovrik");
    EXPECT_EQ(arguments[3], "block");
    UnattendedMode moved = std::move(mode);
    EXPECT_FALSE(mode.IsHeld());
    EXPECT_FALSE(logind.AllLocksReleased(std::chrono::milliseconds(50)));
  }
  EXPECT_TRUE(logind.AllLocksReleased(seconds(5)));
  EXPECT_EQ(log.Find(LogLevel::Debug, LOG_POWER),
            (std::vector<std::string>{"sleep inhibitor taken", "sleep inhibitor released"}));
}

}  // namespace
}  // namespace tovrik
