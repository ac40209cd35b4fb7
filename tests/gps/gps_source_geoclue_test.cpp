// The system GPS device on GeoClue: through the GpsSource, on a private
// system bus with the stand-in tool as the service, and gpsd beside it.

#include <stdlib.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>

#include "gps/gps_source.h"
#include "platform/time/event.h"
#include "tests/support/fake_power_state.h"
#include "tests/support/fake_wakeup_alarms.h"
#include "platform/time/simulated_clock.h"
#include "tests/support/geoclue_services.h"
#include "tests/support/gpsd_server.h"

namespace tovrik {
namespace {

using namespace std::chrono_literals;
using testing_support::GeoClueStandIn;
using testing_support::GpsdServer;

const std::string SANTIAGO = "3330.0000,S,07015.0000,W,019.4,045.0";

class GpsSourceGeoClueTest : public testing::Test {
 protected:
  GpsSourceGeoClueTest() {
    testing_support::WriteRmcCapture(capture_, {SANTIAGO});
    // A free port has no listener, so the search for gpsd fails unless a test starts a server and
    // puts its port here.
    setenv("TOVRIK_GPSD_PORT", testing_support::FreeLoopbackPort().c_str(), 1);
    unsetenv("TOVRIK_LOCATION_SERVICE");
    clock_.SetFdGrace(250ms);
  }
  ~GpsSourceGeoClueTest() override {
    source_.reset();
    unsetenv("TOVRIK_GPSD_PORT");
    unsetenv("TOVRIK_LOCATION_SERVICE");
  }
  void SetUp() override { ASSERT_FALSE(bus_.Address().empty()) << "dbus-daemon did not start"; }

  GeoClueStandIn& StartStandIn(std::vector<std::string> options) {
    standIn_.emplace(TOVRIK_GEOCLUE_STAND_IN_PATH, capture_, options);
    EXPECT_TRUE(standIn_->AwaitReady());
    return *standIn_;
  }

  // Reads and decodes until a fix comes or the source throws; at most a few seconds.
  std::optional<GpsFix> ReadFix(const std::function<void()>& beforeRead = [] {}) {
    for (int attempt = 0; attempt < 40; ++attempt) {
      beforeRead();
      source_->ReadLine();
      GpsFix fix;
      // The line just read is dropped and Decode gets an empty one: with this device the fix comes
      // from what the source holds, not from text.
      if (source_->Decode("", fix)) return fix;
    }
    return std::nullopt;
  }

  // The gps_exception of the next reads (until one throws), as "code message".
  std::string ReadFailure() {
    try {
      for (int attempt = 0; attempt < 40; ++attempt) source_->ReadLine();
    } catch (const gps_exception& error) {
      EXPECT_FALSE(source_->IsOpen()) << "closed after every throw";
      return std::to_string(error.code) + " " + error.what();
    }
    return "no gps_exception";
  }

  // Setting the port name already opens the device, so a service that is not there shows up here
  // and not in a read.
  std::string OpenFailure() {
    try {
      source_->SetPortName(DRIVER_DEVICE_NAME);
    } catch (const gps_exception& error) {
      return std::to_string(error.code) + " " + error.what();
    }
    return "opened";
  }

