#include "gps/gps_worker.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string_view>
#include <thread>

#include "gps/device_activity.h"
#include "gps/gps_source.h"
#include "gps/timed_wakeup.h"
#include "platform/log/log.h"
#include "platform/power/linux_power_state.h"
#include "platform/process/thread_name.h"
#include "platform/time/event.h"
#include "platform/time/real_clock.h"
#include "platform/time/wakeup_alarm_service.h"

namespace tovrik {

std::recursive_mutex gpsWorkerLock;
std::atomic<bool> applicationExiting = false;

namespace {

NullGpsListener nullListener;

// The settings the application hands the worker, guarded by gpsWorkerLock.
struct WorkerSettings {
  std::string portName;
  bool portChanged = true;
  GpsListener* listener = &nullListener;
  Event* stopEvent = nullptr;
};

WorkerSettings settings;

std::thread workerThread;
std::atomic<bool> workerRunning = false;

// How the log names a status.
std::string_view StatusName(std::int32_t status) {
  switch (status) {
    case GPS_STATUS_STARTED: return "started";
    case GPS_STATUS_SEARCHING: return "searching";
    case GPS_STATUS_FIX: return "receiving positions";
    case GPS_STATUS_DRIVER_ERROR: return "system GPS unavailable";
    case GPS_STATUS_PORT_ERROR: return "port unavailable";
    case GPS_STATUS_READ_TIMEOUT: return "receiver silent";
    case GPS_STATUS_READ_ERROR: return "read failed";
    case GPS_STATUS_WORKER_FAILED: return "worker failed";
    default: return "unknown status";
  }
}

std::string PortName() {
  std::lock_guard lock(gpsWorkerLock);
  return settings.portName;
}

// A status and its reason, for a person reading the log: failures as
// warnings, other changes as information.
void LogStatus(std::int32_t status, std::string_view reason) {
  std::string message = PortName();
  message.append(": ").append(StatusName(status));
  if (!reason.empty()) message.append(" (").append(reason).push_back(')');
  Log(IsGpsFailure(status) ? LogLevel::Warning : LogLevel::Info, LOG_WORKER, message);
}

// The text of the exception being handled.
std::string CurrentExceptionText() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "an exception of unknown type";
  }
}

void ReportStatus(std::int32_t status) {
  std::lock_guard lock(gpsWorkerLock);
  if (!applicationExiting) settings.listener->OnGpsStatus(status);
}

void ReportTrouble(std::int32_t status, const GpsTrouble& trouble) {
  std::lock_guard lock(gpsWorkerLock);
  if (!applicationExiting) settings.listener->OnGpsTrouble(status, trouble);
}

// The port name as the settings give it, without the device name's ':'.
std::string SettingName(const std::string& deviceName) {
  return deviceName.ends_with(':') ? deviceName.substr(0, deviceName.size() - 1) : deviceName;
}

// Waits about ms after a failure, as TimedWakeup does; when no alarm can be
// armed, on the clock alone: a pause that is skipped turns a failure that
// comes at once into a busy loop.
void PauseAfterFailure(TimedWakeup& wakeup, Clock& clock, Event* stop, std::uint32_t ms) {
  if (wakeup.WaitForWakeup(ms).status != WaitStatus::Failed) return;
  Event* const events[] = {stop};
  WaitForAny(clock, std::span(events, stop != nullptr ? 1 : 0), ms);
}

// One worker thread: the duty cycle of opening the device until a fix,
// closing it and sleeping as long as the listener allows.
class GpsWorker {
 public:
  GpsWorker(GpsWorkerServices services, Event* stop)
      : services_(services), stop_(stop), wakeup_(services.clock, services.alarms, stop) {}

  void Run() {
    CurrentListener().OnGpsStatus(GPS_STATUS_STARTED);
    LogStatusChange(GPS_STATUS_STARTED);
    GpsSource source({services_.clock, wakeup_, services_.power, services_.devices, stop_});
    lastReportTick_ = services_.clock.TickCount();
    while (!StopRequested()) Pass(source);
  }

 private:
  static GpsListener& CurrentListener() {
    std::lock_guard lock(gpsWorkerLock);
    return *settings.listener;
  }

  // Between passes a stop is looked at only while the device is in use. A stop
  // that arrives during a wait or a read still ends it at once, whatever the
  // device's state: exit joins the worker and must not hang on an idle device.
  bool StopRequested() {
    return !IsDeviceInactive(services_.power) && stop_ != nullptr && stop_->IsSet();
  }

  void Pass(GpsSource& source) {
    try {
      ApplyPortName(source);
      const std::string line = source.ReadLine();
      const std::uint32_t now = services_.clock.TickCount();
      const std::uint32_t elapsed = now - lastReportTick_;
      if (source.Decode(line, fix_)) {
        failedReports_ = 0;
        lastReportTick_ = now;
        LogStatusChange(GPS_STATUS_FIX);
        const std::int32_t seconds = DeliverFix(fix_);
        source.Close();
        wakeup_.WaitForWakeup(static_cast<std::uint32_t>(seconds) * 1000u);
      } else if (elapsed >= REPORT_INTERVAL_MS) {
        lastReportTick_ = now;
        ReportStatus(GPS_STATUS_SEARCHING);
        if (++failedReports_ >= MAX_FAILED_REPORTS) {
          source.Close();
          failedReports_ = 0;
          wakeup_.WaitForWakeup(FAILED_REPORTS_PAUSE_MS);
        }
      }
    } catch (const gps_exception& error) {
      failedReports_ = 0;
      if (PortChanged()) return;  // the new name is applied first
      LogStatusChange(error.code, error.what());
      ReportTrouble(error.code, TroubleBehind(error, source.PortName()));
      // Every device error pauses before the next try: a device that fails at
      // once (gone, or no receiver at all) would otherwise spin a core and
      // flood the status line.
      PauseAfterFailure(wakeup_, services_.clock, stop_,
                        std::max(wakeup_.GetAlarmResolution(), MIN_ERROR_PAUSE_MS) +
                            NOTIFICATION_LATENESS_MS);
    }
  }

