#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gps/gps_devices.h"
#include "tools/sim/route.h"

namespace tovrik::sim {

// Simulated time the receiver was open, from `openMs` to `closeMs` since the start.
using OpenPeriodSink = std::function<void(std::uint64_t openMs, std::uint64_t closeMs)>;

struct ReceiverSettings {
  const Route& route;
  double startupSeconds;  // from opening to the first valid fix
  std::chrono::system_clock::time_point startTime;  // the UTC of simulated time 0
  std::uint32_t endMs;  // simulated time at which the run ends
};

// A serial receiver driving along a route. While open it sends one RMC
// sentence at every whole simulated second: void ("V") until the start-up time
// after opening has passed, then the route's position at that second. At the
// end of the run it sets the stop event. It has no daemon.
class SimulatedReceiver : public GpsDevices {
 public:
  SimulatedReceiver(ReceiverSettings settings, OpenPeriodSink openPeriods);

  std::unique_ptr<SerialPort> OpenSerial(const std::string& portName, Clock& clock,
                                         Event* stop) override;
  std::unique_ptr<GpsDaemon> OpenDaemon(Clock&) override { return nullptr; }

  int Opens() const { return opens_; }

 private:
  ReceiverSettings settings_;
  OpenPeriodSink openPeriods_;
  int opens_ = 0;
};

}  // namespace tovrik::sim
