/*
 * Runs the inactivity rule over a table of fake power states, one test per row. An idle,
 * unattended or user-idle flag makes the device inactive even with the backlight at D0. Without
 * such a flag the backlight decides: D1 still counts as active, D2 and beyond do not.
 */
#include "gps/device_activity.h"

#include <gtest/gtest.h>

#include "tests/support/fake_power_state.h"

namespace tovrik {
namespace {

struct ActivityCase {
  const char* name;
  std::optional<std::uint32_t> flags;  // none: the state cannot be read
  DevicePower backlight;
  bool inactive;
};

class IsDeviceInactiveTest : public ::testing::TestWithParam<ActivityCase> {};

TEST_P(IsDeviceInactiveTest, FollowsFlagsThenBacklight) {
  FakePowerState power;
  // An empty optional makes the flags unreadable, so a row can tell a failed read from flags that
  // read as 0.
  power.flagsReadable = GetParam().flags.has_value();
  power.flags = GetParam().flags.value_or(0);
  power.backlight = GetParam().backlight;
  EXPECT_EQ(IsDeviceInactive(power), GetParam().inactive);
}

// The row's name becomes the test's suffix, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, IsDeviceInactiveTest,
    ::testing::Values(
        ActivityCase{"Active", 0, DevicePower::D0, false},
        ActivityCase{"DimmedButOn", 0, DevicePower::D1, false},
        ActivityCase{"BacklightD2", 0, DevicePower::D2, true},
        ActivityCase{"BacklightD3", 0, DevicePower::D3, true},
        ActivityCase{"BacklightOff", 0, DevicePower::D4, true},
        ActivityCase{"Idle", POWER_STATE_IDLE, DevicePower::D0, true},
        ActivityCase{"Unattended", POWER_STATE_UNATTENDED, DevicePower::D0, true},
        ActivityCase{"UserIdle", POWER_STATE_USERIDLE, DevicePower::D0, true},
        // Bits outside the mask (on, suspended, ...) do not count.
        ActivityCase{"OtherFlags", 0x00010000 | 0x00200000 | 0x00800000, DevicePower::D0, false},
        ActivityCase{"UnreadableFlags", std::nullopt, DevicePower::D0, false},
        ActivityCase{"UnreadableFlagsBacklightOff", std::nullopt, DevicePower::D4, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrik
