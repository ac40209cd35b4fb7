#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "gps/gps_fix.h"
#include "gps/gps_trouble.h"

namespace tovrik {

class Clock;
class Event;
class GpsDevices;
class PowerState;
class WakeupAlarms;

// The platform services the worker runs on.
struct GpsWorkerServices {
  Clock& clock;
  WakeupAlarms& alarms;
  PowerState& power;
  GpsDevices& devices;
};

// Status codes the worker reports to its listener.
enum GpsStatus : std::int32_t {
  GPS_STATUS_STARTED = 0,       // worker started, or the device name changed
  GPS_STATUS_SEARCHING = 1,     // no valid fix for 2000 ms or more
  GPS_STATUS_FIX = 2,           // set by the listener itself on a fix
  GPS_STATUS_DRIVER_ERROR = 3,  // the codes of gps_exception
  GPS_STATUS_PORT_ERROR = 4,
  GPS_STATUS_READ_TIMEOUT = 5,
  GPS_STATUS_READ_ERROR = 6,
  GPS_STATUS_WORKER_FAILED = 7,  // an unexpected error; the worker starts again after a pause
};

// True for the statuses that mean no position can come: a failed device or worker.
inline constexpr bool IsGpsFailure(std::int32_t status) {
  return status >= GPS_STATUS_DRIVER_ERROR && status <= GPS_STATUS_WORKER_FAILED;
}

inline constexpr std::uint32_t REPORT_INTERVAL_MS = 2000;
inline constexpr int MAX_FAILED_REPORTS = 15;
inline constexpr std::uint32_t FAILED_REPORTS_PAUSE_MS = 60000;
inline constexpr std::uint32_t MIN_ERROR_PAUSE_MS = 10000;
inline constexpr const char* WORKER_THREAD_NAME = "tovrik-gps";
inline constexpr std::int32_t EXITING_FIX_SECONDS = 10;
inline constexpr std::uint32_t RESTART_PAUSE_MS = 60000;  // after an unexpected error

// The receiver of the worker's statuses and fixes. Both run on the worker
// thread with gpsWorkerLock held (but the first status at thread start).
class GpsListener {
 public:
  virtual void OnGpsStatus(std::int32_t status) = 0;
  // Seconds the device may stay closed before the next fix is needed, 0 or more.
  virtual std::int32_t OnGpsFix(const GpsFix& fix) = 0;
  // A failure status (IsGpsFailure) with what the worker knows of its cause,
  // in place of OnGpsStatus; by default the status alone.
  virtual void OnGpsTrouble(std::int32_t status, const GpsTrouble& /*trouble*/) {
    OnGpsStatus(status);
  }

 protected:
  ~GpsListener() = default;
};

class NullGpsListener : public GpsListener {
 public:
  void OnGpsStatus(std::int32_t) override {}
  std::int32_t OnGpsFix(const GpsFix&) override { return 0; }
};

// Guards the worker's settings, and every listener call the worker makes.
// Recursive, so a listener may take it again.
extern std::recursive_mutex gpsWorkerLock;
// Set on exit: from then on the worker calls no listener operation.
extern std::atomic<bool> applicationExiting;

// Under gpsWorkerLock: stores the listener; a name (without ':') other than
// the stored one is stored, marked changed and reported to the listener as
// status 0; stores the stop event, which ends the worker and every wait of it.
void ConfigureGpsWorker(const std::string& portName, GpsListener& listener, Event& stopEvent);

// Starts the worker thread on the machine's clock, alarms, power state and
// devices. Call ConfigureGpsWorker first.
void StartGpsWorker();
// The same on the given services (tests use a simulated clock and fakes);
// they must outlive the worker.
void StartGpsWorker(GpsWorkerServices services);
// Waits for the worker thread to end; set the stop event first. Returns at
// once when no worker runs.
void JoinGpsWorker();

}  // namespace tovrik
