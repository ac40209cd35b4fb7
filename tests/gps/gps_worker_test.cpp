/*
 * Runs the GPS worker thread mostly against scripted devices on a simulated clock, so pauses of a
 * minute take no real time and can be checked to the millisecond. A test fills in the line each
 * port sends, sets hooks on the devices and the listener, then configures, starts and joins the
 * worker. The worker opens a device, reads until a fix or an error, reports to the listener and
 * pauses. It ends only on the stop event, so a hook or the test body has to set it. The configured
 * name, listener and stop event are process-wide and outlast a test unless reset.
 */
#include "gps/gps_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <unistd.h>

#include "gps/gps_devices.h"
#include "gps/timed_wakeup.h"
#include "platform/time/event.h"
#include "tests/gps/counting_devices.h"
#include "tests/support/fake_power_state.h"
#include "tests/support/fake_wakeup_alarms.h"
#include "platform/time/real_clock.h"
#include "platform/time/simulated_clock.h"
#include "tests/support/gpsd_server.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/recording_log_sink.h"
#include "tests/support/scratch_folder.h"

namespace tovrik {
namespace {

using namespace std::chrono_literals;

// RMC carries a position and GSV none: the first brings a fix, the second keeps the worker
// searching.
const std::string RMC = "$GPRMC,103003.00,A,5545.1200,N,03736.6000,E,019.4,045.0,161226,,,A*57";
const std::string GSV = "$GPGSV,1,1,02,05,40,083,,12,22,310,*70";
const std::string WAKEUP_TEXT = NAMED_EVENT_PREFIX + WAKEUP_EVENT_NAME;

// A receiver on the clock: from the moment it is opened it sends `line` + CR LF
// every periodMs; a read waits on the clock for the next byte, at most the
// port's read time-out. An empty line is a silent receiver.
class ScriptedPort : public SerialPort {
 public:
  // Takes the opening time from the clock here, so each open starts the schedule afresh with a
  // line due at once. A null stop is allowed.
  ScriptedPort(Clock& clock, Event* stop, std::string line, std::uint32_t periodMs,
               std::function<void()> onClose)
      : clock_(clock), stop_(stop), line_(line.empty() ? "" : line + "\r\n"),
        periodMs_(periodMs), openTick_(clock.TickCount()), onClose_(std::move(onClose)) {}
  ~ScriptedPort() override { onClose_(); }

  // Line number n, counted from 0, is due n * periodMs after the opening; with 1000 ms the third
  // is due at 2000. The bytes of a due line come without waiting, as sent_ moves only at the
  // line's end. If the line is still not due after one time-out, the answer is Nothing.
  SerialRead ReadByte() override {
    const std::uint32_t elapsed = clock_.TickCount() - openTick_;
    const std::uint32_t due = line_.empty() ? elapsed + SERIAL_READ_TIMEOUT_MS : sent_ * periodMs_;
    if (elapsed < due) {
      // An array cannot be empty, so a null pointer may be put in, and a span of length 0 then
      // hides it from the wait.
      Event* const events[] = {stop_};
      const std::size_t count = stop_ != nullptr ? 1 : 0;
      const WaitResult wait = WaitForAny(clock_, std::span(events, count),
                                         std::min(due - elapsed, SERIAL_READ_TIMEOUT_MS));
      if (wait.status == WaitStatus::Signalled) return {SerialRead::Result::Stopped};
      // A silent receiver needs its own test: its wait may end exactly at due, and the tick
      // comparison alone would then go on to read from an empty line.
      if (line_.empty() || clock_.TickCount() - openTick_ < due) {
        return {SerialRead::Result::Nothing};
      }
    }
    const auto byte = static_cast<unsigned char>(line_[next_++]);
    if (next_ == line_.size()) {
      next_ = 0;
      ++sent_;
    }
    return {SerialRead::Result::Byte, byte};
  }
  void Purge() override {}

