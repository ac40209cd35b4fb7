#include "platform/location/settings_file.h"

#include <gtest/gtest.h>

namespace tovrik {
namespace {

constexpr const char* HAND_WRITTEN =
    "; my receivers\n"
    "[General]\n"
    "# the car\n"
    "Com=COM1\n"
    "Units=0\n"
    "\n"
    "[Ports]\n"
    "COM1=/dev/serial/by-id/usb-a,b\n"
    "COM2 = \"/dev/rfcomm0\"  ; bluetooth\n";

TEST(WithSettings, ChangesOnlyTheLinesOfTheKeys) {
  struct Case {
    const char* what;
    std::string before;
    SettingValues values;
    std::string after;
  };
  const Case cases[] = {
      {"the same values", HAND_WRITTEN, {{"Com", "COM1"}, {"Units", "0"}}, HAND_WRITTEN},
      {"new values",
       HAND_WRITTEN,
       {{"Com", "COM3"}, {"Units", "2"}},
       "; my receivers\n[General]\n# the car\nCom=COM3\nUnits=2\n\n[Ports]\n"
       "COM1=/dev/serial/by-id/usb-a,b\nCOM2 = \"/dev/rfcomm0\"  ; bluetooth\n"},
      {"a key that was missing goes after the section's last line",
       "[General]\nCom=COM1\n\n[Ports]\nCOM1=/dev/ttyUSB0\n",
       {{"Units", "1"}},
       "[General]\nCom=COM1\nUnits=1\n\n[Ports]\nCOM1=/dev/ttyUSB0\n"},
      {"a missing section goes first",
       "[Ports]\nCOM1=/dev/ttyUSB0",
       {{"Com", "COM1"}},
       "[General]\nCom=COM1\n\n[Ports]\nCOM1=/dev/ttyUSB0"},
      {"a last line without its line end",
       "[General]\nCom=COM1",
       {{"Units", "1"}},
       "[General]\nCom=COM1\nUnits=1\n"},
      {"an empty file", "", {{"Com", "GPD0"}}, "[General]\nCom=GPD0\n"},
      {"a key of the same name in another section stays",
       "[Ports]\nCom=x\n[General]\nCom=COM1\n",
       {{"Com", "COM2"}},
       "[Ports]\nCom=x\n[General]\nCom=COM2\n"},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(WithSettings(each.before, "General", each.values), each.after) << each.what;
  }
}

TEST(SettingText, QuotesWhatAReaderWouldTakeApart) {
  const std::pair<std::string, std::string> cases[] = {
      {"COM3", "COM3"},
      {"a,b", "\"a,b\""},
      {"x;y", "\"x;y\""},
      {" lead", "\" lead\""},
      {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
      {"", ""},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(SettingText(value), text) << value;
}

}  // namespace
}  // namespace tovrik
