/*
 * Captures log messages in memory so that a test can search them afterwards. Constructing the sink
 * installs it and destroying it installs none, so it must outlive the code whose messages are
 * wanted. Writing and searching take the same mutex, so threads may log during a search.
 */
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/log.h"

namespace tovrik::testing_support {

// Owns its strings, since the views passed to Write need not outlive the call.
struct LogLine {
  LogLevel level;
  std::string category;
  std::string message;
};

// Keeps every message of every level while it lives (installed as the sink).
class RecordingLogSink final : public LogSink {
 public:
  RecordingLogSink() { InstallLogSink(this); }
  ~RecordingLogSink() override { InstallLogSink(nullptr); }
  RecordingLogSink(const RecordingLogSink&) = delete;
  RecordingLogSink& operator=(const RecordingLogSink&) = delete;

  bool IsEnabled(LogLevel, std::string_view) const override { return true; }
  void Write(LogLevel level, std::string_view category, std::string_view message) override {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(category), std::string(message)});
  }

  // The messages of `level` in `category` that contain `part`, in order.
  std::vector<std::string> Find(LogLevel level, std::string_view category,
                                std::string_view part = {}) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> found;
    for (const LogLine& line : lines_) {
      // An empty part is found at position 0 of any message, so the default matches on level and
      // category alone.
      if (line.level == level && line.category == category &&
          line.message.find(part) != std::string::npos) {
        found.push_back(line.message);
      }
    }
    return found;
  }

 private:
  std::mutex mutex_;
  std::vector<LogLine> lines_;
};

}  // namespace tovrik::testing_support
