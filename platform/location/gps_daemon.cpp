/*
 * Reads positions from gpsd through libgps. Open connects and asks for a stream of JSON reports;
 * TakeUpdates then drains what has arrived without waiting and keeps the newest position report
 * with its arrival tick. GetPosition drains first, then hands out that position if it is young
 * enough. After a failed read the connection stays Gone, so a caller that wants positions again
 * must open a new one.
 */
#include "platform/location/gps_daemon.h"

#include <gps.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/log/log.h"
#include "platform/time/clock.h"

namespace tovrik {
namespace {

constexpr int MESSAGE_BYTES = 4096;

// libgps marks an unknown value with NaN, so each number is tested before it is used: NaN would
// otherwise pass as a valid position or speed.
DriverPosition PositionFromFix(const gps_fix_t& fix) {
  DriverPosition position;
  if (fix.mode >= MODE_2D && std::isfinite(fix.latitude) && std::isfinite(fix.longitude)) {
    position.validFields |= GPS_VALID_LATITUDE | GPS_VALID_LONGITUDE;
    position.latitude = fix.latitude;
    position.longitude = fix.longitude;
  }
  if (std::isfinite(fix.speed)) {
    position.validFields |= GPS_VALID_SPEED;
    position.speed = static_cast<float>(fix.speed * METRES_PER_SECOND_TO_KNOTS);
  }
  if (std::isfinite(fix.track)) position.heading = static_cast<float>(fix.track);
  SetUtcTime(position, fix.time.tv_sec);
  return position;
}

}  // namespace

void ArrivedPosition::Set(const DriverPosition& position, std::uint32_t tick) {
  position_ = position;
  tick_ = tick;
}

// The unsigned subtraction stays right when the tick counter wraps: a tick of 0xFFFFFF00 read at
// 0x100 gives an age of 512 ms. On false, `position` is left untouched.
bool ArrivedPosition::Get(DriverPosition& position, std::uint32_t now,
                          std::uint32_t maxAgeMs) const {
  if (!position_ || now - tick_ > maxAgeMs) return false;
  position = *position_;
  return true;
}

GpsdAddress GpsdAddress::FromEnvironment() {
  GpsdAddress address;
  if (const char* host = std::getenv("TOVRIK_GPSD_HOST"); host != nullptr && *host != 0) {
    address.host = host;
  }
  if (const char* port = std::getenv("TOVRIK_GPSD_PORT"); port != nullptr && *port != 0) {
    address.port = port;
  }
  return address;
}

struct GpsdConnection::State {
  gps_data_t data{};
  std::string address;  // host:port, for the log
};

std::unique_ptr<GpsdConnection> GpsdConnection::Open(const GpsdAddress& address,
                                                     Clock& clock) {
  auto state = std::make_unique<State>();
  state->address = address.host + ":" + address.port;
  // Debug only: GeoClue may stand in, and the worker reports when neither does.
  if (gps_open(address.host.c_str(), address.port.c_str(), &state->data) != 0) {
    LogDebug(LOG_LOCATION, "gpsd does not answer at " + state->address);
    return nullptr;
  }
  if (gps_stream(&state->data, WATCH_ENABLE | WATCH_JSON, nullptr) != 0) {
    LogDebug(LOG_LOCATION, "gpsd refused to stream at " + state->address);
    // Closed by hand, since no GpsdConnection exists yet whose destructor would do it.
    gps_close(&state->data);
    return nullptr;
  }
  LogDebug(LOG_LOCATION, "gpsd opened at " + state->address);
  return std::unique_ptr<GpsdConnection>(new GpsdConnection(std::move(state), clock));
}

GpsdConnection::GpsdConnection(std::unique_ptr<State> state, Clock& clock)
    : state_(std::move(state)), clock_(clock) {}

GpsdConnection::~GpsdConnection() {
  gps_close(&state_->data);
  LogDebug(LOG_LOCATION, "gpsd closed at " + state_->address);
}

int GpsdConnection::DataFd() const { return static_cast<int>(state_->data.gps_fd); }

// Keeps the newest position report with the tick it arrived at.
ServiceState GpsdConnection::TakeUpdates() {
  char message[MESSAGE_BYTES];
  while (!broken_ && gps_waiting(&state_->data, 0)) {
    // Emptied so that a read that stores no text cannot match on the message before it.
    message[0] = 0;
    if (gps_read(&state_->data, message, sizeof message) < 0) {
      broken_ = true;
      break;
    }
    // Other reports bring no new fix; taking them would stamp the old fix with the current tick
    // and keep it young for ever.
    if (std::strstr(message, "\"class\":\"TPV\"") == nullptr) continue;
    newest_.Set(PositionFromFix(state_->data.fix), clock_.TickCount());
  }
  return broken_ ? ServiceState::Gone : ServiceState::Running;
}

bool GpsdConnection::GetPosition(DriverPosition& position, std::uint32_t maxAgeMs) {
  // The order matters: TakeUpdates must run before Get, or a report still waiting would be missed.
  return TakeUpdates() == ServiceState::Running &&
         newest_.Get(position, clock_.TickCount(), maxAgeMs);
}

}  // namespace tovrik