 private:
  Clock& clock_;
  Event* stop_;
  std::string line_;
  std::uint32_t periodMs_;
  std::uint32_t openTick_;
  std::size_t next_ = 0;
  std::uint32_t sent_ = 0;
  std::function<void()> onClose_;
};

// One attempt to open a device. closeTick stays empty while the port is open, and for good when
// the open failed.
struct DeviceUse {
  std::string name;
  std::uint32_t openTick;
  std::optional<std::uint32_t> closeTick;
};

// Serial ports by name, each a ScriptedPort; any other name cannot be opened,
// and the system GPS never answers. Records every open and close.
class ScriptedDevices : public GpsDevices {
 public:
  explicit ScriptedDevices(Clock& clock) : clock_(clock) {}

  std::unique_ptr<SerialPort> OpenSerial(const std::string& portName, Clock& clock,
                                         Event* stop) override {
    const std::size_t use = Record(portName);
    const auto found = lines.find(portName);
    if (found == lines.end()) return nullptr;
    // Holds the index and not a reference, since uses_ may move its elements as it grows. The port
    // calls back into this object when destroyed and so must not outlive it.
    return std::make_unique<ScriptedPort>(clock, stop, found->second, 1000, [this, use] {
      std::lock_guard lock(mutex_);
      uses_[use].closeTick = clock_.TickCount();
    });
  }
  std::unique_ptr<GpsDaemon> OpenDaemon(Clock&) override {
    Record("GPD0:");
    return nullptr;
  }

  std::vector<DeviceUse> Uses() {
    std::lock_guard lock(mutex_);
    return uses_;
  }

  // Read by the worker without the mutex, so tests change it only while no worker runs.
  std::map<std::string, std::string> lines;         // port name -> line sent every second
  std::function<void(const std::string&)> onOpen;  // called on the worker at every open

 private:
  // Runs onOpen before taking the mutex, because a hook may call Uses(), which takes the same one.
  // The hook therefore sees only the earlier opens, and if it throws, this open is not recorded.
  std::size_t Record(const std::string& name) {
    if (onOpen) onOpen(name);
    std::lock_guard lock(mutex_);
    uses_.push_back({name, clock_.TickCount(), std::nullopt});
    return uses_.size() - 1;
  }

  Clock& clock_;
  std::mutex mutex_;
  std::vector<DeviceUse> uses_;
};

struct ListenerCall {
  bool fix;
  std::int32_t status;  // the status, or the fix's latitude hemisphere
  std::uint32_t tick;
};

// Records every call with its tick; `onFix` and `onStatus` decide the answers
// (and may set the stop event). Stops the worker after 100 calls whatever happens.
class RecordingListener : public GpsListener {
 public:
  RecordingListener(Clock& clock, Event& stop) : clock_(clock), stop_(stop) {}

  // The hook runs after the call is counted and outside the lock, so it may look at Calls() or set
  // the stop event.
  void OnGpsStatus(std::int32_t status) override {
    const int count = Record(false, status);
    if (onStatus) onStatus(status, count);
  }
  std::int32_t OnGpsFix(const GpsFix& fix) override {
    const int count = Record(true, fix.latHemisphere);
    return onFix ? onFix(count) : 0;
  }
  // A trouble is also counted as a status. The lock is released first because OnGpsStatus takes it
  // again.
  void OnGpsTrouble(std::int32_t status, const GpsTrouble& trouble) override {
    {
      std::lock_guard lock(mutex_);
      troubles_.push_back(trouble);
    }
    OnGpsStatus(status);
  }
  std::vector<GpsTrouble> Troubles() {
    std::lock_guard lock(mutex_);
    return troubles_;
  }

  std::vector<ListenerCall> Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  std::vector<ListenerCall> Statuses(std::int32_t status) {
    std::vector<ListenerCall> found;
    for (const ListenerCall& call : Calls()) {
      if (!call.fix && call.status == status) found.push_back(call);
    }
    return found;
  }
  // Waits in real time until `count` fixes arrived.
  bool AwaitFixes(int count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return fixes_ >= count; });
  }

