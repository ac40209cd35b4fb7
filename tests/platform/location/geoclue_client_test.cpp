#include "platform/location/geoclue_client.h"

#include <poll.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include "gps/driver_position.h"
#include "platform/location/location_service.h"
#include "platform/time/simulated_clock.h"
#include "tests/support/geoclue_services.h"
#include "tests/support/gpsd_server.h"

namespace tovrik {
namespace {

using namespace std::chrono_literals;
using testing_support::GeoClueStandIn;
using testing_support::PrivateSystemBus;
using testing_support::ScratchFolder;

// 33°30' S 70°15' W at 19.4 knots, course 45.
const std::string SANTIAGO = "3330.0000,S,07015.0000,W,019.4,045.0";

// Takes updates as they come, until the state is not Running or a position
// is there; at most a few seconds.
ServiceState AwaitPosition(GpsDaemon& client, DriverPosition& position) {
  // At most 50 polls of 100 ms, so about 5 seconds. Running out of attempts also returns Running,
  // so that result alone does not prove a position was received; callers check the position's
  // contents too.
  for (int attempt = 0; attempt < 50; ++attempt) {
    // A stored position that is still fresh is returned before the state is looked at, so it can
    // hide that the service has ended.
    if (client.GetPosition(position, DRIVER_MAX_AGE_MS)) return ServiceState::Running;
    const ServiceState state = client.TakeUpdates();
    if (state != ServiceState::Running) return state;
    pollfd data{client.DataFd(), POLLIN, 0};
    poll(&data, 1, 100);
  }
  return ServiceState::Running;
}

class GeoClueClientTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running without a bus.
    ASSERT_FALSE(bus_.Address().empty()) << "dbus-daemon did not start";
    testing_support::WriteRmcCapture(capture_, {SANTIAGO});
  }

  // The stand-in serving the capture's one fix at once on Start, then nothing.
  GeoClueStandIn& StartStandIn(std::vector<std::string> options) {
    options.insert(options.end(), {"--interval", "600000"});
    standIn_.emplace(TOVRIK_GEOCLUE_STAND_IN_PATH, capture_, options);
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns a reference.
    EXPECT_TRUE(standIn_->AwaitReady());
    return *standIn_;
  }

  PrivateSystemBus bus_;
  ScratchFolder folder_;
  std::string capture_ = folder_.File("capture.nmea");
  SimulatedClock clock_{SimulatedClock::Mode::Manual};
  std::optional<GeoClueStandIn> standIn_;
};

TEST_F(GeoClueClientTest, NothingToOpenWithoutTheService) {
  EXPECT_EQ(GeoClueClient::Open(clock_), nullptr);
  // A free port has no gpsd listening, so a daemon running on the test machine cannot answer
  // instead.
  setenv("TOVRIK_GPSD_PORT", testing_support::FreeLoopbackPort().c_str(), 1);
  EXPECT_EQ(OpenLocationService(std::nullopt, clock_), nullptr) << "neither gpsd nor GeoClue";
  unsetenv("TOVRIK_GPSD_PORT");
}

TEST_F(GeoClueClientTest, NoBusNoClient) {
  EXPECT_EQ(GeoClueClient::Open(clock_, "unix:path=" + folder_.File("no-bus")), nullptr);
}

TEST_F(GeoClueClientTest, AsksAsTheApplicationAndStopsWhenClosed) {
  GeoClueStandIn& standIn = StartStandIn({"--accuracy", "5"});
  auto client = GeoClueClient::Open(clock_);
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(standIn.AwaitEvent("start"), "start org.quorl.Tovrik 8 0");

  DriverPosition position;
  ASSERT_EQ(AwaitPosition(*client, position), ServiceState::Running);
  // The heading has no flag among these three, although it is filled in and checked below.
  EXPECT_EQ(position.validFields, GPS_VALID_LATITUDE | GPS_VALID_LONGITUDE | GPS_VALID_SPEED);
  EXPECT_NEAR(position.latitude, -33.5, 1e-9);
  EXPECT_NEAR(position.longitude, -70.25, 1e-9);
  EXPECT_NEAR(position.speed, 19.4, 1e-4) << "m/s on the bus, knots in the record";
  EXPECT_FLOAT_EQ(position.heading, 45.0f);
  const auto& t = position.utcTime;
  EXPECT_EQ(std::vector<int>({t.year, t.month, t.day, t.hour, t.minute, t.second}),
            std::vector<int>({2026, 12, 16, 10, 30, 3}));

  // Destroying the client is what has to bring the stop call to the service.
  client.reset();
  EXPECT_TRUE(standIn.AwaitEvent("stop"));
}

// The receiver's own time says nothing about freshness (a replayed capture is
// years old): the age counts from the update's arrival.
TEST_F(GeoClueClientTest, APositionAgesFromItsArrival) {
  StartStandIn({});
  auto client = GeoClueClient::Open(clock_);
  ASSERT_NE(client, nullptr);
  DriverPosition position;
  ASSERT_EQ(AwaitPosition(*client, position), ServiceState::Running);
  // The limit is inclusive: at exactly the maximum age the position still counts, and one
  // millisecond later it does not.
  clock_.Advance(DRIVER_MAX_AGE_MS);
  EXPECT_TRUE(client->GetPosition(position, DRIVER_MAX_AGE_MS));
  clock_.Advance(1);
  EXPECT_FALSE(client->GetPosition(position, DRIVER_MAX_AGE_MS));
}

