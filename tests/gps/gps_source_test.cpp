/*
 * Drives a GpsSource against a pseudo-terminal acting as the serial receiver and against a gpsd
 * server, with time, wake-up alarms and power state under the test's control. A test names a port,
 * which opens it, feeds bytes or reports and calls ReadLine. A serial port returns the text
 * itself; the driver device returns an event name, and Decode then fetches the position. Failures
 * surface as gps_exception with a code and a message, after which the source is closed and the
 * next ReadLine opens it again.
 */
#include "gps/gps_source.h"

#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/time/event.h"
#include "tests/gps/counting_devices.h"
#include "tests/support/fake_power_state.h"
#include "tests/support/fake_wakeup_alarms.h"
#include "platform/time/simulated_clock.h"
#include "tests/support/gpsd_server.h"
#include "tests/support/pseudo_terminal.h"

namespace tovrik {
namespace {

using testing_support::GpsdServer;
using testing_support::PseudoTerminal;

class GpsSourceTest : public testing::Test {
 protected:
  GpsSourceTest() {
    // GPD0 falls back to GeoClue: keep it off the machine's own system bus.
    setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + (dir_ / "no-bus").string()).c_str(), 1);
    // An ofstream creates no folders, so this has to come before the settings file is written.
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "Tovrik.conf") << "[Ports]\nCOM3=" << receiver_.DevicePath()
                                        << "\nCOM4=" << (dir_ / "no-such-tty").string()
                                        << "\nCOM5=/dev/null\n";
  }
  // Environment variables belong to the whole process, so they are cleared here, which also covers
  // a test that returned early from an ASSERT.
  ~GpsSourceTest() override {
    std::filesystem::remove_all(dir_);
    unsetenv("TOVRIK_GPSD_PORT");
    unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
  }

  // Reads once and expects a gps_exception with exactly this code and text. The source is left
  // closed, so a caller that goes on has to open it or let the next ReadLine do so.
  void ExpectThrow(std::int32_t code, const std::string& message) {
    try {
      source_.ReadLine();
      ADD_FAILURE() << "no gps_exception, expected " << message;
    } catch (const gps_exception& error) {
      EXPECT_EQ(error.code, code);
      EXPECT_STREQ(error.what(), message.c_str());
    }
    EXPECT_FALSE(source_.IsOpen()) << "closed after every throw";
  }

  std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("tovrik-source-" + std::to_string(getpid()));
  PseudoTerminal receiver_;
  SimulatedClock clock_;
  FakeWakeupAlarms alarms_;
  FakePowerState power_;
  Event stop_{EventReset::Manual};
  TimedWakeup wakeup_{clock_, alarms_, &stop_};
  CountingDevices devices_{dir_ / "Tovrik.conf"};
  // Declared last, so it is destroyed first, while the clock, devices and stop event it was given
  // still exist.
  GpsSource source_{{clock_, wakeup_, power_, devices_, &stop_}};
};

TEST_F(GpsSourceTest, SerialLinesAndLimits) {
  const std::string rmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,120408,003.1,W*6A";
  struct Case {
    const char* name;
    std::string input;
    std::string line;  // empty: the read throws `code` with `message`
    std::int32_t code;
    std::string message;
    std::uint32_t ticks;  // simulated time the read takes
  };
  // Two cases send 201 bytes: 199 characters with CR LF pass, 201 without a line end fail. The
  // explicit length 9 keeps the zero byte in the string; a plain literal would end before it. A
  // part line followed by silence costs the same 6000 ticks as no data.
  const Case cases[] = {
      {"WholeLine", rmc + "\r\n", rmc + "\r\n", 0, "", 0},
      {"LoneCrIsKept", "a\rb\r\n", "a\rb\r\n", 0, "", 0},
      {"199PlusCrLf", std::string(199, 'x') + "\r\n", std::string(199, 'x') + "\r\n", 0, "", 0},
      {"201WithoutCrLf", std::string(201, 'x'), "", 6, "Read port failed: 13", 0},
      {"ZeroByte", std::string("$GPRMC,1\0", 9), "", 6, "Read port failed: 13", 0},
      {"Silence", "", "", 5, "Read port failed: 1460", 6000},
      {"PartLineThenSilence", "$GPRMC,1", "", 5, "Read port failed: 1460", 6000},
  };
  source_.SetPortName("COM3:");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed after a case that threw, because the throw closed the source.
    source_.Open();
    receiver_.Write(c.input);
    const std::uint32_t start = clock_.TickCount();
    if (c.line.empty()) {
      ExpectThrow(c.code, c.message);
    } else {
      EXPECT_EQ(source_.ReadLine(), c.line);
    }
    EXPECT_EQ(clock_.TickCount() - start, c.ticks);
  }
}

