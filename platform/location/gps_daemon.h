#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/location/driver_position.h"

namespace tovrik {

class Clock;

// A position that arrived longer ago than this is no position.
inline constexpr std::uint32_t DRIVER_MAX_AGE_MS = 1500;

// The newest position a service sent, with the tick it arrived at.
class ArrivedPosition {
 public:
  void Set(const DriverPosition& position, std::uint32_t tick);
  // False when none arrived, or it arrived more than maxAgeMs before `now`.
  bool Get(DriverPosition& position, std::uint32_t now, std::uint32_t maxAgeMs) const;

 private:
  std::optional<DriverPosition> position_;
  std::uint32_t tick_ = 0;
};

// Where gpsd listens: localhost:2947, or TOVRIK_GPSD_HOST / TOVRIK_GPSD_PORT.
struct GpsdAddress {
  std::string host = "localhost";
  std::string port = "2947";
  static GpsdAddress FromEnvironment();
};

// What became of an opened system GPS service.
enum class ServiceState {
  Running,
  Unavailable,  // it answered but could not start
  Refused,      // the user refused this application access
  Gone,         // the connection broke or the service ended
};

// The system's GPS service.
class GpsDaemon {
 public:
  virtual ~GpsDaemon() = default;
  // Readable while the service has sent data that TakeUpdates has not taken.
  virtual int DataFd() const = 0;
  // Takes everything the service has sent; the state stays once it is not Running.
  virtual ServiceState TakeUpdates() = 0;
  // Takes everything the service has sent and fills `position` from its newest
  // report when that arrived at most maxAgeMs ago, with the fields the service
  // vouches for marked valid. False when there is no such report or the
  // service is not Running.
  virtual bool GetPosition(DriverPosition& position, std::uint32_t maxAgeMs) = 0;
};

// A connection to gpsd through libgps, watching its JSON reports: latitude
// and longitude valid in a 2D or 3D fix, speed valid when it is a number.
class GpsdConnection : public GpsDaemon {
 public:
  // nullptr when no gpsd answers at `address`.
  static std::unique_ptr<GpsdConnection> Open(const GpsdAddress& address, Clock& clock);
  ~GpsdConnection() override;
  GpsdConnection(const GpsdConnection&) = delete;
  GpsdConnection& operator=(const GpsdConnection&) = delete;

  int DataFd() const override;
  ServiceState TakeUpdates() override;
  bool GetPosition(DriverPosition& position, std::uint32_t maxAgeMs) override;

 private:
  struct State;
  GpsdConnection(std::unique_ptr<State> state, Clock& clock);

  std::unique_ptr<State> state_;
  Clock& clock_;
  ArrivedPosition newest_;
  bool broken_ = false;
};

}  // namespace tovrik
