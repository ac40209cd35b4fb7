#pragma once

#include <QLoggingCategory>

#include "platform/log/log.h"

// The application's logging categories. Only warnings show unless the user's
// rules ask for more: QT_LOGGING_RULES="tovrik.*.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcApp)     // tovrik.app: start, exit, signals, single instance
Q_DECLARE_LOGGING_CATEGORY(lcNotify)  // tovrik.notify: the notification server and reminders

namespace tovrik {

// Routes the engine's messages into categories of the same names while it lives.
class EngineLog final : public LogSink {
 public:
  EngineLog();
  ~EngineLog() override;
  EngineLog(const EngineLog&) = delete;
  EngineLog& operator=(const EngineLog&) = delete;

  bool IsEnabled(LogLevel level, std::string_view category) const override;
  void Write(LogLevel level, std::string_view category, std::string_view message) override;
};

}  // namespace tovrik