TEST_F(GpsSourceTest, HangUpIsAFailedReadNotSilence) {
  source_.SetPortName("COM3:");
  receiver_.Close();
  ExpectThrow(6, "Read port failed: 5");  // EIO
  // Silence would have given code 5 after 6000 ticks; an unmoved clock shows that the hang-up is
  // noticed at once.
  EXPECT_EQ(clock_.TickCount(), 0u);
}

// COM5 is /dev/null: a device, but no serial port.
TEST_F(GpsSourceTest, MissingDeviceOrNoSerialPortThrowsCode4OnEveryOpen) {
  for (const char* name : {"COM4:", "COM5:", "COM12:", "NUL:"}) {
    SCOPED_TRACE(name);
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        // The first attempt opens through the name, the second through Open, which must fail the
        // same way and not take the failed name for an open port.
        attempt == 0 ? source_.SetPortName(name) : source_.Open();
        ADD_FAILURE() << "opened";
      } catch (const gps_exception& error) {
        EXPECT_EQ(error.code, 4);
        EXPECT_STREQ(error.what(), "Unable to open port");
      }
    }
    ExpectThrow(4, "Unable to open port");  // ReadLine opens again
  }
}

TEST_F(GpsSourceTest, SameNameNeitherClosesNorReopens) {
  source_.SetPortName("COM3:");
  source_.SetPortName("COM3:");
  EXPECT_EQ(devices_.opens, 1);
  EXPECT_TRUE(source_.IsOpen());
  source_.Close();
  source_.Close();  // closing a closed source does nothing
  // The name is unchanged, so the closed source stays closed here; it is the read below that makes
  // the second open.
  source_.SetPortName("COM3:");
  EXPECT_FALSE(source_.IsOpen());
  receiver_.Write("$GPGSV\r\n");
  EXPECT_EQ(source_.ReadLine(), "$GPGSV\r\n");  // opens again
  EXPECT_EQ(devices_.opens, 2);
}

TEST_F(GpsSourceTest, HoldsUnattendedModeAndClosesTheDeviceWhenDestroyed) {
  EXPECT_EQ(power_.UnattendedHeld(), 1);
  {
    // Also covers a source without a stop event. Holds add up: the fixture's own source accounts
    // for one, this one for the second.
    GpsSource other({clock_, wakeup_, power_, devices_, nullptr});
    EXPECT_EQ(power_.UnattendedHeld(), 2);
    other.SetPortName("COM3:");
    EXPECT_TRUE(receiver_.IsDeviceOpen());
    other.Close();
    EXPECT_FALSE(receiver_.IsDeviceOpen());
    other.Open();
    EXPECT_TRUE(receiver_.IsDeviceOpen());
  }
  EXPECT_FALSE(receiver_.IsDeviceOpen()) << "destroying an open source closes it";
  EXPECT_EQ(power_.UnattendedHeld(), 1);
}

TEST_F(GpsSourceTest, StopEndsTheReadAndCloses) {
  source_.SetPortName("COM3:");
  stop_.Set();
  EXPECT_THROW(source_.ReadLine(), GpsStopRequested);
  EXPECT_FALSE(source_.IsOpen());
}

