#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tovrik {

inline constexpr const char* DEMO_CAPTURE_NAME = "demo_drive.nmea";
inline constexpr const char* REPLAY_PROGRAM_NAME = "tovrik-replay";
inline constexpr const char* DEMO_PORT = "COM0";

// Why a demo could not start; the message is meant for the user.
class DemoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The virtual receiver and the drive it plays.
struct DemoFiles {
  std::filesystem::path replay;
  std::filesystem::path capture;
};

// tovrik-replay from `replayFolder` when one is given, else beside the running
// executable, in the build tree or on PATH; the demo drive where an installed
// Tovrik keeps it (relative to the executable, then the configured prefix) or
// in the source tree. Throws DemoError naming what is missing.
DemoFiles FindDemoFiles(const std::filesystem::path& replayFolder = {});

// Runs this process on a private sandbox as a user without a receiver would
// run it: a temporary folder (0700) holds the settings, the data, the state and
// a seeded store, and tovrik-replay plays the demo drive into a terminal that
// port COM0 is mapped to. The user's own settings and store are never touched.
//
// The constructor points XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_STATE_HOME and
// TOVRIK_STORE into the sandbox, so it must run before anything reads them
// (QSettings, the store) and before other threads start. The destructor stops
// the replay, removes the sandbox and gives the variables back their values;
// destroy the session after the GPS worker has ended. Throws DemoError.
class DemoSession {
 public:
  explicit DemoSession(const DemoFiles& files);
  explicit DemoSession(const std::filesystem::path& replayFolder = {})
      : DemoSession(FindDemoFiles(replayFolder)) {}
  ~DemoSession();
  DemoSession(const DemoSession&) = delete;
  DemoSession& operator=(const DemoSession&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }
  // The terminal's link that COM0 is mapped to.
  std::filesystem::path LinkPath() const { return folder_ / "gps"; }
  std::filesystem::path StorePath() const { return folder_ / "gpsstore"; }
  pid_t ReplayProcess() const { return replay_; }

 private:
  void PointEnvironmentIntoSandbox();
  void WriteSettings() const;
  void SeedStore() const;
  void StartReplay(const DemoFiles& files);
  void WaitForLink(const std::string& program);
  void StopReplay() noexcept;
  void Discard() noexcept;

  std::filesystem::path folder_;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment_;
  pid_t replay_ = -1;
};

}  // namespace tovrik
