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
#include <set>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace tovrik {
namespace {

using namespace std::chrono_literals;
using testing_support::ChildProcess;

class TovrikReplay : public testing::Test {
 protected:
  void SetUp() override {
    setenv("LANGUAGE", "en", 1);  // the texts below are the English ones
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

// A stop that is already waiting when the replay starts (its signals blocked by
// whoever started it) must still end it, and remove the link, rather than be
// left pending while the replay pauses.
TEST_F(TovrikReplay, StopSentBeforeItWaitsIsNotMissed) {
  const auto link = dir_ / "gps";
  sigset_t term, before;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &term, &before);  // the child starts with it blocked
  std::optional<ChildProcess> replay;
  replay.emplace(std::vector<std::string>{TOVRIK_REPLAY_PATH, "--link", link.string(),
                                          Capture({"$GPTXT,01,01,02,x"})});
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  ASSERT_TRUE(replay->ReadLine(5s).has_value());
  const int status = replay->Stop(SIGTERM);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_FALSE(std::filesystem::is_symlink(link));
}

// Lines are sent whole or not at all: a receiver that lags until the terminal's
// buffer is full must, once it reads again, see only lines of the capture.
TEST_F(TovrikReplay, FullBufferNeverSplitsALine) {
  std::vector<std::string> capture;
  for (int i = 0; i < 97; ++i) {
    capture.push_back("$GPTXT,01,01,02," + std::string(static_cast<std::size_t>(40 + i), 'a' + i % 26));
  }
  ASSERT_FALSE(Start({"--rate", "100000", "--loop", Capture(capture)}).empty());
  ASSERT_GE(device_, 0);
  usleep(300000);  // far more lines than the buffer holds; most are dropped
  const std::set<std::string> sent(capture.begin(), capture.end());
  for (int i = 0; i < 1500; ++i) {
    std::string line = ReadDeviceLine();
    ASSERT_TRUE(line.ends_with("\r\n")) << "line " << i;
    line.resize(line.size() - 2);
    ASSERT_EQ(sent.count(line), 1u) << "line " << i << ": " << line;
  }
}

// The capture is read line by line; what a receiver cannot take is not sent.
TEST_F(TovrikReplay, SkipsLinesLongerThanAReceiverTakes) {
  const std::string longest(199, 'x');  // 201 characters with CR LF
  const std::vector<std::string> capture = {
      "$GPTXT,01,01,02,first", std::string(200, 'y'), longest,
      std::string(3 << 20, 'z'), "", "$GPTXT,01,01,02,last"};
  ASSERT_FALSE(Start({"--rate", "50", Capture(capture)}).empty());
  ASSERT_GE(device_, 0);
  std::string line = ReadDeviceLine();
  if (line == capture[0] + "\r\n") line = ReadDeviceLine();  // may be dropped before the open
  EXPECT_EQ(line, longest + "\r\n");
  EXPECT_EQ(ReadDeviceLine(), capture.back() + "\r\n");
}

// What the replay says on its error output and how it ends.
struct Outcome {
  std::string message;
  int exitCode;
};

Outcome RunToTheEnd(const std::vector<std::string>& args, const std::string& environment = "") {
  std::vector<std::string> argv = {"/bin/sh", "-c",
                                   environment + " exec \"$0\" \"$@\" 2>&1", TOVRIK_REPLAY_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  ChildProcess replay(argv);
  const std::string message = replay.ReadLine(5s).value_or("");
  const int status = replay.Stop(0);
  return {message, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST_F(TovrikReplay, NamesWhyACaptureCannotBeRead) {
  const std::string missing = (dir_ / "missing.nmea").string();
  const std::string empty = Capture({});
  struct Case {
    std::string file;
    std::string message;
  };
  const Case cases[] = {
      {missing, "tovrik-replay: cannot read " + missing + ": No such file or directory"},
      {dir_.string(), "tovrik-replay: cannot read " + dir_.string() + ": Is a directory"},
      {empty, "tovrik-replay: no lines in " + empty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Outcome outcome = RunToTheEnd({c.file});
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(outcome.exitCode, 2);
  }
}

// A pseudo-terminal whose name cannot be learnt is reported, not a crash.
TEST_F(TovrikReplay, TerminalWithoutANameIsReported) {
  const Outcome outcome =
      RunToTheEnd({Capture({"$GPTXT,01,01,02,x"})},
                  "LD_PRELOAD=" FAILING_PTSNAME_PATH
                  " ASAN_OPTIONS=verify_asan_link_order=0:$ASAN_OPTIONS");
  EXPECT_EQ(outcome.message,
            "tovrik-replay: cannot open a pseudo-terminal: Inappropriate ioctl for device");
  EXPECT_EQ(outcome.exitCode, 1);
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