  // The number counts over the listener's life, not per run, so a test that runs the worker
  // several times has to allow for earlier fixes.
  std::function<std::int32_t(int fixNumber)> onFix;
  std::function<void(std::int32_t status, int sameStatusNumber)> onStatus;

 private:
  // Returns how many fixes there have been, whatever their hemisphere, or how many calls had this
  // same status, the current one included. The limit of 100 helps only while the listener is being
  // called; a run without calls needs another way to stop.
  int Record(bool fix, std::int32_t value) {
    std::lock_guard lock(mutex_);
    calls_.push_back({fix, value, clock_.TickCount()});
    if (calls_.size() >= 100) stop_.Set();
    if (fix) ++fixes_;
    changed_.notify_all();
    int count = 0;
    for (const ListenerCall& call : calls_) count += call.fix == fix && call.status == value;
    return fix ? fixes_ : count;
  }

  Clock& clock_;
  Event& stop_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<ListenerCall> calls_;
  std::vector<GpsTrouble> troubles_;
  int fixes_ = 0;
};

// Leaves the process-wide settings as a fresh process has them: no name, the
// name marked changed, no listener.
void ResetWorkerSettings() {
  // Static, because the settings go on referring to them after this function returns.
  static NullGpsListener none;
  static Event idle(EventReset::Manual);
  ConfigureGpsWorker("", none, idle);
}

class GpsWorkerTest : public testing::Test {
 protected:
  // The body runs before the members are destroyed, so the settings stop referring to listener_
  // and stop_ while both still exist. applicationExiting is a global and would carry over into the
  // next test.
  ~GpsWorkerTest() override {
    applicationExiting = false;
    ResetWorkerSettings();
  }

  // Returns only when the worker has ended, so some hook has to set stop_. Configuring a new name
  // reports GPS_STATUS_STARTED once, and the thread start reports it again.
  void Run(const std::string& portName) {
    ConfigureGpsWorker(portName, listener_, stop_);
    StartGpsWorker({clock_, alarms_, power_, devices_});
    JoinGpsWorker();
  }

  // The waits of the timed wake-up (every other wait is a read of at most 2000 ms).
  std::vector<SimulatedClock::RecordedWait> LongWaits() {
    std::vector<SimulatedClock::RecordedWait> found;
    for (const auto& wait : clock_.Waits()) {
      if (wait.timeoutMs > SERIAL_READ_TIMEOUT_MS) found.push_back(wait);
    }
    return found;
  }

  // Milliseconds from the clock's tick `tick` to the due time of `alarm`.
  std::int64_t DueAfter(const WakeupAlarm& alarm, std::uint32_t tick) {
    // The clock's time at tick 0, from which a tick can be placed. An alarm due 90100 ms after it
    // gives 60100 for tick 30000.
    const auto start = clock_.Now() - std::chrono::milliseconds(clock_.TickCount());
    return std::chrono::duration_cast<std::chrono::milliseconds>(alarm.due - start).count() -
           tick;
  }

  SimulatedClock clock_;
  FakeWakeupAlarms alarms_;
  FakePowerState power_;
  ScriptedDevices devices_{clock_};
  Event stop_{EventReset::Manual};
  RecordingListener listener_{clock_, stop_};
};

