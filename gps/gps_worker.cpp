#include "gps/gps_worker.h"

#include <algorithm>
#include <thread>

#include "gps/device_activity.h"
#include "gps/gps_source.h"
#include "gps/timed_wakeup.h"
#include "platform/time/event.h"
#include "platform/power/linux_power_state.h"
#include "platform/process/thread_name.h"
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

// One worker thread: the duty cycle of opening the device until a fix,
// closing it and sleeping as long as the listener allows.
class GpsWorker {
 public:
  GpsWorker(GpsWorkerServices services, Event* stop)
      : services_(services), stop_(stop), wakeup_(services.clock, services.alarms, stop) {}

  void Run() {
    CurrentListener().OnGpsStatus(GPS_STATUS_STARTED);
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
      ReportStatus(error.code);
      // A missing device or service pauses before the next try; retrying at
      // once would spin a core and flood the status line.
      if (error.code == GPS_CODE_DRIVER || error.code == GPS_CODE_PORT ||
          error.code == GPS_CODE_READ_TIMEOUT) {
        wakeup_.WaitForWakeup(std::max(wakeup_.GetAlarmResolution(), MIN_ERROR_PAUSE_MS) +
                              NOTIFICATION_LATENESS_MS);
      }
    }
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

  static void ReportStatus(std::int32_t status) {
    std::lock_guard lock(gpsWorkerLock);
    if (!applicationExiting) settings.listener->OnGpsStatus(status);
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
};

// Any exception but a device error ends the thread quietly; a stop request
// during a wait arrives as GpsStopRequested.
void RunWorker(GpsWorkerServices services, Event* stop) {
  NameThisThread(WORKER_THREAD_NAME);
  try {
    GpsWorker(services, stop).Run();
  } catch (...) {
  }
  workerRunning = false;
}

}  // namespace

void ConfigureGpsWorker(const std::string& portName, GpsListener& listener, Event& stopEvent) {
  std::lock_guard lock(gpsWorkerLock);
  settings.listener = &listener;
  if (portName != settings.portName) {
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
