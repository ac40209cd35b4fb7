#pragma once

#include <string_view>

namespace tovrik {

// What the engine tells a person who reports a problem: devices opened and
// closed, status changes, store failures, worker restarts. The application
// routes it to its logging categories (and so to the user's journal); without
// one, warnings go to standard error and the rest is dropped.
enum class LogLevel { Debug, Info, Warning };

// The categories, named as the application's logging rules name them
// (QT_LOGGING_RULES="tovrik.location.debug=true").
inline constexpr std::string_view LOG_LOCATION = "tovrik.location";
inline constexpr std::string_view LOG_WORKER = "tovrik.worker";
inline constexpr std::string_view LOG_STORE = "tovrik.store";
inline constexpr std::string_view LOG_ALARMS = "tovrik.alarms";
inline constexpr std::string_view LOG_POWER = "tovrik.power";

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual bool IsEnabled(LogLevel level, std::string_view category) const = 0;
  // Called from any thread.
  virtual void Write(LogLevel level, std::string_view category, std::string_view message) = 0;
};

// Installs the sink every later message goes to; nullptr restores the default.
// The sink must outlive its installation.
void InstallLogSink(LogSink* sink);

void Log(LogLevel level, std::string_view category, std::string_view message);

inline void LogDebug(std::string_view category, std::string_view message) {
  Log(LogLevel::Debug, category, message);
}
inline void LogInfo(std::string_view category, std::string_view message) {
  Log(LogLevel::Info, category, message);
}
inline void LogWarning(std::string_view category, std::string_view message) {
  Log(LogLevel::Warning, category, message);
}

}  // namespace tovrik
