#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovrik {
namespace {

// Keeps what reaches it; lets through warnings, and debug of one category.
class RecordingSink final : public LogSink {
 public:
  bool IsEnabled(LogLevel level, std::string_view category) const override {
    return level == LogLevel::Warning || category == LOG_STORE;
  }
  void Write(LogLevel, std::string_view category, std::string_view message) override {
    lines.push_back(std::string(category) + " " + std::string(message));
  }
  std::vector<std::string> lines;
};

TEST(LogTest, AnInstalledSinkGetsWhatItEnablesUntilRemoved) {
  RecordingSink sink;
  InstallLogSink(&sink);
  LogWarning(LOG_LOCATION, "COM1 cannot be read");
  LogDebug(LOG_LOCATION, "dropped: not enabled");
  LogDebug(LOG_STORE, "opened");
  InstallLogSink(nullptr);
  LogDebug(LOG_STORE, "after removal");
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"tovrik.location COM1 cannot be read",
                                                  "tovrik.store opened"}));
}

TEST(LogTest, TheDefaultKeepsWarningsOnly) {
  InstallLogSink(nullptr);
  testing::internal::CaptureStderr();
  LogWarning(LOG_WORKER, "restarting");
  LogInfo(LOG_WORKER, "quiet");
  LogDebug(LOG_WORKER, "quieter");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "tovrik.worker: restarting\n");
}

}  // namespace
}  // namespace tovrik
