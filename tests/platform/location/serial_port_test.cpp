#include "platform/location/serial_port.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/time/event.h"
#include "platform/time/simulated_clock.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/recording_log_sink.h"
#include "tests/support/scratch_folder.h"

namespace tovrik {
namespace {

using Result = SerialRead::Result;

class TtySerialPortTest : public testing::Test {
 protected:
  std::unique_ptr<TtySerialPort> Open() {
    return TtySerialPort::Open(receiver_.DevicePath(), clock_, &stop_);
  }

  testing_support::PseudoTerminal receiver_;
  SimulatedClock clock_{SimulatedClock::Mode::AutoAdvance};
  Event stop_{EventReset::Manual};
};

TEST_F(TtySerialPortTest, ReadsBytesOnARawLineAt4800Baud) {
  auto port = Open();
  ASSERT_NE(port, nullptr);
  receiver_.Write("$\r\n");
  for (const unsigned char expected : {'$', '\r', '\n'}) {
    const SerialRead read = port->ReadByte();
    ASSERT_EQ(read.result, Result::Byte);
    EXPECT_EQ(read.byte, expected);
  }
  EXPECT_EQ(clock_.TickCount(), 0u) << "bytes that are there come without waiting";

  const int fd = open(receiver_.DevicePath().c_str(), O_RDONLY | O_NOCTTY);
  termios mode{};
  ASSERT_EQ(tcgetattr(fd, &mode), 0);
  close(fd);
  EXPECT_EQ(cfgetispeed(&mode), static_cast<speed_t>(B4800));
  EXPECT_EQ(mode.c_cflag & (CSIZE | PARENB | CSTOPB), static_cast<tcflag_t>(CS8));
  EXPECT_EQ(mode.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_EQ(mode.c_iflag & (ICRNL | IXON), 0u) << "CR must arrive as CR";
  EXPECT_EQ(mode.c_cc[VMIN], 0);
  EXPECT_EQ(mode.c_cc[VTIME], 20);
}

TEST_F(TtySerialPortTest, SilenceIsNothingAfterTheReadTimeOut) {
  auto port = Open();
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->ReadByte().result, Result::Nothing);
  EXPECT_EQ(clock_.TickCount(), SERIAL_READ_TIMEOUT_MS);
}

TEST_F(TtySerialPortTest, HangUpFailsAtOnceWithEio) {
  auto port = Open();
  ASSERT_NE(port, nullptr);
  receiver_.Close();
  const SerialRead hungUp = port->ReadByte();
  EXPECT_EQ(hungUp.result, Result::Failed);
  EXPECT_EQ(hungUp.error, EIO);
  EXPECT_EQ(clock_.TickCount(), 0u) << "a hang-up is not a time-out";
}

// Devices that poll calls readable but that are no serial port: they would
// give zero bytes, random bytes or the end of their input at every read.
TEST(TtySerialPort, DeviceThatIsNoTerminalIsRefusedWithEnotty) {
  const testing_support::ScratchFolder folder;
  const std::string fifo = folder.File("fifo");
  const std::string empty = folder.File("empty");
  const std::string capture = folder.File("capture.nmea");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  testing_support::WriteWholeFile(empty, "");
  testing_support::WriteWholeFile(capture, "$GPGSV,1,1,02,05,40,083,,12,22,310,*70\r\n");
  for (const std::string& path : {std::string("/dev/null"), std::string("/dev/zero"),
                                  std::string("/dev/urandom"), empty, capture, fifo}) {
    SCOPED_TRACE(path);
    SimulatedClock clock;
    errno = 0;
    EXPECT_EQ(TtySerialPort::Open(path, clock, nullptr), nullptr);
    EXPECT_EQ(errno, ENOTTY);
  }
}

TEST_F(TtySerialPortTest, OpenAndCloseAreLoggedWithThePath) {
  testing_support::RecordingLogSink log;
  Open().reset();
  const std::string path = receiver_.DevicePath();
  EXPECT_EQ(log.Find(LogLevel::Debug, LOG_LOCATION, path),
            (std::vector<std::string>{"serial port opened: " + path,
                                      "serial port closed: " + path}));
}

TEST_F(TtySerialPortTest, StopEndsAPendingRead) {
  clock_.SetMode(SimulatedClock::Mode::Manual);  // the read blocks until stopped
  auto port = Open();
  ASSERT_NE(port, nullptr);
  std::thread stopper([this] {
    clock_.AwaitBlockedWaiters(1, std::chrono::seconds(5));
    stop_.Set();
  });
  EXPECT_EQ(port->ReadByte().result, Result::Stopped);
  stopper.join();
}

TEST_F(TtySerialPortTest, PurgeDiscardsPendingInput) {
  auto port = Open();
  ASSERT_NE(port, nullptr);
  receiver_.Write("abc");
  ASSERT_EQ(port->ReadByte().byte, 'a');
  port->Purge();
  receiver_.Write("d");
  const SerialRead read = port->ReadByte();
  EXPECT_EQ(read.result, Result::Byte);
  EXPECT_EQ(read.byte, 'd');
}

TEST(TtySerialPort, MissingDeviceGivesNoPortAndTheErrno) {
  SimulatedClock clock;
  errno = 0;
  EXPECT_EQ(TtySerialPort::Open("/dev/tovrik-no-such-tty", clock, nullptr), nullptr);
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace tovrik
