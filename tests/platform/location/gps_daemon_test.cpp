#include "platform/location/gps_daemon.h"

#include <poll.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "gps/driver_position.h"
#include "platform/time/simulated_clock.h"
#include "tests/support/gpsd_server.h"

namespace tovrik {
namespace {

using testing_support::FreeLoopbackPort;
using testing_support::GpsdServer;

TEST(GpsdAddress, DefaultsToLocalhost2947AndFollowsTheEnvironment) {
  unsetenv("TOVRIK_GPSD_HOST");
  unsetenv("TOVRIK_GPSD_PORT");
  EXPECT_EQ(GpsdAddress::FromEnvironment().host, "localhost");
  EXPECT_EQ(GpsdAddress::FromEnvironment().port, "2947");
  setenv("TOVRIK_GPSD_HOST", "127.0.0.1", 1);
  setenv("TOVRIK_GPSD_PORT", "12947", 1);
  EXPECT_EQ(GpsdAddress::FromEnvironment().host, "127.0.0.1");
  EXPECT_EQ(GpsdAddress::FromEnvironment().port, "12947");
  unsetenv("TOVRIK_GPSD_HOST");
  unsetenv("TOVRIK_GPSD_PORT");
}

TEST(GpsdConnection, NoConnectionWhenNoDaemonAnswers) {
  SimulatedClock clock;
  EXPECT_EQ(GpsdConnection::Open({"127.0.0.1", FreeLoopbackPort()}, clock), nullptr);
}

TEST(GpsdConnection, GivesTheNewestFixUntilItIsOlderThanTheMaximumAge) {
  GpsdServer server;
  ASSERT_TRUE(server.AwaitReady());
  SimulatedClock clock(SimulatedClock::Mode::Manual);
  auto gpsd = GpsdConnection::Open({"127.0.0.1", server.Port()}, clock);
  ASSERT_NE(gpsd, nullptr);

  DriverPosition position;
  bool located = false;
  // gpsd needs a few sentences to recognise the receiver.
  for (int attempt = 0; attempt < 40 && !located; ++attempt) {
    server.SendRmc("3330.0000", 'S', "07015.0000", 'W', "019.4", "045.0");
    pollfd data{gpsd->DataFd(), POLLIN, 0};
    poll(&data, 1, 250);
    located = gpsd->GetPosition(position, DRIVER_MAX_AGE_MS) &&
              (position.validFields & GPS_VALID_LATITUDE) != 0;
  }
  ASSERT_TRUE(located);
  EXPECT_EQ(position.validFields, GPS_VALID_LATITUDE | GPS_VALID_LONGITUDE | GPS_VALID_SPEED);
  EXPECT_NEAR(position.latitude, -33.5, 1e-9);
  EXPECT_NEAR(position.longitude, -70.25, 1e-9);
  EXPECT_NEAR(position.speed, 19.4, 1e-3);
  EXPECT_NEAR(position.heading, 45.0, 1e-3);
  EXPECT_GE(position.utcTime.year, 2024);
  GpsFix fix;
  EXPECT_TRUE(FixFromDriverPosition(position, fix));

  // Let the last reports arrive, then age them on the clock.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(gpsd->GetPosition(position, DRIVER_MAX_AGE_MS));
  clock.Advance(DRIVER_MAX_AGE_MS);
  EXPECT_TRUE(gpsd->GetPosition(position, DRIVER_MAX_AGE_MS));
  clock.Advance(1);
  EXPECT_FALSE(gpsd->GetPosition(position, DRIVER_MAX_AGE_MS));
}

}  // namespace
}  // namespace tovrik
