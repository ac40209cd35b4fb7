/*
 * Sets up a disposable environment for the demo and takes it down again. The replay program and
 * the drive are located first; the constructor then makes a sandbox folder, redirects the
 * environment into it, writes the settings, seeds the store and starts the replay, returning once
 * the replay's link exists. Each step relies on the ones before it, so their order matters. A step
 * that fails throws, and what was already set up is discarded before the exception leaves the
 * constructor.
 */
#include "app/demo_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "app/demo_seed.h"
#include "platform/process/process_paths.h"
#include "platform/location/settings_file.h"
#include "res/language.h"
#include "res/translated.h"
#include "store/store.h"
#include "store/store_path.h"

namespace tovrik {

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// How long tovrik-replay may take to put its link in place, and to end on SIGTERM.
constexpr auto REPLAY_START_LIMIT = 5s;
constexpr auto REPLAY_STOP_LIMIT = 2s;
constexpr auto REPLAY_POLL_INTERVAL = 20ms;

// Why the demo cannot start; said before the application (and its translator) exists.
constexpr const char* REPLAY_NOT_FOUND_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Cannot start the demo: %1 was not found. Looked for:%2");
constexpr const char* DRIVE_NOT_FOUND_TEXT = QT_TRANSLATE_NOOP(
    "Tovrik", "Cannot start the demo: the demo drive %1 was not found. Looked for:%2");
constexpr const char* NO_SANDBOX_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Cannot start the demo: cannot make a temporary folder in %1: %2");
constexpr const char* SETTINGS_NOT_WRITTEN_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Cannot start the demo: cannot write %1");
constexpr const char* STORE_NOT_FILLED_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Cannot start the demo: cannot fill %1: %2");
constexpr const char* REPLAY_NOT_STARTED_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Cannot start the demo: cannot start %1: %2");
constexpr const char* REPLAY_NOT_RUN_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Cannot start the demo: cannot run %1: %2");
constexpr const char* REPLAY_EXITED_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Cannot start the demo: %1 ended at once (exit status %2)");
constexpr const char* REPLAY_KILLED_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Cannot start the demo: %1 ended at once (signal %2)");
constexpr const char* NO_TERMINAL_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Cannot start the demo: %1 made no terminal at %2");

QString FailureText(const char* text) { return OwnTexts(SystemLanguage()).Text(text); }

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

[[noreturn]] void Fail(const QString& message) { throw DemoError(message.toStdString()); }

// The failure of a system call, with the reason errno gives.
[[noreturn]] void Fail(const char* text, const std::string& what, int error) {
  Fail(FailureText(text).arg(FromStd(what), FromStd(std::generic_category().message(error))));
}

// The variables saved before the redirection and given back by Discard. One that is redirected but
// not listed here would keep pointing into the removed folder.
constexpr const char* SANDBOX_VARIABLES[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                                             STORE_PATH_VARIABLE};

fs::path ExecutableFolder() { return fs::path(ExecutablePath()).parent_path(); }

bool IsProgram(const fs::path& path) {
  std::error_code error;
  // access alone would also accept a folder, where X_OK means it may be entered. The error_code
  // overload makes an unreadable path a plain "no" instead of an exception.
  return fs::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

// Empty entries, which a shell takes as the current directory, are skipped: ":/usr/bin::/bin"
// gives /usr/bin and /bin.
std::vector<fs::path> SearchPath() {
  std::vector<fs::path> folders;
  const char* path = std::getenv("PATH");
  std::istringstream list(path == nullptr ? "" : path);
  for (std::string folder; std::getline(list, folder, ':');) {
    if (!folder.empty()) folders.emplace_back(folder);
  }
  return folders;
}

// The order of the candidates is their priority. When none fits, the message lists each path tried
// on a line of its own.
fs::path FindFirst(const std::vector<fs::path>& candidates, bool (*found)(const fs::path&),
                   const char* notFoundText, const char* what) {
  std::string tried;
  for (const fs::path& candidate : candidates) {
    if (found(candidate)) return candidate;
    tried += "\n  " + candidate.string();
  }
  Fail(FailureText(notFoundText).arg(what, FromStd(tried)));
}

fs::path FindReplay(const fs::path& replayFolder) {
  std::vector<fs::path> folders;
  // A folder that was given is the only one searched, so a wrong one is reported instead of
  // another copy being started.
  if (!replayFolder.empty()) {
    folders = {replayFolder};
  } else {
    folders = {ExecutableFolder(), TOVRIK_BUILD_TOOLS_DIR};
    for (fs::path& folder : SearchPath()) folders.push_back(std::move(folder));
  }
  std::vector<fs::path> candidates;
  for (const fs::path& folder : folders) candidates.push_back(folder / REPLAY_PROGRAM_NAME);
  return FindFirst(candidates, IsProgram, REPLAY_NOT_FOUND_TEXT, REPLAY_PROGRAM_NAME);
}

fs::path FindCapture() {
  const std::vector<fs::path> candidates = {
      ExecutableFolder() / TOVRIK_DATA_FROM_BIN / DEMO_CAPTURE_NAME,
      fs::path(TOVRIK_SOURCE_SAMPLES_DIR) / DEMO_CAPTURE_NAME,
      fs::path(TOVRIK_INSTALLED_DATA_DIR) / DEMO_CAPTURE_NAME,
  };
  return FindFirst(
      candidates,
      [](const fs::path& path) {
        std::error_code error;
        return fs::is_regular_file(path, error);
      },
      DRIVE_NOT_FOUND_TEXT, DEMO_CAPTURE_NAME);
}

// A value in double quotes, as both QSettings and ReadSettingsSection read it,
// so that no character of a temporary path can change its meaning.
std::string QuotedSetting(const std::string& value) {
  std::string quoted = "\"";
  for (char c : value) {
    // For example, a"b\c becomes "a\"b\\c".
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

QString EndedText(const std::string& program, int status) {
  if (WIFEXITED(status)) {
    return FailureText(REPLAY_EXITED_TEXT).arg(FromStd(program), QString::number(WEXITSTATUS(status)));
  }
  // waitpid is called without WUNTRACED, so a child that did not exit was ended by a signal.
  return FailureText(REPLAY_KILLED_TEXT).arg(FromStd(program), strsignal(WTERMSIG(status)));
}

fs::path MakeSandbox() {
  // mkdtemp replaces the X's in place, so it needs a writable string, which then holds the real
  // path.
  std::string pattern = (fs::temp_directory_path() / "tovrik-demo-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    // Saved first, because the calls that build the message may change errno.
    const int error = errno;
    Fail(NO_SANDBOX_TEXT, fs::temp_directory_path().string(), error);
  }
  return pattern;  // mkdtemp makes it 0700
}

}  // namespace

DemoFiles FindDemoFiles(const fs::path& replayFolder) {
  // Braces evaluate from left to right: when both are missing, the replay is the one reported.
  return {FindReplay(replayFolder), FindCapture()};
}

DemoSession::DemoSession(const DemoFiles& files) : folder_(MakeSandbox()) {
  // The destructor does not run for an object whose constructor throws, so the steps already done
  // are undone here.
  try {
    PointEnvironmentIntoSandbox();
    WriteSettings();
    SeedStore();
    StartReplay(files);
  } catch (...) {
    Discard();
    throw;
  }
}

DemoSession::~DemoSession() { Discard(); }

void DemoSession::PointEnvironmentIntoSandbox() {
  // All old values are saved before the first change. nullopt marks a variable that was not set,
  // which Discard must unset and not leave as an empty string.
  for (const char* name : SANDBOX_VARIABLES) {
    const char* value = std::getenv(name);
    savedEnvironment_.emplace_back(name, value == nullptr ? std::nullopt
                                                          : std::optional<std::string>(value));
  }
  setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
  setenv("XDG_STATE_HOME", (folder_ / "state").c_str(), 1);
  setenv(STORE_PATH_VARIABLE, StorePath().c_str(), 1);
}

void DemoSession::WriteSettings() const {
  // Asked for after the environment is redirected, so that a path based on XDG_CONFIG_HOME falls
  // inside the sandbox.
  const fs::path file = SettingsFilePath();
  MakePrivateDirectories(file.parent_path().string());
  std::ofstream out(file);
  // Selects the demo port and maps it to the link, as in Com=COM0 and
  // COM0="/tmp/tovrik-demo-Ab3dE9/gps".
  out << "[General]\nCom=" << DEMO_PORT << "\n\n[Ports]\n"
      << DEMO_PORT << '=' << QuotedSetting(LinkPath().string()) << '\n';
  // Closing flushes the buffer, so a write that fails only then, as on a full disk, still shows in
  // the test below.
  out.close();
  if (!out) Fail(FailureText(SETTINGS_NOT_WRITTEN_TEXT).arg(FromStd(file.string())));
}

void DemoSession::SeedStore() const {
  Store store(StorePath().string());
  if (!SeedDemoStore(store, SystemLanguage())) {
    Fail(FailureText(STORE_NOT_FILLED_TEXT).arg(FromStd(StorePath().string()), FromStd(store.Problem())));
  }
}

// The child dies with this process, so a crashed demo leaves no replay behind.
// A pipe that exec closes tells a program that could not be run from one that ran.
void DemoSession::StartReplay(const DemoFiles& files) {
  const std::string program = files.replay.string();
  const std::string capture = files.capture.string();
  const std::string link = LinkPath().string();
  // Made before the fork, so the child has no memory to allocate between fork and exec.
  const char* const argv[] = {program.c_str(), "--loop", "--link", link.c_str(), capture.c_str(),
                              nullptr};
  int execFailure[2];
  if (pipe2(execFailure, O_CLOEXEC) != 0) Fail(REPLAY_NOT_STARTED_TEXT, program, errno);
  const pid_t parent = getpid();
  replay_ = fork();
  if (replay_ == 0) {
    // The setting survives exec. Linux sends the signal when the thread that forked ends, so that
    // thread has to live as long as the session.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, no signal would ever come; a changed parent id
    // reveals that case.
    if (getppid() != parent) _exit(127);
    // Its first line, the device path, is not needed: the link names it.
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // The copy made by dup2 lacks the close-on-exec flag, so the replay keeps a standard output
    // while `quiet` itself is closed.
    if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
    execv(program.c_str(), const_cast<char* const*>(argv));
    const int error = errno;
    [[maybe_unused]] const ssize_t ignored = write(execFailure[1], &error, sizeof error);
    // _exit skips the exit handlers and stdio buffers inherited from the parent, which exit would
    // run and flush a second time.
    _exit(127);
  }
  // Meaningful only when fork failed; kept because close may overwrite errno.
  const int forkError = errno;
  // The parent's own write end must go before the read, which would otherwise never see the end of
  // the pipe after a successful exec.
  close(execFailure[1]);
  int execError = 0;
  // A successful exec closes the child's end, so read returns 0; a failed one delivers a whole int
  // holding errno, ENOENT for instance.
  const bool execFailed = replay_ > 0 && read(execFailure[0], &execError, sizeof execError) ==
                                             static_cast<ssize_t>(sizeof execError);
  close(execFailure[0]);
  if (replay_ < 0) Fail(REPLAY_NOT_STARTED_TEXT, program, forkError);
  if (execFailed) {
    // Reaps the child that is already exiting. Forgetting its id keeps Discard from signalling a
    // process that may have been given the same number.
    waitpid(replay_, nullptr, 0);
    replay_ = -1;
    Fail(REPLAY_NOT_RUN_TEXT, program, execError);
  }
  WaitForLink(program);
}

void DemoSession::WaitForLink(const std::string& program) {
  const auto limit = std::chrono::steady_clock::now() + REPLAY_START_LIMIT;
  std::error_code error;
  // A link that does not exist yet counts as "not a symlink", so the loop goes on until the replay
  // has made it.
  while (!fs::is_symlink(LinkPath(), error)) {
    int status = 0;
    // Notices a replay that ended early without waiting for the limit. It is reaped by this call,
    // so its id is forgotten before Fail throws.
    if (waitpid(replay_, &status, WNOHANG) == replay_) {
      replay_ = -1;
      Fail(EndedText(program, status));
    }
    if (std::chrono::steady_clock::now() > limit) {
      Fail(FailureText(NO_TERMINAL_TEXT).arg(FromStd(program), FromStd(LinkPath().string())));
    }
    std::this_thread::sleep_for(REPLAY_POLL_INTERVAL);
  }
}

// SIGTERM lets the replay remove its link; one that does not end is killed.
void DemoSession::StopReplay() noexcept {
  // Also protects kill: an id of -1 would signal every process this user may signal, and 0 the
  // whole process group.
  if (replay_ <= 0) return;
  kill(replay_, SIGTERM);
  const auto limit = std::chrono::steady_clock::now() + REPLAY_STOP_LIMIT;
  // 0 means still running. The child's id, once reaped, or -1 on an error ends the loop.
  while (waitpid(replay_, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > limit) {
      kill(replay_, SIGKILL);
      // SIGKILL cannot be caught or ignored, so this wait may block without a limit of its own.
      waitpid(replay_, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(REPLAY_POLL_INTERVAL);
  }
  replay_ = -1;
}

// The replay is stopped first, while its link and folder still exist. This runs from the
// destructor and from the constructor's catch block, so it must not throw: a folder that cannot be
// removed is left behind, and the variables are still restored.
void DemoSession::Discard() noexcept {
  StopReplay();
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
  for (const auto& [name, value] : savedEnvironment_) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  savedEnvironment_.clear();
}

}  // namespace tovrik