// The listener allows 60 s. The alarm is due at 60100 ms, 100 later than that, but the wait on the
// clock lasts 56000, 4000 less, so the device is open again before the time is up.
TEST_F(GpsWorkerTest, FixThenSleepsAsLongAsTheListenerAllows) {
  devices_.lines["COM3:"] = RMC;
  listener_.onFix = [this](int number) {
    if (number == 2) stop_.Set();
    return 60;
  };
  ConfigureGpsWorker("COM3", listener_, stop_);
  Run("COM3");  // the same name again: no second status from the configuration

  EXPECT_EQ(listener_.Statuses(GPS_STATUS_STARTED).size(), 2u);
  const std::vector<DeviceUse> uses = devices_.Uses();
  ASSERT_EQ(uses.size(), 2u);
  EXPECT_EQ(uses[0].name, "COM3:");
  EXPECT_EQ(uses[0].openTick, 0u);
  EXPECT_EQ(uses[0].closeTick, 0u) << "closed right after the fix";
  EXPECT_EQ(uses[1].openTick, 56000u) << "opened again after the wait";
  const std::vector<WakeupAlarm> armed = alarms_.Armed();
  ASSERT_GE(armed.size(), 1u);
  EXPECT_EQ(armed[0].application, WAKEUP_TEXT);
  EXPECT_EQ(DueAfter(armed[0], 0), 60100);
  const auto waits = LongWaits();
  ASSERT_GE(waits.size(), 1u);
  EXPECT_EQ(waits[0].startTick, 0u);
  EXPECT_EQ(waits[0].timeoutMs, 56000u);
  EXPECT_TRUE(alarms_.List()->empty()) << "every notification cleared";
}

// None of these waits is longer than the 10 s alarm resolution, so the worker must arm nothing and
// go straight back to the device.
TEST_F(GpsWorkerTest, ShortWaitsOpenTheDeviceAgainAtOnce) {
  for (const std::int32_t seconds : {0, 4, 10}) {
    SCOPED_TRACE(seconds);
    devices_.lines["COM3:"] = RMC;
    stop_.Reset();
    listener_.onFix = [this, seconds](int number) {
      // Fixes are numbered across the three rounds, which therefore end at the third, sixth and
      // ninth.
      if (number % 3 == 0) stop_.Set();
      return seconds;
    };
    Run(seconds == 4 ? "COM4" : "COM3");  // a new name each time
    devices_.lines["COM4:"] = RMC;
  }
  EXPECT_TRUE(alarms_.Armed().empty());
  EXPECT_TRUE(LongWaits().empty());
  EXPECT_EQ(clock_.TickCount(), 0u);
}

TEST_F(GpsWorkerTest, WithoutFixReportsEveryTwoSecondsAndPausesAtTheFifteenth) {
  devices_.lines["COM3:"] = GSV;
  listener_.onStatus = [this](std::int32_t status, int number) {
    if (status == GPS_STATUS_SEARCHING && number == 16) stop_.Set();
  };
  Run("COM3");

  const std::vector<ListenerCall> searching = listener_.Statuses(GPS_STATUS_SEARCHING);
  ASSERT_EQ(searching.size(), 16u);
  for (std::size_t i = 0; i < 15; ++i) EXPECT_EQ(searching[i].tick, 2000 * (i + 1)) << i;
  // The pause starts at 30000 and lasts 56000, and the first line after the reopening is reported
  // at once: 86000, not 88000.
  EXPECT_EQ(searching[15].tick, 30000u + 56000u);
  const std::vector<DeviceUse> uses = devices_.Uses();
  ASSERT_EQ(uses.size(), 2u);
  EXPECT_EQ(uses[0].closeTick, 30000u);
  EXPECT_EQ(uses[1].openTick, 86000u);
  ASSERT_EQ(alarms_.Armed().size(), 1u);
  EXPECT_EQ(DueAfter(alarms_.Armed()[0], 30000), 60100);
  ASSERT_EQ(LongWaits().size(), 1u);
  EXPECT_EQ(LongWaits()[0].timeoutMs, 56000u);
}

