// libFuzzer target: the serial line reader fed any byte stream. The first byte
// chooses how the stream ends (silence, a hang-up or a stop), the rest is what
// the port delivers. Every line handed out ends with CR LF, holds no zero byte
// and fits a receiver's line; every failure is one of the reader's codes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "gps/gps_source.h"
#include "platform/time/event.h"
#include "tests/support/fake_power_state.h"
#include "tests/support/fake_wakeup_alarms.h"
#include "platform/time/simulated_clock.h"

namespace {

using namespace tovrik;

enum class Ending { Silence, HangUp, Stop };

// Hands out the bytes one read at a time; after the last one the ending. A read
// that finds nothing takes the port's full wait on the simulated clock.
class ScriptedPort : public SerialPort {
 public:
  ScriptedPort(std::span<const std::uint8_t> bytes, Ending ending, SimulatedClock& clock,
               Event& stop)
      : bytes_(bytes), ending_(ending), clock_(clock), stop_(stop) {}

  SerialRead ReadByte() override {
    if (next_ < bytes_.size()) return {SerialRead::Result::Byte, bytes_[next_++]};
    switch (ending_) {
      case Ending::HangUp:
        return {SerialRead::Result::Failed, 0, 5};
      case Ending::Stop:
        stop_.Set();
        return {SerialRead::Result::Stopped};
      case Ending::Silence:
        break;
    }
    clock_.Advance(SERIAL_READ_TIMEOUT_MS);
    return {SerialRead::Result::Nothing};
  }
  void Purge() override {}
  bool Exhausted() const { return next_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t next_ = 0;
  Ending ending_;
  SimulatedClock& clock_;
  Event& stop_;
};

// One port for the whole input: the reader opens it once and, after a
// failure, opens the same stream again where it stopped.
class ScriptedDevices : public GpsDevices {
 public:
  explicit ScriptedDevices(ScriptedPort& port) : port_(port) {}
  std::unique_ptr<SerialPort> OpenSerial(const std::string&, Clock&, Event*) override {
    return std::make_unique<Borrowed>(port_);
  }
  std::unique_ptr<GpsDaemon> OpenDaemon(Clock&) override { return nullptr; }

 private:
  struct Borrowed : SerialPort {
    explicit Borrowed(SerialPort& port) : port(port) {}
    SerialRead ReadByte() override { return port.ReadByte(); }
    void Purge() override {}
    SerialPort& port;
  };
  ScriptedPort& port_;
};

void CheckLine(const std::string& line) {
  if (!line.ends_with("\r\n") || line.size() > MAX_LINE_CHARS + 1 ||
      line.find('\0') != std::string::npos) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto ending = static_cast<Ending>(data[0] % 3);
  SimulatedClock clock;
  Event stop(EventReset::Manual);
  FakeWakeupAlarms alarms;
  FakePowerState power;
  TimedWakeup wakeup(clock, alarms, &stop);
  ScriptedPort port(std::span(data + 1, size - 1), ending, clock, stop);
  ScriptedDevices devices(port);
  GpsSource source({clock, wakeup, power, devices, &stop});
  source.SetPortName("COM1:");
  // Every line and every failure before the end consumes bytes, so this ends.
  for (;;) {
    try {
      const std::string line = source.ReadLine();
      CheckLine(line);
      GpsFix fix;
      source.Decode(line, fix);
    } catch (const gps_exception& error) {
      if (error.code != GPS_CODE_READ_TIMEOUT && error.code != GPS_CODE_READ_FAILED) std::abort();
      if (port.Exhausted()) break;
    } catch (const GpsStopRequested&) {
      break;
    }
  }
  return 0;
}
