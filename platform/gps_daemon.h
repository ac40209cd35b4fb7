#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/driver_position.h"

namespace tovrik {

class Clock;

// A position older than this is no position.
inline constexpr std::uint32_t GPSD_MAX_AGE_MS = 1500;

// Where gpsd listens: localhost:2947, or TOVRIK_GPSD_HOST / TOVRIK_GPSD_PORT.
struct GpsdAddress {
  std::string host = "localhost";
  std::string port = "2947";
  static GpsdAddress FromEnvironment();
};

// The system's GPS service.
class GpsDaemon {
 public:
  virtual ~GpsDaemon() = default;
  // Readable while the service has sent data that GetPosition has not taken.
  virtual int DataFd() const = 0;
  // Takes everything the service has sent and fills `position` from its newest
  // report when that arrived at most maxAgeMs ago: latitude and longitude
  // valid in a 2D or 3D fix, speed valid when it is a number. False when there
  // is no such report or the connection broke.
  virtual bool GetPosition(DriverPosition& position, std::uint32_t maxAgeMs) = 0;
};

// A connection to gpsd through libgps, watching its JSON reports.
class GpsdConnection : public GpsDaemon {
 public:
  // nullptr when no gpsd answers at `address`.
  static std::unique_ptr<GpsdConnection> Open(const GpsdAddress& address, Clock& clock);
  ~GpsdConnection() override;
  GpsdConnection(const GpsdConnection&) = delete;
  GpsdConnection& operator=(const GpsdConnection&) = delete;

  int DataFd() const override;
  bool GetPosition(DriverPosition& position, std::uint32_t maxAgeMs) override;

 private:
  struct State;
  GpsdConnection(std::unique_ptr<State> state, Clock& clock);
  bool TakeReports();

  std::unique_ptr<State> state_;
  Clock& clock_;
  std::optional<DriverPosition> newest_;
  std::uint32_t newestTick_ = 0;
};

}  // namespace tovrik