// Retrying at once would spin a core and flood the status line, whatever the error.
TEST_F(GpsWorkerTest, DeviceErrorsPauseOneAlarmResolution) {
  struct Case {
    std::int32_t status;
    const char* port;
    std::uint32_t readMs;  // how long the failing pass takes
    GpsTroubleKind trouble;
  };
  // The rows fail in different ways: no daemon, no scripted line for COM7, a receiver that never
  // sends, and a zero byte in the data. Only the silent one takes time, 6000 ms a pass.
  for (const Case& c : {Case{GPS_STATUS_DRIVER_ERROR, "GPD0", 0, GpsTroubleKind::NO_LOCATION_SERVICE},
                        Case{GPS_STATUS_PORT_ERROR, "COM7", 0, GpsTroubleKind::PORT_NOT_OPENED},
                        Case{GPS_STATUS_READ_TIMEOUT, "COM3", 6000, GpsTroubleKind::READ_TIMED_OUT},
                        Case{GPS_STATUS_READ_ERROR, "COM5", 0, GpsTroubleKind::READ_FAILED}}) {
    SCOPED_TRACE(c.status);
    devices_.lines = {{"COM3:", ""},                               // silent
                      {"COM5:", std::string("$GPRMC,\0", 8)}};  // a zero byte: bad data
    stop_.Reset();
    listener_.onStatus = [this, &c](std::int32_t status, int number) {
      if (status == c.status && number % 2 == 0) stop_.Set();
    };
    const std::uint32_t start = clock_.TickCount();
    const std::size_t armedBefore = alarms_.Armed().size();
    Run(c.port);
    const std::vector<ListenerCall> errors = listener_.Statuses(c.status);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].tick - start, c.readMs);
    // The wait is 6100, and the next pass adds its own time: for the silent port the errors are
    // 6100 + 6000 = 12100 apart.
    EXPECT_EQ(errors[1].tick - errors[0].tick, 6100 + c.readMs);
    // Two alarms, because the second error arms one as well although its report has already set
    // the stop.
    ASSERT_EQ(alarms_.Armed().size(), armedBefore + 2);
    EXPECT_EQ(DueAfter(alarms_.Armed()[armedBefore], errors[0].tick), 10200);
    EXPECT_EQ(LongWaits().back().timeoutMs, 6100u);
    // The reason goes with the status, named by the port as the settings give it.
    EXPECT_EQ(listener_.Troubles().back(), (GpsTrouble{c.trouble, c.port, ""}));
  }
}

// With an alarm the wait is 6100; without one the worker has to sit out the full 10100 on the
// clock, or a failing port would be tried again too soon.
TEST_F(GpsWorkerTest, ErrorPauseHoldsWhenNoAlarmCanBeArmed) {
  alarms_.refuseArm = true;
  listener_.onStatus = [this](std::int32_t status, int number) {
    if (status == GPS_STATUS_PORT_ERROR && number == 2) stop_.Set();
  };
  Run("COM7");
  const std::vector<ListenerCall> errors = listener_.Statuses(GPS_STATUS_PORT_ERROR);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1].tick - errors[0].tick, 10100u) << "the whole pause, on the clock";
}

TEST_F(GpsWorkerTest, ExitingAsksForTenSecondsAndCallsNoListener) {
  devices_.lines["COM3:"] = RMC;
  // This hook runs before the open is recorded, so two earlier uses mean the third open. The
  // listener cannot end this run, as it is given no fix to answer.
  devices_.onOpen = [this](const std::string&) {
    if (devices_.Uses().size() == 2) stop_.Set();  // at the third open
  };
  applicationExiting = true;
  Run("COM3");
  const std::vector<ListenerCall> calls = listener_.Calls();
  ASSERT_EQ(calls.size(), 2u) << "the configuration's and the thread start's status 0 only";
  EXPECT_FALSE(calls[1].fix);
  EXPECT_TRUE(alarms_.Armed().empty()) << "10 s is not above the alarm resolution";
  EXPECT_TRUE(LongWaits().empty());
  EXPECT_EQ(clock_.TickCount(), 0u);
}