  // Searching is the duty cycle's routine and a repeated status says nothing
  // new: neither is logged.
  void LogStatusChange(std::int32_t status, std::string_view reason = {}) {
    if (status == loggedStatus_ || status == GPS_STATUS_SEARCHING) return;
    loggedStatus_ = status;
    LogStatus(status, reason);
  }

  GpsTrouble TroubleBehind(const gps_exception& error, const std::string& deviceName) const {
    const PortFailure port = error.code == GPS_CODE_PORT ? services_.devices.LastPortFailure()
                                                        : PortFailure{};
    return TroubleOf(error.code, error.what(), SettingName(deviceName), port.devicePath,
                             port.missing);
  }

  static void ApplyPortName(GpsSource& source) {
    std::lock_guard lock(gpsWorkerLock);
    if (!settings.portChanged) return;
    settings.portChanged = false;
    source.SetPortName(settings.portName + ":");
  }

  static bool PortChanged() {
    std::lock_guard lock(gpsWorkerLock);
    return settings.portChanged;
  }

  static std::int32_t DeliverFix(const GpsFix& fix) {
    std::lock_guard lock(gpsWorkerLock);
    return applicationExiting ? EXITING_FIX_SECONDS : settings.listener->OnGpsFix(fix);
  }

  GpsWorkerServices services_;
  Event* stop_;
  TimedWakeup wakeup_;
  GpsFix fix_;
  std::uint32_t lastReportTick_ = 0;
  int failedReports_ = 0;
  std::optional<std::int32_t> loggedStatus_;
};

// Reports an error that is no device error; a listener that fails again is
// only logged, as the worker is to start again either way.
void ReportUnexpectedError(const std::string& text) {
  LogWarning(LOG_WORKER, "stopped by an unexpected error (" + text + "), starting again in " +
                             std::to_string(RESTART_PAUSE_MS / 1000) + " s");
  try {
    ReportTrouble(GPS_STATUS_WORKER_FAILED,
                  TroubleOf(GPS_STATUS_WORKER_FAILED, text, PortName(), "", false));
  } catch (...) {
    LogWarning(LOG_WORKER, "the listener failed on the report: " + CurrentExceptionText());
  }
}

// True when the worker ended on an unexpected error (reported), false when
// it was stopped (a stop during a wait arrives as GpsStopRequested).
bool FailedUnexpectedly(GpsWorkerServices services, Event* stop) {
  try {
    GpsWorker(services, stop).Run();
    return false;
  } catch (const GpsStopRequested&) {
    return false;
  } catch (...) {
    ReportUnexpectedError(CurrentExceptionText());
    return true;
  }
}

// The new worker opens the device of the current name afresh.
void MarkPortChanged() {
  std::lock_guard lock(gpsWorkerLock);
  settings.portChanged = true;
}

// Starts the worker again after an unexpected error, once the pause is over;
// a stop ends the pause at once.
void RunWorker(GpsWorkerServices services, Event* stop) {
  NameThisThread(WORKER_THREAD_NAME);
  TimedWakeup pause(services.clock, services.alarms, stop);
  while (FailedUnexpectedly(services, stop)) {
    PauseAfterFailure(pause, services.clock, stop, RESTART_PAUSE_MS);
    if (stop != nullptr && stop->IsSet()) break;
    LogInfo(LOG_WORKER, "starting again");
    MarkPortChanged();
  }
  workerRunning = false;
}

}  // namespace

void ConfigureGpsWorker(const std::string& portName, GpsListener& listener, Event& stopEvent) {
  std::lock_guard lock(gpsWorkerLock);
  settings.listener = &listener;
  if (portName != settings.portName) {
    LogInfo(LOG_WORKER, "port " + portName);
    settings.portName = portName;
    settings.portChanged = true;
    listener.OnGpsStatus(GPS_STATUS_STARTED);
  }
  settings.stopEvent = &stopEvent;
}

void StartGpsWorker(GpsWorkerServices services) {
  if (workerRunning.exchange(true)) return;
  if (workerThread.joinable()) workerThread.join();
  Event* stop;
  {
    std::lock_guard lock(gpsWorkerLock);
    stop = settings.stopEvent;
  }
  workerThread = std::thread(RunWorker, services, stop);
}

void StartGpsWorker() {
  static RealClock clock;
  static WakeupAlarmService alarms;
  static LinuxPowerState power;
  static SystemGpsDevices devices;
  StartGpsWorker({clock, alarms, power, devices});
}

void JoinGpsWorker() {
  if (workerThread.joinable()) workerThread.join();
}

}  // namespace tovrik