TEST_F(GpsSourceTest, SerialDecodeIsTheRmcDecoder) {
  source_.SetPortName("COM3:");
  GpsFix fix;
  EXPECT_TRUE(source_.Decode(
      "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,120408,003.1,W*6A\r\n", fix));
  // 48 degrees and 07.038 minutes: 48 + 7.038 / 60 = 48.1173.
  EXPECT_DOUBLE_EQ(fix.latitude, 48.1173);
  EXPECT_FALSE(source_.Decode("$GPGGA,123519,4807.038,N\r\n", fix));
}

TEST_F(GpsSourceTest, DriverWithoutGpsdThrowsCode3AndReleasesTheEvent) {
  // Nothing listens on this port and the fixture's bus address leads nowhere, so neither gpsd nor
  // GeoClue can answer.
  setenv("TOVRIK_GPSD_PORT", testing_support::FreeLoopbackPort().c_str(), 1);
  try {
    source_.SetPortName(DRIVER_DEVICE_NAME);
    ADD_FAILURE() << "opened";
  } catch (const gps_exception& error) {
    EXPECT_EQ(error.code, 3);
    EXPECT_STREQ(error.what(), "Error opening GPS IM driver");
  }
  EXPECT_FALSE(source_.IsOpen());
  EXPECT_EQ(Event::OpenNamed(FIX_EVENT_NAME), nullptr);
  ExpectThrow(3, "Error opening GPS IM driver");
}

TEST_F(GpsSourceTest, DriverWithoutAWakeupReturnsAtOnce) {
  GpsdServer gpsd;
  ASSERT_TRUE(gpsd.AwaitReady());
  setenv("TOVRIK_GPSD_PORT", gpsd.Port().c_str(), 1);
  source_.SetPortName(DRIVER_DEVICE_NAME);
  alarms_.refuseArm = true;
  EXPECT_EQ(source_.ReadLine(), NAMED_EVENT_PREFIX + FIX_EVENT_NAME);
  EXPECT_EQ(clock_.TickCount(), 0u);
  GpsFix fix;
  EXPECT_FALSE(source_.Decode("", fix)) << "no report yet";
}

TEST_F(GpsSourceTest, DriverDecodesAFixFromGpsdAndFailsWhenGpsdGoes) {
  GpsdServer gpsd;
  ASSERT_TRUE(gpsd.AwaitReady());
  setenv("TOVRIK_GPSD_PORT", gpsd.Port().c_str(), 1);
  clock_.SetFdGrace(std::chrono::milliseconds(250));
  source_.SetPortName(DRIVER_DEVICE_NAME);
  GpsFix fix;
  bool located = false;
  // A report may not have reached the source by the first wait, so the sentence is sent again
  // before each of up to 40 reads.
  for (int attempt = 0; attempt < 40 && !located; ++attempt) {
    gpsd.SendRmc("3330.0000", 'S', "07015.0000", 'W', "019.4", "045.0");
    const auto armedBefore = clock_.Now();
    EXPECT_EQ(source_.ReadLine(), NAMED_EVENT_PREFIX + FIX_EVENT_NAME);
    located = source_.Decode("", fix);
    const std::vector<WakeupAlarm> armed = alarms_.Armed();
    ASSERT_FALSE(armed.empty());
    EXPECT_EQ(armed.back().application, NAMED_EVENT_PREFIX + FIX_EVENT_NAME);
    EXPECT_EQ(armed.back().due - armedBefore, std::chrono::milliseconds(10100));
    EXPECT_TRUE(alarms_.List()->empty()) << "cleared after the wait";
  }
  ASSERT_TRUE(located);
  EXPECT_EQ(fix.latHemisphere, 'S');
  // 3330.0000 is 33 degrees 30 minutes, so 33.5; the south stays in latHemisphere and does not
  // turn the value negative.
  EXPECT_NEAR(fix.latitude, 33.5, 1e-9);
  EXPECT_EQ(fix.lonHemisphere, 'W');
  EXPECT_NEAR(fix.longitude, 70.25, 1e-9);
  EXPECT_NEAR(fix.speed, 19.4 * 1.852, 1e-3);

  gpsd.Kill();
  ExpectThrow(6, "Wait GPS failed");
}

}  // namespace
}  // namespace tovrik