TEST_F(GpsWorkerTest, ErrorWhileTheNameChangesIsNotReported) {
  devices_.lines["COM3:"] = RMC;
  devices_.onOpen = [this](const std::string& name) {
    // Changes the name from inside the failing open, on the worker thread itself, so the error
    // that follows belongs to a name no longer wanted. This brings the third GPS_STATUS_STARTED,
    // after those of the first configuration and the thread start.
    if (name == "COM7:") ConfigureGpsWorker("COM3", listener_, stop_);
  };
  listener_.onFix = [this](int) {
    stop_.Set();
    return 60;
  };
  Run("COM7");
  EXPECT_EQ(listener_.Statuses(GPS_STATUS_STARTED).size(), 3u);
  EXPECT_TRUE(listener_.Statuses(GPS_STATUS_PORT_ERROR).empty());
  const std::vector<DeviceUse> uses = devices_.Uses();
  ASSERT_EQ(uses.size(), 2u);
  EXPECT_EQ(uses[1].name, "COM3:");
  EXPECT_EQ(uses[1].openTick, 0u) << "no pause";
}

TEST_F(GpsWorkerTest, UnexpectedErrorIsReportedLoggedAndTheWorkerStartsAgain) {
  struct Case {
    const char* name;
    bool deviceThrows;  // else the listener throws on the first fix
  };
  for (const Case& c : {Case{"DeviceThrows", true}, Case{"ListenerThrows", false}}) {
    SCOPED_TRACE(c.name);
    testing_support::RecordingLogSink log;
    const std::string port = c.deviceThrows ? "COM3" : "COM4";  // a new name each time
    devices_.lines[port + ":"] = RMC;
    stop_.Reset();
    bool thrown = false;
    // exchange returns the old value, so the first call throws and later ones pass; the restarted
    // worker can then reach a fix.
    auto throwOnce = [&thrown] {
      if (!std::exchange(thrown, true)) throw std::runtime_error("no memory for the port");
    };
    devices_.onOpen = [&](const std::string&) {
      if (c.deviceThrows) throwOnce();
    };
    // When the listener is the one to throw, it does so before the stop is set, so it takes a
    // second fix, after the restart, to end the run.
    listener_.onFix = [&](int) -> std::int32_t {
      if (!c.deviceThrows) throwOnce();
      stop_.Set();
      return 0;
    };
    const std::uint32_t start = clock_.TickCount();
    const std::size_t startedBefore = listener_.Statuses(GPS_STATUS_STARTED).size();
    Run(port);

    const std::vector<ListenerCall> failed = listener_.Statuses(GPS_STATUS_WORKER_FAILED);
    ASSERT_EQ(failed.size(), c.deviceThrows ? 1u : 2u);
    EXPECT_EQ(failed.back().tick, start);
    const std::vector<ListenerCall> started = listener_.Statuses(GPS_STATUS_STARTED);
    ASSERT_EQ(started.size(), startedBefore + 3) << "configured, thread start, restart";
    EXPECT_EQ(started.back().tick - start, 56000u) << "one minute's pause, on the clock";
    ASSERT_FALSE(listener_.Calls().empty());
    EXPECT_TRUE(listener_.Calls().back().fix) << "fixes flow again after the restart";
    EXPECT_EQ(log.Find(LogLevel::Warning, LOG_WORKER, "no memory for the port").size(), 1u);
    EXPECT_TRUE(alarms_.List()->empty());
  }
}

// The stop is set from within the failure report, before the pause of 56000 begins, so the clock
// must not move and no second failure may follow.
TEST_F(GpsWorkerTest, StopEndsThePauseBeforeARestart) {
  devices_.onOpen = [](const std::string&) { throw std::runtime_error("broken"); };
  listener_.onStatus = [this](std::int32_t status, int) {
    if (status == GPS_STATUS_WORKER_FAILED) stop_.Set();
  };
  Run("COM3");
  EXPECT_EQ(listener_.Statuses(GPS_STATUS_WORKER_FAILED).size(), 1u);
  EXPECT_EQ(clock_.TickCount(), 0u) << "no pause waited";
  EXPECT_TRUE(alarms_.List()->empty());
}

