#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/child_process.h"

namespace tovrik {
namespace {

using namespace std::chrono_literals;
using testing_support::ChildProcess;

class TovrikReplay : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("tovrik-replay-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    if (device_ >= 0) close(device_);
    std::filesystem::remove_all(dir_);
  }

  std::string Capture(const std::vector<std::string>& lines) {
    const auto file = dir_ / "capture.nmea";
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
    return file.string();
  }

  std::string Start(std::vector<std::string> args) {
    args.insert(args.begin(), TOVRIK_REPLAY_PATH);
    replay_.emplace(args);
    const std::optional<std::string> path = replay_->ReadLine(5s);
    if (!path) return {};
    OpenDevice(*path);
    return *path;
  }

  void OpenDevice(const std::string& path) {
    device_ = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  }

  void CloseDevice() {
    tcflush(device_, TCIOFLUSH);
    close(device_);
    device_ = -1;
  }

  // One line from the device, CR LF included; empty after 3 s of silence.
  std::string ReadDeviceLine() {
    std::string line;
    while (!line.ends_with("\r\n")) {
      pollfd ready{device_, POLLIN, 0};
      char byte;
      if (poll(&ready, 1, 3000) != 1 || read(device_, &byte, 1) != 1) return {};
      line += byte;
    }
    return line;
  }

  std::filesystem::path dir_;
  std::optional<ChildProcess> replay_;
  int device_ = -1;
};

TEST_F(TovrikReplay, WritesWholeLinesPacedByRmcTimes) {
  const std::vector<std::string> capture = {
      "$GPRMC,120000.00,V,,,,,,,161226,,,N*00",
      "$GPRMC,120000.60,A,5545.1200,N,03736.6000,E,019.4,045.0,161226,,,A*00",
      "$GPGGA,120000.60,5545.1200,N,03736.6000,E,1,08,0.9,151.0,M,14.0,M,,*00",
      "$GPRMC,120000.90,A,5545.1238,N,03736.6068,E,019.4,045.0,161226,,,A*00",
  };
  const std::string path = Start({Capture(capture)});
  ASSERT_TRUE(path.starts_with("/dev/pts/")) << path;
  ASSERT_GE(device_, 0);
  const auto start = std::chrono::steady_clock::now();
  // The first line may go out before the device is open and is then dropped.
  std::string line = ReadDeviceLine();
  if (line == capture[0] + "\r\n") line = ReadDeviceLine();
  EXPECT_EQ(line, capture[1] + "\r\n");
  EXPECT_EQ(ReadDeviceLine(), capture[2] + "\r\n");
  EXPECT_EQ(ReadDeviceLine(), capture[3] + "\r\n");
  // The last RMC follows the one before it by their difference in time.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms);
}

TEST_F(TovrikReplay, LoopsAtAFixedRateAndDropsLinesWhileClosed) {
  constexpr int LINES = 100;
  std::vector<std::string> capture;
  for (int i = 0; i < LINES; ++i) capture.push_back("$GPTXT,01,01,02,line " + std::to_string(i));
  const std::string path = Start({"--rate", "200", "--loop", Capture(capture)});
  ASSERT_GE(device_, 0);
  auto index = [](const std::string& line) {
    return line.starts_with("$GPTXT") ? std::stoi(line.substr(line.rfind(' ') + 1)) : -1;
  };
  int last = index(ReadDeviceLine());
  ASSERT_GE(last, 0);
  for (int i = 0; i < LINES + 10; ++i) {  // past the end of the capture: it starts again
    const int next = index(ReadDeviceLine());
    ASSERT_EQ(next, (last + 1) % LINES);
    last = next;
  }
  CloseDevice();
  usleep(100000);  // about 20 lines that no one reads
  OpenDevice(path);
  const int next = index(ReadDeviceLine());
  ASSERT_GE(next, 0) << "the first line after reopening is whole";
  EXPECT_GE((next - last + LINES) % LINES, 5) << "lines went on while the device was closed";
}

// Without RMC times to follow, a looped capture waits a second before it
// starts again instead of writing as fast as the device takes it.
TEST_F(TovrikReplay, LoopWithoutRmcTimesStartsAgainEachSecond) {
  const std::vector<std::string> capture = {"$GPTXT,01,01,02,a", "$GPGSV,1,1,00*79"};
  ASSERT_FALSE(Start({"--loop", Capture(capture)}).empty());
  ASSERT_GE(device_, 0);
  const auto end = std::chrono::steady_clock::now() + 1500ms;
  int lines = 0;
  for (auto now = std::chrono::steady_clock::now(); now < end;
       now = std::chrono::steady_clock::now()) {
    pollfd ready{device_, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
    char byte;
    if (poll(&ready, 1, static_cast<int>(left.count()) + 1) == 1 && read(device_, &byte, 1) == 1) {
      lines += byte == '\n';
    }
  }
  EXPECT_GE(lines, 2) << "the pass after one second";
  EXPECT_LE(lines, 6) << "at most the passes at 0, 1 and 2 s";
}

TEST_F(TovrikReplay, StopsOnSigtermAndRemovesItsLink) {
  const auto link = dir_ / "gps";
  const std::string path = Start({"--link", link.string(), Capture({"$GPTXT,01,01,02,x"})});
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(std::filesystem::read_symlink(link).string(), path);
  const int status = replay_->Stop(SIGTERM);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_FALSE(std::filesystem::is_symlink(link));
}

TEST_F(TovrikReplay, RejectsBadUsage) {
  const std::string missing = (dir_ / "missing.nmea").string();
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"--rate", "0", missing}, {"--bogus", missing}, {missing}}) {
    std::vector<std::string> argv = {TOVRIK_REPLAY_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess replay(argv);
    const int status = replay.Stop(0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << testing::PrintToString(args);
  }
}

}  // namespace
}  // namespace tovrik
