// tovrik-replay: a virtual GPS receiver. Opens a pseudo-terminal, prints its
// device path and writes an NMEA capture into it at the pace of the capture.

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "domain/number_text.h"
#include "gps/gps_source.h"
#include "gps/nmea_fields.h"
#include "tools/tool_language.h"
#include "tools/tool_options.h"

namespace {

constexpr const char* TOOL = "tovrik-replay";
constexpr const char* USAGE = QT_TRANSLATE_NOOP(
    "Tovrik",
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
    "as a real receiver's would be. Lines longer than a receiver's 201 characters\n"
    "(CR LF included) are skipped. Without --loop the device stays open and silent\n"
    "after the last line.\n");
constexpr const char* CANNOT_READ_TEXT = QT_TRANSLATE_NOOP("Tovrik", "cannot read %1: %2");
constexpr const char* NO_LINES_TEXT = QT_TRANSLATE_NOOP("Tovrik", "no lines in %1");
constexpr const char* CANNOT_WRITE_TEXT = QT_TRANSLATE_NOOP("Tovrik", "cannot write: %1");
constexpr const char* NO_RESTART_TEXT = QT_TRANSLATE_NOOP("Tovrik", "cannot start %1 again");
constexpr const char* NO_SIGNALS_TEXT = QT_TRANSLATE_NOOP("Tovrik", "cannot watch for signals: %1");
constexpr const char* NO_TERMINAL_TEXT = QT_TRANSLATE_NOOP("Tovrik", "cannot open a pseudo-terminal: %1");
constexpr const char* NO_LINK_TEXT = QT_TRANSLATE_NOOP("Tovrik", "cannot link %1: %2");

constexpr double DEFAULT_GAP_SECONDS = 1.0;
constexpr double MAX_GAP_SECONDS = 60.0;
// The longest line a receiver takes, without its CR LF.
constexpr std::size_t MAX_TEXT_CHARS = tovrik::MAX_LINE_CHARS - 1;

// The signals that stop the replay. They stay blocked from the start and are
// read from a descriptor, so one that comes before a pause, or before the link
// exists, still ends that pause rather than being missed or killing the process.
class StopSignals {
 public:
  StopSignals() {
    sigemptyset(&signals_);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals_, signal);
    sigprocmask(SIG_BLOCK, &signals_, nullptr);
    fd_ = signalfd(-1, &signals_, SFD_CLOEXEC);
  }
  ~StopSignals() { close(fd_); }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  bool IsValid() const { return fd_ >= 0; }
  // Waits up to `seconds` (0: only looks); false once a stop signal came.
  bool Pause(double seconds) {
    if (stopped_) return false;
    const timespec wait{static_cast<time_t>(seconds),
                        static_cast<long>(std::fmod(seconds, 1.0) * 1e9)};
    pollfd ready{fd_, POLLIN, 0};
    int result;
    while ((result = ppoll(&ready, 1, &wait, nullptr)) < 0 && errno == EINTR) {
    }
    stopped_ = result != 0;  // a failed wait stops too rather than spin
    return !stopped_;
  }

 private:
  sigset_t signals_;
  int fd_ = -1;
  bool stopped_ = false;
};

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

class Pacer {
 public:
  Pacer(double rate, StopSignals& stop) : rate_(rate), stop_(stop) {}

  // Waits before `line` as the capture's timing asks.
  bool Before(std::string_view line) {
    if (rate_ > 0.0) return stop_.Pause(1.0 / rate_);
    const double second = RmcSecondOfDay(line);
    if (second < 0.0) return stop_.Pause(0.0);
    const double gap = second - lastRmc_;
    const bool first = lastRmc_ < 0.0;
    lastRmc_ = second;
    if (first) return stop_.Pause(0.0);
    paused_ = true;
    return stop_.Pause(gap > 0.0 && gap <= MAX_GAP_SECONDS ? gap : DEFAULT_GAP_SECONDS);
  }

  // Waits before the capture starts again. A pass that never paused (at a fixed
  // rate every line pauses) had no RMC times to follow: wait the default gap
  // rather than spin.
  bool BeforeRepeat() {
    const bool paced = paused_ || rate_ > 0.0;
    paused_ = false;
    return stop_.Pause(paced ? 0.0 : DEFAULT_GAP_SECONDS);
  }

 private:
  double rate_;
  StopSignals& stop_;
  double lastRmc_ = -1.0;
  bool paused_ = false;
};

// The capture's lines one at a time, in memory bounded by a receiver's line:
// a longer line is passed over, never held whole.
class Capture {
 public:
  ~Capture() {
    if (file_ != nullptr) std::fclose(file_);
  }