// Devices that are no serial port, named in the port map on a real file
// system: each pauses between tries as a missing device does, rather than
// being opened and read again and again; the log names the device and the
// reason once, not at every try.
TEST(GpsWorker, PortsThatAreNoReceiverPauseAsAMissingPortDoes) {
  const testing_support::ScratchFolder folder;
  const std::string settings = folder.File("Tovrik.conf");
  const std::string capture = folder.File("capture.nmea");
  const std::string missing = folder.File("missing");
  testing_support::WriteWholeFile(capture, RMC + "\r\n" + GSV + "\r\n");
  testing_support::WriteWholeFile(settings, "[Ports]\nCOM0=/dev/zero\nCOM1=/dev/urandom\nCOM2=" +
                                                capture + "\nCOM3=/dev/null\nCOM4=" + missing +
                                                "\n");
  constexpr std::uint32_t STRETCH_MS = 60000;
  struct Run {
    int opens;
    std::vector<ListenerCall> calls;
    std::vector<std::string> portWarnings;
    std::vector<std::string> workerWarnings;
    GpsTrouble trouble;  // the last reported
  };
  // The worker on `port` for a simulated minute.
  auto run = [&](const std::string& port) {
    testing_support::RecordingLogSink log;
    SimulatedClock clock;
    FakeWakeupAlarms alarms;
    FakePowerState power;
    CountingDevices devices(settings);
    Event stop(EventReset::Manual);
    RecordingListener listener(clock, stop);
    // Ends the run at the first report from 60000 ms on. A port reported again and again without a
    // pause would run into the listener's limit of 100 calls instead.
    listener.onStatus = [&](std::int32_t, int) {
      if (clock.TickCount() >= STRETCH_MS) stop.Set();
    };
    ConfigureGpsWorker(port, listener, stop);
    StartGpsWorker({clock, alarms, power, devices});
    JoinGpsWorker();
    // Has to happen before the locals go, as the settings still refer to listener and stop.
    ResetWorkerSettings();
    const std::vector<GpsTrouble> troubles = listener.Troubles();
    return Run{devices.opens, listener.Calls(), log.Find(LogLevel::Warning, LOG_LOCATION),
               log.Find(LogLevel::Warning, LOG_WORKER),
               troubles.empty() ? GpsTrouble{} : troubles.back()};
  };
  // The missing port sets the measure for the others. With 6100 ms between tries they fall at 0,
  // 6100 and so on up to 61000, which makes 11 opens, inside the limits of 5 and 15.
  const Run missingPort = run("COM4");
  ASSERT_GE(missingPort.opens, 5);
  ASSERT_LE(missingPort.opens, 15);
  EXPECT_EQ(missingPort.portWarnings,
            std::vector<std::string>{"COM4: " + missing + ": No such file or directory"});
  EXPECT_EQ(missingPort.workerWarnings,
            std::vector<std::string>{"COM4: port unavailable (Unable to open port)"});
  EXPECT_EQ(missingPort.trouble, (GpsTrouble{GpsTroubleKind::PORT_NOT_FOUND, "COM4", missing}));
  const std::pair<const char*, std::string> ports[] = {
      {"COM0", "/dev/zero"}, {"COM1", "/dev/urandom"}, {"COM2", capture}, {"COM3", "/dev/null"}};
  for (const auto& [port, path] : ports) {
    SCOPED_TRACE(port);
    const Run other = run(port);
    EXPECT_EQ(other.opens, missingPort.opens);
    // Equal sizes are needed before the calls are compared by index. Matching ticks as well as
    // statuses show that the pauses have the same length, not just that the errors are the same.
    ASSERT_EQ(other.calls.size(), missingPort.calls.size());
    for (std::size_t i = 0; i < other.calls.size(); ++i) {
      EXPECT_EQ(other.calls[i].status, missingPort.calls[i].status) << i;
      EXPECT_EQ(other.calls[i].tick, missingPort.calls[i].tick) << i;
    }
    EXPECT_EQ(other.portWarnings,
              std::vector<std::string>{std::string(port) + ": " + path + ": not a serial port"});
    EXPECT_EQ(other.trouble, (GpsTrouble{GpsTroubleKind::PORT_NOT_OPENED, port, path}));
  }
}

