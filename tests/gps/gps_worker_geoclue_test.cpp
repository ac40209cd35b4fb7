// The worker end to end on Debian's GeoClue2 daemon, fed NMEA through a UNIX
// socket, on a private system bus.

#include <stdlib.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "gps/gps_devices.h"
#include "gps/gps_worker.h"
#include "platform/time/event.h"
#include "tests/support/fake_power_state.h"
#include "tests/support/fake_wakeup_alarms.h"
#include "platform/time/real_clock.h"
#include "tests/support/geoclue_services.h"
#include "tests/support/gpsd_server.h"

namespace tovrik {
namespace {

using namespace std::chrono_literals;

// Keeps the fixes; every fix lets the device close and opens it again at once.
class FixCollector : public GpsListener {
 public:
  void OnGpsStatus(std::int32_t) override {}
  std::int32_t OnGpsFix(const GpsFix& fix) override {
    std::lock_guard lock(mutex_);
    fixes_.push_back(fix);
    changed_.notify_all();
    return 0;
  }
  std::vector<GpsFix> AwaitFixes(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, timeout, [&] { return fixes_.size() >= count; });
    return fixes_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<GpsFix> fixes_;
};

TEST(GpsWorkerGeoClue, FixesFromGeoClueWhichSwitchesItsReceiverOffBetween) {
  testing_support::PrivateSystemBus bus;
  ASSERT_FALSE(bus.Address().empty()) << "dbus-daemon did not start";
  testing_support::ScratchFolder folder;
  const std::string capture = folder.File("capture.nmea");
  testing_support::WriteRmcCapture(capture, {"3330.0000,S,07015.0000,W,019.4,045.0",
                                             "3330.0100,S,07015.0100,W,019.4,045.0",
                                             "3330.0200,S,07015.0200,W,019.4,045.0"});
  testing_support::RealGeoClue geoclue(bus, capture);
  ASSERT_TRUE(geoclue.AwaitReady(20s)) << "GeoClue with its agent did not come up";
  setenv("TOVRIK_GPSD_PORT", testing_support::FreeLoopbackPort().c_str(), 1);

  RealClock clock;
  FakeWakeupAlarms alarms;
  FakePowerState power;
  SystemGpsDevices devices(folder.File("Tovrik.conf"));
  Event stop(EventReset::Manual);
  FixCollector listener;
  ConfigureGpsWorker("GPD0", listener, stop);
  StartGpsWorker({clock, alarms, power, devices});
  const std::vector<GpsFix> fixes = listener.AwaitFixes(2, 30s);
  // Every fix closed the device: GeoClue stopped its NMEA source and connected
  // again when the next open started it.
  for (int attempt = 0; attempt < 100 && geoclue.NmeaConnections() < 2; ++attempt) {
    std::this_thread::sleep_for(50ms);
  }
  stop.Set();
  JoinGpsWorker();
  static NullGpsListener none;
  ConfigureGpsWorker("", none, stop);
  unsetenv("TOVRIK_GPSD_PORT");

  ASSERT_GE(fixes.size(), 2u);
  for (const GpsFix& fix : fixes) {
    EXPECT_EQ(fix.latHemisphere, 'S');
    EXPECT_NEAR(fix.latitude, 33.5, 0.001);
    EXPECT_EQ(fix.lonHemisphere, 'W');
    EXPECT_NEAR(fix.longitude, 70.25, 0.001);
    EXPECT_NEAR(fix.speed, 19.4 * KNOTS_TO_KMH, 1e-3);
  }
  EXPECT_GE(geoclue.NmeaConnections(), 2);
}

}  // namespace
}  // namespace tovrik