TEST_F(GeoClueClientTest, CoarseLocationsAndUnknownSpeedsAreNoFix) {
  constexpr std::uint32_t POSITION = GPS_VALID_LATITUDE | GPS_VALID_LONGITUDE;
  struct Case {
    const char* name;
    std::string rmcFix;  // the RMC fields from latitude to course
    std::vector<std::string> options;
    std::uint32_t validFields;
    float heading;
  };
  // An accuracy of 100 still gives a position and 100.5 does not, though the speed is kept; with
  // no accuracy given the position counts. An empty speed clears its flag, whereas 0.0 is a known
  // speed. A missing heading only reads as 0 and clears no flag.
  const Case cases[] = {
      {"AccuracyUnknown", SANTIAGO, {}, POSITION | GPS_VALID_SPEED, 45.0f},
      {"AtTheLimit", SANTIAGO, {"--accuracy", "100"}, POSITION | GPS_VALID_SPEED, 45.0f},
      {"JustCoarser", SANTIAGO, {"--accuracy", "100.5"}, GPS_VALID_SPEED, 45.0f},
      {"CityLevel", SANTIAGO, {"--accuracy", "25000"}, GPS_VALID_SPEED, 45.0f},
      {"SpeedUnknown", "3330.0000,S,07015.0000,W,,045.0", {}, POSITION, 45.0f},
      {"Standing", "3330.0000,S,07015.0000,W,0.0,045.0", {}, POSITION | GPS_VALID_SPEED, 45.0f},
      {"HeadingUnknown", "3330.0000,S,07015.0000,W,019.4,", {}, POSITION | GPS_VALID_SPEED, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::WriteRmcCapture(capture_, {c.rmcFix});
    StartStandIn(c.options);
    auto client = GeoClueClient::Open(clock_);
    ASSERT_NE(client, nullptr);
    DriverPosition position;
    ASSERT_EQ(AwaitPosition(*client, position), ServiceState::Running);
    EXPECT_EQ(position.validFields, c.validFields);
    EXPECT_FLOAT_EQ(position.heading, c.heading);
    GpsFix fix;
    const std::uint32_t all = POSITION | GPS_VALID_SPEED;
    // A fix needs latitude, longitude and speed together, so a coarse location fails here even
    // though GetPosition succeeded.
    EXPECT_EQ(FixFromDriverPosition(position, fix), c.validFields == all);
    client.reset();
    standIn_.reset();
  }
}

TEST_F(GeoClueClientTest, ARefusalComesAsTheAnswerToStart) {
  GeoClueStandIn& standIn = StartStandIn({"--refuse"});
  auto client = GeoClueClient::Open(clock_);
  // Opening succeeds even when the service will refuse; the refusal shows only later, in the state
  // from TakeUpdates.
  ASSERT_NE(client, nullptr);
  DriverPosition position;
  EXPECT_EQ(AwaitPosition(*client, position), ServiceState::Refused);
  EXPECT_TRUE(standIn.AwaitEvent("refused"));
  EXPECT_EQ(client->TakeUpdates(), ServiceState::Refused) << "stays";
}

TEST_F(GeoClueClientTest, AServiceThatEndsIsGone) {
  GeoClueStandIn& standIn = StartStandIn({});
  auto client = GeoClueClient::Open(clock_);
  ASSERT_NE(client, nullptr);
  DriverPosition position;
  ASSERT_EQ(AwaitPosition(*client, position), ServiceState::Running);
  // The position has to be too old before the service ends, or AwaitPosition would return it with
  // Running and never reach Gone.
  clock_.Advance(DRIVER_MAX_AGE_MS + 1);
  standIn.Kill();
  EXPECT_EQ(AwaitPosition(*client, position), ServiceState::Gone);
  EXPECT_FALSE(client->GetPosition(position, DRIVER_MAX_AGE_MS));
}

// On a phone GeoClue runs only while someone uses it: the bus starts it when
// it is called.
TEST(GeoClueActivation, AServiceTheBusStartsCountsAsPresent) {
  ScratchFolder folder;
  const std::string capture = folder.File("capture.nmea");
  testing_support::WriteRmcCapture(capture, {SANTIAGO});
  const std::string geoclue = "org.freedesktop.GeoClue2";
  // The fixture is not used here, because this bus must know from the start which command to run
  // for the service name.
  PrivateSystemBus bus({{geoclue, {TOVRIK_GEOCLUE_STAND_IN_PATH, "--loop", "--interval", "100",
                                   capture}}});
  ASSERT_FALSE(bus.Address().empty()) << "dbus-daemon did not start";
  // Nobody owns the name yet; the same check after opening shows that the client's call made the
  // bus start the service.
  ASSERT_FALSE(bus.AwaitName(geoclue, 0ms));
  setenv("TOVRIK_GPSD_PORT", testing_support::FreeLoopbackPort().c_str(), 1);
  SimulatedClock clock(SimulatedClock::Mode::Manual);
  auto service = OpenLocationService(std::nullopt, clock);
  // Removed before the assertion below, which would otherwise leave the variable set for later
  // tests when it fails.
  unsetenv("TOVRIK_GPSD_PORT");
  ASSERT_NE(service, nullptr);
  EXPECT_TRUE(bus.AwaitName(geoclue, 0ms));
  DriverPosition position;
  ASSERT_EQ(AwaitPosition(*service, position), ServiceState::Running);
  EXPECT_NEAR(position.latitude, -33.5, 1e-9);
}

}  // namespace
}  // namespace tovrik
