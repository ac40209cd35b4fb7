#include "platform/location/port_map.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/location/settings_file.h"

namespace tovrik {
namespace {

class SettingsFileTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("tovrik-settings-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_ / "Quorl");
    file_ = dir_ / "Quorl" / "Tovrik.conf";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void Write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }

  std::filesystem::path dir_;
  std::filesystem::path file_;
};

TEST_F(SettingsFileTest, ReadsOnlyTheNamedSection) {
  Write("[General]\nCom=COM3\n"
        "; a comment\n"
        "[Ports]\r\n"
        "COM3 = /dev/ttyACM0\r\n"
        "# another comment\n"
        "COM4=\"/tmp/with \\\"quote\\\" and \\\\\"\n"
        "not a pair\n"
        "[Other]\nCOM5=/dev/null\n");
  const auto values = ReadSettingsSection(file_, "Ports");
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values.at("COM3"), "/dev/ttyACM0");
  EXPECT_EQ(values.at("COM4"), "/tmp/with \"quote\" and \\");
  EXPECT_TRUE(ReadSettingsSection(file_, "Missing").empty());
  EXPECT_TRUE(ReadSettingsSection(dir_ / "none.conf", "Ports").empty());
}

// Sets an environment variable for one scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (previous_) setenv(name_, previous_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

TEST_F(SettingsFileTest, PathFollowsXdgConfigHome) {
  ScopedEnvironment home("HOME", "/home/someone");
  {
    ScopedEnvironment config("XDG_CONFIG_HOME", dir_.c_str());
    EXPECT_EQ(SettingsFilePath(), file_);
  }
  ScopedEnvironment relative("XDG_CONFIG_HOME", "relative/ignored");
  EXPECT_EQ(SettingsFilePath(), "/home/someone/.config/Quorl/Tovrik.conf");
}

class PortMapTest : public SettingsFileTest {};

TEST_F(PortMapTest, DefaultsAndOverrides) {
  Write("[Ports]\nCOM3=/dev/ttyACM0\nCOM1=/dev/rfcomm0\nCOM2=\n");
  const PortMap ports = PortMap::FromFile(file_);
  struct Case {
    const char* name;
    std::optional<std::string> path;
  };
  for (const Case& c : {Case{"COM0:", "/dev/ttyUSB0"}, Case{"COM9", "/dev/ttyUSB9"},
                        Case{"COM3:", "/dev/ttyACM0"}, Case{"COM1:", "/dev/rfcomm0"},
                        Case{"COM2:", "/dev/ttyUSB2"},  // an empty override keeps the default
                        Case{"COM10:", std::nullopt}, Case{"com3:", std::nullopt},
                        Case{"GPD0:", std::nullopt}, Case{"", std::nullopt},
                        Case{"COMx:", std::nullopt}}) {
    EXPECT_EQ(ports.DevicePath(c.name), c.path) << c.name;
  }
}

}  // namespace
}  // namespace tovrik