  testing_support::PrivateSystemBus bus_;
  testing_support::ScratchFolder folder_;
  std::string capture_ = folder_.File("capture.nmea");
  SimulatedClock clock_;
  FakeWakeupAlarms alarms_;
  FakePowerState power_;
  Event stop_{EventReset::Manual};
  TimedWakeup wakeup_{clock_, alarms_, &stop_};
  SystemGpsDevices devices_{folder_.File("Tovrik.conf")};
  // Optional so that a test can replace it with a fresh source between cases. It comes after the
  // clock, wakeup and devices it is given, which must be built first.
  std::optional<GpsSource> source_{std::in_place, GpsSourceServices{clock_, wakeup_, power_,
                                                                    devices_, &stop_}};
  std::optional<GeoClueStandIn> standIn_;
};

TEST_F(GpsSourceGeoClueTest, FixesWhileOpenStartAndStopWithOpenAndClose) {
  GeoClueStandIn& standIn = StartStandIn({"--loop", "--interval", "100"});
  source_->SetPortName(DRIVER_DEVICE_NAME);
  // The port name is set only once. In the second cycle the read itself must open the device again
  // after Close, which is why two starts and two stops are expected.
  for (int cycle = 0; cycle < 2; ++cycle) {
    SCOPED_TRACE(cycle);
    const std::optional<GpsFix> fix = ReadFix();
    ASSERT_TRUE(fix);
    EXPECT_EQ(fix->latHemisphere, 'S');
    EXPECT_NEAR(fix->latitude, 33.5, 1e-9);
    EXPECT_EQ(fix->lonHemisphere, 'W');
    EXPECT_NEAR(fix->longitude, 70.25, 1e-9);
    EXPECT_NEAR(fix->speed, 19.4 * KNOTS_TO_KMH, 1e-3);
    EXPECT_NEAR(fix->course, 45.0, 1e-9);
    source_->Close();
    EXPECT_TRUE(standIn.AwaitEvent("stop")) << "GeoClue may switch the receiver off";
  }
  EXPECT_EQ(standIn.CountEvents("start"), 2);
  EXPECT_EQ(standIn.CountEvents("stop"), 2);
}

// GeoClue answers Start after its agent has asked the user, so the answer
// comes in a read, not in the open.
TEST_F(GpsSourceGeoClueTest, AStartRefusedOrFailedIsCode3) {
  const std::pair<const char*, std::string> cases[] = {
      {"--refuse", std::string("3 ") + DRIVER_ACCESS_REFUSED},
      {"--fail-start", std::string("3 ") + DRIVER_OPEN_FAILED},
  };
  for (const auto& [option, failure] : cases) {
    SCOPED_TRACE(option);
    StartStandIn({option});
    source_->SetPortName(DRIVER_DEVICE_NAME);
    EXPECT_EQ(ReadFailure(), failure);
    // A null result means that no event of this name exists any more.
    EXPECT_EQ(Event::OpenNamed(FIX_EVENT_NAME), nullptr) << "the event went with the device";
    EXPECT_EQ(ReadFailure(), failure) << "asks again at the next read";
    // Each failing read sequence closed the device, so the second one had to send its own Start.
    EXPECT_EQ(standIn_->CountEvents("start"), 2);
    source_.emplace(GpsSourceServices{clock_, wakeup_, power_, devices_, &stop_});
  }
}

TEST_F(GpsSourceGeoClueTest, ServiceKilledDuringAWaitIsCode6) {
  clock_.SetMode(SimulatedClock::Mode::Manual);
  // The interval of 600000 ms is ten minutes: the first fix arrives, and no second one comes to
  // end the wait that the test wants to interrupt.
  GeoClueStandIn& standIn = StartStandIn({"--interval", "600000"});
  source_->SetPortName(DRIVER_DEVICE_NAME);
  ASSERT_TRUE(ReadFix());
  std::string failure;
  std::thread reader([&] { failure = ReadFailure(); });
  // The service may be killed only once the reader is blocked, or the failure would not fall into
  // a wait. The reader's string is looked at after the join, so the two threads do not share it.
  ASSERT_TRUE(clock_.AwaitBlockedWaiters(1, 5s));
  standIn.Kill();
  reader.join();
  EXPECT_EQ(failure, "6 Wait GPS failed");
}

// Which service "GPD0:" opens: gpsd sends 55°45' N, the stand-in 33°30' S.
TEST_F(GpsSourceGeoClueTest, ChoosesGpsdFirstThenGeoClueUnlessForced) {
  struct Case {
    const char* name;
    const char* forced;  // TOVRIK_LOCATION_SERVICE, or null
    bool gpsd;
    bool geoclue;
    std::string expected;  // the hemisphere of the fix, or the open failure
  };
  const std::string notAvailable = std::string("3 ") + DRIVER_OPEN_FAILED;
  const Case cases[] = {
      {"GpsdPreferred", nullptr, true, true, "N"},
      {"GeoClueWithoutGpsd", nullptr, false, true, "S"},
      {"Neither", nullptr, false, false, notAvailable},
      {"ForcedGeoClue", "geoclue", true, true, "S"},
      {"ForcedGeoClueAbsent", "geoclue", true, false, notAvailable},
      {"ForcedGpsdAbsent", "gpsd", false, true, notAvailable},
      {"UnknownNameChoosesAsUsual", "GeoClue", false, true, "S"},
  };
  // Each case sets up services and environment first and opens afterwards, because the choice of
  // service is made at the open.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<GpsdServer> gpsd;
    if (c.gpsd) {
      gpsd.emplace();
      ASSERT_TRUE(gpsd->AwaitReady());
      setenv("TOVRIK_GPSD_PORT", gpsd->Port().c_str(), 1);
    }
    if (c.geoclue) StartStandIn({"--loop", "--interval", "100"});
    if (c.forced != nullptr) setenv("TOVRIK_LOCATION_SERVICE", c.forced, 1);

    std::string outcome = OpenFailure();
    if (outcome == "opened") {
      const std::optional<GpsFix> fix = ReadFix([&] {
        if (gpsd) gpsd->SendRmc("5545.1200", 'N', "03736.6000", 'E', "019.4", "045.0");
      });
      // The two services report opposite hemispheres, so the letter alone tells which one
      // delivered the fix.
      outcome = fix ? std::string(1, fix->latHemisphere) : "no fix";
    }
    EXPECT_EQ(outcome, c.expected);
    if (standIn_) {
      EXPECT_EQ(standIn_->CountEvents("client") > 0, c.expected == "S") << "asked GeoClue";
    }

    source_.emplace(GpsSourceServices{clock_, wakeup_, power_, devices_, &stop_});
    standIn_.reset();
    setenv("TOVRIK_GPSD_PORT", testing_support::FreeLoopbackPort().c_str(), 1);
    unsetenv("TOVRIK_LOCATION_SERVICE");
  }
}

}  // namespace
}  // namespace tovrik
