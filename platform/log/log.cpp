/*
 * Passes each message to the installed sink if that sink wants its level and category. Until one
 * is installed, a default sink writes warnings to standard error. The sink pointer is atomic, so
 * it can be replaced while other threads log.
 */
#include "platform/log/log.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace tovrik {
namespace {

class StandardErrorSink final : public LogSink {
 public:
  bool IsEnabled(LogLevel level, std::string_view) const override {
    return level == LogLevel::Warning;
  }
  void Write(LogLevel, std::string_view category, std::string_view message) override {
    // One call per line, so lines of two threads never interleave.
    std::string line;
    line.reserve(category.size() + message.size() + 3);
    line.append(category).append(": ").append(message).push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
};

StandardErrorSink defaultSink;
std::atomic<LogSink*> installedSink{&defaultSink};

}  // namespace

void InstallLogSink(LogSink* sink) { installedSink.store(sink ? sink : &defaultSink); }

void Log(LogLevel level, std::string_view category, std::string_view message) {
  // Loaded once, so that both calls reach the same sink even if another is installed between them.
  LogSink* sink = installedSink.load();
  if (sink->IsEnabled(level, category)) sink->Write(level, category, message);
}

}  // namespace tovrik
