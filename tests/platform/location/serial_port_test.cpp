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

// Devices at the end of their input while poll calls them readable: each read
// returns 0 at once, which must end the reading rather than repeat it.
TEST(TtySerialPort, EndOfInputWhileReadableFailsAtOnceWithEio) {
  const testing_support::ScratchFolder folder;
  const std::string fifo = folder.File("fifo");
  const std::string empty = folder.File("empty");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  testing_support::WriteWholeFile(empty, "");
  struct Case {
    const char* name;
    std::string path;
    bool writerLeaves;  // a writer opens the device and closes it again
  };
  const Case cases[] = {
      {"DevNull", "/dev/null", false},
      {"EmptyFile", empty, false},
      {"FifoWhoseWriterLeft", fifo, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedClock clock(SimulatedClock::Mode::AutoAdvance);
    auto port = TtySerialPort::Open(c.path, clock, nullptr);
    ASSERT_NE(port, nullptr);
    if (c.writerLeaves) close(open(c.path.c_str(), O_WRONLY | O_NONBLOCK));
    const SerialRead read = port->ReadByte();
    EXPECT_EQ(read.result, Result::Failed);
    EXPECT_EQ(read.error, EIO);
    EXPECT_EQ(clock.TickCount(), 0u) << "no time-out waited";
  }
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
