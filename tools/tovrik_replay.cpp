// tovrik-replay: a virtual GPS receiver. Opens a pseudo-terminal, prints its
// device path and writes an NMEA capture into it at the pace of the capture.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "domain/number_text.h"
#include "gps/nmea_fields.h"

namespace {

constexpr const char* USAGE =
    "Usage: tovrik-replay [--rate N] [--loop] [--link PATH] FILE\n"
    "Opens a pseudo-terminal, prints its device path on the first line of standard\n"
    "output and writes the NMEA capture FILE into it, as a receiver would, until\n"
    "stopped (Ctrl+C, SIGTERM). Point a COM port at the printed path (or at PATH).\n"
    "\n"
    "  --rate N     write N lines per second instead of following the RMC times\n"
    "  --loop       start the capture again after its last line\n"
    "  --link PATH  also make PATH a symbolic link to the device (removed at the end)\n"
    "  --help       show this text\n"
    "\n"
    "By default each RMC sentence is written as many seconds after the one before it\n"
    "as their times differ (1 s when that is not between 0 and 60 s); the lines in\n"
    "between follow at once; a looped capture without RMC sentences starts again 1 s\n"
    "after its last line. While no program has the device open, lines are dropped\n"
    "as a real receiver's would be. Without --loop the device stays open and silent\n"
    "after the last line.\n";

constexpr double DEFAULT_GAP_SECONDS = 1.0;
constexpr double MAX_GAP_SECONDS = 60.0;

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

struct Options {
  double rate = 0.0;  // lines per second; 0 = the capture's RMC times
  bool loop = false;
  std::string link;
  std::string file;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--rate" || arg == "--link") && i + 1 < argc) {
      if (arg == "--rate") {
        options.rate = tovrik::ParseNumber(argv[++i]);
        if (!(options.rate > 0.0 && options.rate <= 1e6)) return false;
      } else {
        options.link = argv[++i];
      }
    } else if (arg == "--loop") {
      options.loop = true;
    } else if (arg.starts_with("-") || !options.file.empty()) {
      return false;
    } else {
      options.file = argv[i];
    }
  }
  return !options.file.empty();
}

// Seconds of the day of an RMC sentence's time field hhmmss(.ss), or -1.
double RmcSecondOfDay(std::string_view line) {
  if (line.size() < 6 || line.substr(3, 3) != "RMC") return -1.0;
  tovrik::FieldSplitter fields(line);
  std::string_view field;
  if (!fields.Next(field) || !fields.Next(field) || field.empty()) return -1.0;
  const double hhmmss = tovrik::ParseNumber(field);
  const double hours = std::floor(hhmmss / 10000.0);
  const double minutes = std::floor(std::fmod(hhmmss, 10000.0) / 100.0);
  return hours * 3600.0 + minutes * 60.0 + std::fmod(hhmmss, 100.0);
}

// Sleeps in real time; false when a stop was requested meanwhile.
bool Pause(double seconds) {
  timespec left{static_cast<time_t>(seconds),
                static_cast<long>(std::fmod(seconds, 1.0) * 1e9)};
  while (!stopRequested && nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
  return !stopRequested;
}

class Pacer {
 public:
  explicit Pacer(double rate) : rate_(rate) {}

  // Waits before `line` as the capture's timing asks.
  bool Before(std::string_view line) {
    if (rate_ > 0.0) return Pause(1.0 / rate_);
    const double second = RmcSecondOfDay(line);
    if (second < 0.0) return !stopRequested;
    const double gap = second - lastRmc_;
    const bool first = lastRmc_ < 0.0;
    lastRmc_ = second;
    if (first) return !stopRequested;
    paused_ = true;
    return Pause(gap > 0.0 && gap <= MAX_GAP_SECONDS ? gap : DEFAULT_GAP_SECONDS);
  }

  // Waits before the capture starts again. A pass that never paused (at a fixed
  // rate every line pauses) had no RMC times to follow: wait the default gap
  // rather than spin.
  bool BeforeRepeat() {
    const bool paced = paused_ || rate_ > 0.0;
    paused_ = false;
    return paced ? !stopRequested : Pause(DEFAULT_GAP_SECONDS);
  }

 private:
  double rate_;
  double lastRmc_ = -1.0;
  bool paused_ = false;
};

// The master side of a new pseudo-terminal whose far side is in raw mode, so
// the lines are neither echoed back nor changed on the way.
int OpenTerminal(std::string& path) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
  path = ptsname(master);
  const int far = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (far < 0) return -1;
  termios mode{};
  tcgetattr(far, &mode);
  cfmakeraw(&mode);
  cfsetispeed(&mode, B4800);
  cfsetospeed(&mode, B4800);
  tcsetattr(far, TCSANOW, &mode);
  // Closing it leaves the terminal "hung up" until a reader opens it, which
  // is how Write() knows that no one listens.
  close(far);
  return master;
}

// Drops the line while no reader has the device open, or when the reader lags
// so far that the terminal's buffer is full: a receiver never waits.
void Write(int master, const std::string& line) {
  pollfd state{master, POLLOUT, 0};
  if (poll(&state, 1, 0) == 1 && (state.revents & POLLHUP) != 0) return;
  if (write(master, line.data(), line.size()) < 0 && errno != EAGAIN) {
    std::fprintf(stderr, "tovrik-replay: cannot write: %s\n", std::strerror(errno));
  }
}

std::vector<std::string> ReadCapture(const std::string& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line + "\r\n");
  }
  return lines;
}

void Replay(int master, const std::vector<std::string>& lines, const Options& options) {
  Pacer pacer(options.rate);
  do {
    for (const std::string& line : lines) {
      if (!pacer.Before(line)) return;
      Write(master, line);
    }
  } while (options.loop && pacer.BeforeRepeat());
  while (Pause(MAX_GAP_SECONDS)) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (!ParseOptions(argc, argv, options)) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  const std::vector<std::string> lines = ReadCapture(options.file);
  if (lines.empty()) {
    std::fprintf(stderr, "tovrik-replay: no lines in %s\n", options.file.c_str());
    return 2;
  }
  std::string path;
  const int master = OpenTerminal(path);
  if (master < 0) {
    std::fprintf(stderr, "tovrik-replay: cannot open a pseudo-terminal: %s\n",
                 std::strerror(errno));
    return 1;
  }
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  if (!options.link.empty() && symlink(path.c_str(), options.link.c_str()) != 0) {
    std::fprintf(stderr, "tovrik-replay: cannot link %s: %s\n", options.link.c_str(),
                 std::strerror(errno));
    return 1;
  }
  struct sigaction stop {};
  stop.sa_handler = RequestStop;  // no SA_RESTART: a stop ends the current pause
  sigaction(SIGINT, &stop, nullptr);
  sigaction(SIGTERM, &stop, nullptr);
  sigaction(SIGHUP, &stop, nullptr);
  std::printf("%s\n", path.c_str());
  std::fflush(stdout);

  Replay(master, lines, options);
  if (!options.link.empty()) unlink(options.link.c_str());
  close(master);
  return 0;
}