// The mended exit: a stop ends the worker's long wait, or its pending read, at once.
TEST(GpsWorker, StopEndsTheWorkerWithinASecond) {
  for (const std::string& line : {RMC, std::string()}) {
    SCOPED_TRACE(line.empty() ? "pending read" : "sleep after a fix");
    RealClock clock;
    FakeWakeupAlarms alarms;
    FakePowerState power;
    ScriptedDevices devices(clock);
    devices.lines["COM3:"] = line;
    Event stop(EventReset::Manual);
    RecordingListener listener(clock, stop);
    // Asks for a sleep of 60 s, so a join within one second has to come from the stop.
    listener.onFix = [](int) { return 60; };
    ConfigureGpsWorker(line.empty() ? "COM3" : "COM4", listener, stop);
    devices.lines["COM4:"] = line;
    StartGpsWorker({clock, alarms, power, devices});
    if (line.empty()) {
      // A silent receiver gives no sign that the read has begun, so the worker is allowed 300 ms
      // to reach it; the first read time-out, at 2000 ms, is still far off.
      std::this_thread::sleep_for(300ms);
    } else {
      ASSERT_TRUE(listener.AwaitFixes(1, 5s));
    }
    const auto start = std::chrono::steady_clock::now();
    stop.Set();
    JoinGpsWorker();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(power.UnattendedHeld(), 0) << "the source was destroyed";
  }
  ResetWorkerSettings();
}

// End to end on the real clock: a pseudo-terminal as COM3 through the
// settings file, and gpsd fed through a pseudo-terminal as GPD0.
TEST(GpsWorker, DeliversFixesFromARealReceiverAndFromGpsd) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("tovrik-worker-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  for (const std::string portName : {"COM3", "GPD0"}) {
    SCOPED_TRACE(portName);
    testing_support::PseudoTerminal receiver;
    std::optional<testing_support::GpsdServer> gpsd;
    if (portName == "GPD0") {
      gpsd.emplace();
      ASSERT_TRUE(gpsd->AwaitReady());
      setenv("TOVRIK_GPSD_PORT", gpsd->Port().c_str(), 1);
    }
    std::ofstream(dir / "Tovrik.conf") << "[Ports]\nCOM3=" << receiver.DevicePath() << "\n";
    RealClock clock;
    FakeWakeupAlarms alarms;
    FakePowerState power;
    SystemGpsDevices devices(dir / "Tovrik.conf");
    Event stop(EventReset::Manual);
    RecordingListener listener(clock, stop);
    ConfigureGpsWorker(portName, listener, stop);
    StartGpsWorker({clock, alarms, power, devices});
    // What is sent before the worker has opened the device may be lost, so a sentence goes out
    // about every 100 ms until two fixes have come, for at most 50 rounds, some 5 s.
    for (int sent = 0; sent < 50 && !listener.AwaitFixes(2, 100ms); ++sent) {
      if (gpsd) {
        gpsd->SendRmc("5545.1200", 'S', "03736.6000", 'E', "019.4", "045.0");
      } else {
        receiver.Write("$GPRMC,103003.00,A,5545.1200,S,03736.6000,E,019.4,045.0,161226,,,A*57\r\n");
      }
    }
    stop.Set();
    JoinGpsWorker();
    unsetenv("TOVRIK_GPSD_PORT");
    const std::vector<ListenerCall> calls = listener.Calls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_FALSE(calls[0].fix || calls[1].fix);
    EXPECT_EQ(calls[0].status, GPS_STATUS_STARTED);
    EXPECT_EQ(calls[1].status, GPS_STATUS_STARTED);
    EXPECT_EQ(listener.Statuses(GPS_STATUS_STARTED).size(), 2u);
    EXPECT_TRUE(calls[2].fix);
    // For a fix, status holds the latitude hemisphere; S shows that the position sent above came
    // through.
    EXPECT_EQ(calls[2].status, 'S');
  }
  std::filesystem::remove_all(dir);
  ResetWorkerSettings();
}

}  // namespace
}  // namespace tovrik