  // Opens the file and reads ahead to its first line; false with the reason
  // when it cannot be read or holds no line to send.
  bool Open(const std::string& path, std::string& why) {
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) error_ = errno;
    if (file_ != nullptr && ReadLine(ahead_)) return true;
    why = error_ != 0 ? tovrik::TranslatedText(CANNOT_READ_TEXT, {path, std::strerror(error_)})
                      : tovrik::TranslatedText(NO_LINES_TEXT, {path});
    return false;
  }

  // The next line, CR LF included; false at the end of the file.
  bool Next(std::string& line) {
    if (ahead_.empty()) return ReadLine(line);
    line.swap(ahead_);
    ahead_.clear();
    return true;
  }

  // Back to the first line; false when the file cannot be read again (a pipe).
  bool Restart() {
    ahead_.clear();
    return std::fseek(file_, 0, SEEK_SET) == 0;
  }

  // The errno of a read that failed, else 0.
  int Error() const { return error_; }

 private:
  bool ReadLine(std::string& line) {
    line.clear();
    bool tooLong = false;
    for (int c; (c = getc_unlocked(file_)) != EOF;) {
      if (c != '\n') {
        // One character over the limit may still be the CR before the LF.
        tooLong = tooLong || line.size() > MAX_TEXT_CHARS;
        if (!tooLong) line += static_cast<char>(c);
      } else if (Finish(line, tooLong)) {
        return true;
      }
    }
    if (std::ferror(file_)) error_ = errno;
    return Finish(line, tooLong);
  }

  // Whether the text read up to a line end is a line to send; ready to send if so.
  static bool Finish(std::string& line, bool& tooLong) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const bool sendable = !tooLong && !line.empty() && line.size() <= MAX_TEXT_CHARS;
    tooLong = false;
    if (!sendable) {
      line.clear();
      return false;
    }
    line += "\r\n";
    return true;
  }

  std::FILE* file_ = nullptr;
  std::string ahead_;
  int error_ = 0;
};

// Puts the far side of the terminal in raw mode, so the lines are neither
// echoed back nor changed on the way.
bool MakeRaw(const char* path) {
  const int far = open(path, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (far < 0) return false;
  termios mode{};
  tcgetattr(far, &mode);
  cfmakeraw(&mode);
  cfsetispeed(&mode, B4800);
  cfsetospeed(&mode, B4800);
  tcsetattr(far, TCSANOW, &mode);
  // Closing it leaves the terminal "hung up" until a reader opens it, which
  // is how the writer knows that no one listens.
  close(far);
  return true;
}

// The non-blocking master side of a new pseudo-terminal, or -1 with errno set.
int OpenTerminal(std::string& path) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) return -1;
  char name[PATH_MAX];
  int error = grantpt(master) != 0 || unlockpt(master) != 0 ||
                      fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK) != 0
                  ? errno
                  : 0;
  if (error == 0) error = ptsname_r(master, name, sizeof name);
  if (error == 0 && !MakeRaw(name)) error = errno;
  if (error != 0) {
    close(master);
    errno = error;
    return -1;
  }
  path = name;
  return master;
}

// Writes whole lines only. A line is dropped while no reader has the device
// open, or when the reader lags so far that the terminal's buffer is full: a
// receiver never waits. A line the buffer took only in part is finished before
// the next one, so no reader sees half a sentence run into another.
class LineWriter {
 public:
  explicit LineWriter(int master) : master_(master) {}

  void Write(const std::string& line) {
    pollfd state{master_, POLLOUT, 0};
    if (poll(&state, 1, 0) == 1 && (state.revents & POLLHUP) != 0) {
      unsent_.clear();  // the next reader starts afresh
      return;
    }
    if (!Flush(unsent_)) return;
    unsent_ = line;
    Flush(unsent_);
  }

 private:
  // Sends what the buffer takes of `text` and keeps the rest; true once all went.
  bool Flush(std::string& text) {
    if (text.empty()) return true;
    const ssize_t written = write(master_, text.data(), text.size());
    if (written < 0) {
      if (errno != EAGAIN) {
        tovrik::Complain(TOOL, CANNOT_WRITE_TEXT, {std::strerror(errno)});
      }
      return false;
    }
    text.erase(0, static_cast<std::size_t>(written));
    return text.empty();
  }

  int master_;
  std::string unsent_;
};

// False when the capture could not be read to its end.
bool Replay(int master, Capture& capture, const Options& options, StopSignals& stop) {
  Pacer pacer(options.rate, stop);
  LineWriter writer(master);
  bool again = false;
  do {
    for (std::string line; capture.Next(line);) {
      if (!pacer.Before(line)) return true;
      writer.Write(line);
    }
    if (capture.Error() != 0) return false;
    again = options.loop && capture.Restart();
    if (options.loop && !again) {
      tovrik::Complain(TOOL, NO_RESTART_TEXT, {options.file});
    }
  } while (again && pacer.BeforeRepeat());
  while (stop.Pause(MAX_GAP_SECONDS)) {
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  StopSignals stop;  // first of all, so that a stop is never lost
  tovrik::UseSystemLanguage();
  Options options;
  if (auto exitCode = tovrik::ReadToolOptions(argc, argv, tovrik::TranslatedText(USAGE), options, ParseOptions)) {
    return *exitCode;
  }
  Capture capture;
  std::string why;
  if (!capture.Open(options.file, why)) {
    std::fprintf(stderr, "%s: %s\n", TOOL, why.c_str());
    return 2;
  }
  if (!stop.IsValid()) {
    tovrik::Complain(TOOL, NO_SIGNALS_TEXT, {std::strerror(errno)});
    return 1;
  }
  std::string path;
  const int master = OpenTerminal(path);
  if (master < 0) {
    tovrik::Complain(TOOL, NO_TERMINAL_TEXT, {std::strerror(errno)});
    return 1;
  }
  if (!options.link.empty() && symlink(path.c_str(), options.link.c_str()) != 0) {
    tovrik::Complain(TOOL, NO_LINK_TEXT, {options.link, std::strerror(errno)});
    close(master);
    return 1;
  }
  std::printf("%s\n", path.c_str());
  std::fflush(stdout);

  const bool read = Replay(master, capture, options, stop);
  if (!read) {
    tovrik::Complain(TOOL, CANNOT_READ_TEXT, {options.file, std::strerror(capture.Error())});
  }
  if (!options.link.empty()) unlink(options.link.c_str());
  close(master);
  return read ? 0 : 1;
}
