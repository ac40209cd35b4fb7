#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tovrik {

class Clock;
class Event;

// A read of one byte waits at most this long (the port's VTIME of 2 s).
inline constexpr std::uint32_t SERIAL_READ_TIMEOUT_MS = 2000;

struct SerialRead {
  enum class Result {
    Byte,     // `byte` holds it
    Nothing,  // no byte within SERIAL_READ_TIMEOUT_MS
    Failed,   // `error` holds the errno; EIO when the device hung up
    Stopped,  // the stop event was set during the wait
  };
  Result result = Result::Nothing;
  unsigned char byte = 0;
  int error = 0;
};

// A serial port that delivers a receiver's bytes. Its waits go through a Clock.
class SerialPort {
 public:
  virtual ~SerialPort() = default;
  virtual SerialRead ReadByte() = 0;
  // Discards pending input and output.
  virtual void Purge() = 0;
};

// A tty device opened read-only: raw 8N1, 4800 baud, VMIN 0 / VTIME 20. A
// device that is no terminal (a file, a FIFO, /dev/zero) is not opened. A
// device that goes away (an unplugged USB receiver, the far side of a
// pseudo-terminal closed) fails with EIO at once, as a hang-up, rather than
// being read again and again until the time-out.
class TtySerialPort : public SerialPort {
 public:
  // nullptr, with errno set, when the device cannot be opened or is no
  // terminal (ENOTTY) or refuses the line settings. `stop` may be
  // null; when set, it ends a pending read.
  static std::unique_ptr<TtySerialPort> Open(const std::string& path, Clock& clock,
                                             Event* stop);
  ~TtySerialPort() override;
  TtySerialPort(const TtySerialPort&) = delete;
  TtySerialPort& operator=(const TtySerialPort&) = delete;

  SerialRead ReadByte() override;
  void Purge() override;

 private:
  TtySerialPort(int fd, std::string path, Clock& clock, Event* stop);

  int fd_;
  std::string path_;
  Clock& clock_;
  Event* stop_;
};

}  // namespace tovrik
