/*
 * Passes the engine's log messages on to Qt's logging categories. An EngineLog installs itself as
 * the log sink when made and clears the sink when destroyed. IsEnabled and Write both find their
 * category through CategoryNamed, so the same filter rules decide in both.
 */
#include "app/logging.h"

#include <QString>
#include <array>

Q_LOGGING_CATEGORY(lcApp, "tovrik.app", QtWarningMsg)
Q_LOGGING_CATEGORY(lcNotify, "tovrik.notify", QtWarningMsg)

namespace tovrik {
namespace {

// A category keeps the pointer it is given and reads it as a C string, so these names must be
// null-terminated and outlive it.
Q_LOGGING_CATEGORY(lcLocation, LOG_LOCATION.data(), QtWarningMsg)
Q_LOGGING_CATEGORY(lcWorker, LOG_WORKER.data(), QtWarningMsg)
Q_LOGGING_CATEGORY(lcStore, LOG_STORE.data(), QtWarningMsg)
Q_LOGGING_CATEGORY(lcAlarms, LOG_ALARMS.data(), QtWarningMsg)
Q_LOGGING_CATEGORY(lcPower, LOG_POWER.data(), QtWarningMsg)

const QLoggingCategory& CategoryNamed(std::string_view name) {
  using Category = const QLoggingCategory& (*)();
  // The macro defines functions, so the table holds their addresses. A new engine category needs
  // an entry here and a larger array size.
  static const std::array<std::pair<std::string_view, Category>, 5> engine = {{
      {LOG_LOCATION, lcLocation},
      {LOG_WORKER, lcWorker},
      {LOG_STORE, lcStore},
      {LOG_ALARMS, lcAlarms},
      {LOG_POWER, lcPower},
  }};
  for (const auto& [categoryName, category] : engine) {
    if (categoryName == name) return category();
  }
  // A name not in the table is logged under tovrik.app rather than lost.
  return lcApp();
}

bool Enabled(const QLoggingCategory& category, LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return category.isDebugEnabled();
    case LogLevel::Info: return category.isInfoEnabled();
    case LogLevel::Warning: return category.isWarningEnabled();
  }
  return false;
}

}  // namespace

EngineLog::EngineLog() { InstallLogSink(this); }
EngineLog::~EngineLog() { InstallLogSink(nullptr); }

bool EngineLog::IsEnabled(LogLevel level, std::string_view category) const {
  return Enabled(CategoryNamed(category), level);
}

void EngineLog::Write(LogLevel level, std::string_view category, std::string_view message) {
  const QLoggingCategory& target = CategoryNamed(category);
  // The view need not end in a null character, so its length is passed along.
  const QString text = QString::fromUtf8(message.data(), qsizetype(message.size()));
  switch (level) {
    case LogLevel::Debug: qCDebug(target).noquote() << text; break;
    case LogLevel::Info: qCInfo(target).noquote() << text; break;
    case LogLevel::Warning: qCWarning(target).noquote() << text; break;
  }
}

}  // namespace tovrik
