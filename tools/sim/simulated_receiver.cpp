/*
 * Stands in for a GPS receiver on a serial port, driven by the clock it is given. Opening creates
 * a port that sends one RMC sentence per whole second, byte by byte, with the position taken from
 * the route. Reads wait on the stop event, and the port itself sets that event when the run's end
 * is reached. Closing the port reports how long it was open.
 */
#include "tools/sim/simulated_receiver.h"

#include <algorithm>

#include "platform/time/event.h"
#include "tools/sim/rmc_sentence.h"

namespace tovrik::sim {
namespace {

constexpr std::uint64_t MS_PER_SECOND = 1000;

class SimulatedPort : public SerialPort {
 public:
  SimulatedPort(const ReceiverSettings& settings, const OpenPeriodSink& openPeriods,
                Clock& clock, Event& stop)
      : settings_(settings),
        openPeriods_(openPeriods),
        clock_(clock),
        stop_(stop),
        openMs_(clock.TickCount()),
        nextSecond_(openMs_ / MS_PER_SECOND + 1) {}

  ~SimulatedPort() override {
    const std::uint64_t endMs = settings_.endMs;
    // Both ends are capped at the run's end, so time past it is not counted as open.
    openPeriods_(std::min<std::uint64_t>(openMs_, endMs),
                 std::min<std::uint64_t>(clock_.TickCount(), endMs));
  }

  SerialRead ReadByte() override {
    if (sent_ < line_.size()) return {SerialRead::Result::Byte, Next()};
    // Sentences of seconds nobody read are gone, as on a real line.
    nextSecond_ = std::max<std::uint64_t>(
        nextSecond_, (clock_.TickCount() + MS_PER_SECOND - 1) / MS_PER_SECOND);
    // The clock is rounded up to a whole second: at 9300 ms with second 6 still next, the sentence
    // sent is that of second 10.
    const std::uint64_t dueMs = nextSecond_ * MS_PER_SECOND;
    const std::uint64_t now = clock_.TickCount();
    if (now < dueMs) {
      // One call waits no longer than the serial timeout, so a sentence further off takes several
      // calls that return Nothing.
      const auto timeout = static_cast<std::uint32_t>(
          std::min<std::uint64_t>(dueMs - now, SERIAL_READ_TIMEOUT_MS));
      if (WaitForEvent(clock_, stop_, timeout).status == WaitStatus::Signalled) {
        return {SerialRead::Result::Stopped};
      }
    }
    if (clock_.TickCount() >= settings_.endMs) {
      // Setting the event ends the run for others waiting on it, not just this read.
      stop_.Set();
      return {SerialRead::Result::Stopped};
    }
    if (clock_.TickCount() < dueMs) return {SerialRead::Result::Nothing};
    Send(nextSecond_++);
    return {SerialRead::Result::Byte, Next()};
  }

  // Drops the unread rest of the current sentence; the next one still comes at its second.
  void Purge() override { sent_ = line_.size(); }

 private:
  unsigned char Next() { return static_cast<unsigned char>(line_[sent_++]); }

  void Send(std::uint64_t second) {
    // Opened at 5400 ms with 3 s of start-up, the limit is 8400 ms: seconds 6 to 8 are sent as
    // invalid and 9 is the first valid one.
    const bool valid = static_cast<double>(second * MS_PER_SECOND) >=
                       static_cast<double>(openMs_) + settings_.startupSeconds * 1000.0;
    line_ = RmcSentence(settings_.route.At(static_cast<double>(second)),
                        settings_.startTime + std::chrono::seconds(second), valid);
    sent_ = 0;
  }

  // The settings and the sink belong to the receiver, which must outlive its ports.
  const ReceiverSettings& settings_;
  const OpenPeriodSink& openPeriods_;
  Clock& clock_;
  Event& stop_;
  const std::uint64_t openMs_;
  // The whole second of the next sentence; the first comes after the opening,
  // so simulated time always moves between a fix and the next.
  std::uint64_t nextSecond_;
  std::string line_;
  std::size_t sent_ = 0;
};

}  // namespace

SimulatedReceiver::SimulatedReceiver(ReceiverSettings settings, OpenPeriodSink openPeriods)
    : settings_(settings), openPeriods_(std::move(openPeriods)) {}

std::unique_ptr<SerialPort> SimulatedReceiver::OpenSerial(const std::string&, Clock& clock,
                                                          Event* stop) {
  if (stop == nullptr) return nullptr;  // the run ends through the stop event
  ++opens_;
  return std::make_unique<SimulatedPort>(settings_, openPeriods_, clock, *stop);
}

}  // namespace tovrik::sim
