/*
 * Reads positions from gpsd through libgps. Open connects and turns on the JSON reports; each
 * GetPosition first drains what is waiting through TakeReports, which converts position reports
 * and keeps the newest with its arrival tick, then judges that one by age. Nothing is read between
 * calls, so the tick is the time of reading.
 */
#include "platform/gps_daemon.h"

#include <gps.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/clock.h"

namespace tovrik {
namespace {

constexpr double METRES_PER_SECOND_TO_KNOTS = 3.6 / 1.852;  // a knot is 1.852 km/h
constexpr int MESSAGE_BYTES = 4096;

// The time of a report, all zero when it has none.
void FillTime(const timespec& time, DriverPosition& position) {
  tm utc{};
  // gmtime_r gives null when the year does not fit; the position then keeps its zeros, as for a
  // missing time.
  if (time.tv_sec == 0 || gmtime_r(&time.tv_sec, &utc) == nullptr) return;
  position.utcTime.year = static_cast<std::uint16_t>(utc.tm_year + 1900);
  position.utcTime.month = static_cast<std::uint16_t>(utc.tm_mon + 1);
  position.utcTime.day = static_cast<std::uint16_t>(utc.tm_mday);
  position.utcTime.hour = static_cast<std::uint16_t>(utc.tm_hour);
  position.utcTime.minute = static_cast<std::uint16_t>(utc.tm_min);
  position.utcTime.second = static_cast<std::uint16_t>(utc.tm_sec);
}

DriverPosition PositionFromFix(const gps_fix_t& fix) {
  DriverPosition position;
  // libgps marks unknown values with NaN, so the coordinates are tested as well as the fix mode.
  if (fix.mode >= MODE_2D && std::isfinite(fix.latitude) && std::isfinite(fix.longitude)) {
    position.validFields |= GPS_VALID_LATITUDE | GPS_VALID_LONGITUDE;
    position.latitude = fix.latitude;
    position.longitude = fix.longitude;
  }
  if (std::isfinite(fix.speed)) {
    position.validFields |= GPS_VALID_SPEED;
    position.speed = static_cast<float>(fix.speed * METRES_PER_SECOND_TO_KNOTS);
  }
  // Heading has no valid bit; an unknown track leaves it at 0.
  if (std::isfinite(fix.track)) position.heading = static_cast<float>(fix.track);
  FillTime(fix.time, position);
  return position;
}

}  // namespace

GpsdAddress GpsdAddress::FromEnvironment() {
  GpsdAddress address;
  // A variable set to an empty text counts as unset and keeps the default.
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
};

std::unique_ptr<GpsdConnection> GpsdConnection::Open(const GpsdAddress& address,
                                                     Clock& clock) {
  auto state = std::make_unique<State>();
  if (gps_open(address.host.c_str(), address.port.c_str(), &state->data) != 0) return nullptr;
  if (gps_stream(&state->data, WATCH_ENABLE | WATCH_JSON, nullptr) != 0) {
    // No GpsdConnection exists yet whose destructor would close the session.
    gps_close(&state->data);
    return nullptr;
  }
  // The constructor is private, out of reach for std::make_unique.
  return std::unique_ptr<GpsdConnection>(new GpsdConnection(std::move(state), clock));
}

GpsdConnection::GpsdConnection(std::unique_ptr<State> state, Clock& clock)
    : state_(std::move(state)), clock_(clock) {}

GpsdConnection::~GpsdConnection() { gps_close(&state_->data); }

int GpsdConnection::DataFd() const { return static_cast<int>(state_->data.gps_fd); }

// Reads every waiting report and keeps the newest position report with the
// tick it arrived at; false when the connection broke.
bool GpsdConnection::TakeReports() {
  char message[MESSAGE_BYTES];
  while (gps_waiting(&state_->data, 0)) {
    // Emptied so that a read that yields no message is not matched against the text of the one
    // before.
    message[0] = 0;
    if (gps_read(&state_->data, message, sizeof message) < 0) return false;
    // Other report classes must not pass: they would give the old fix a new tick.
    if (std::strstr(message, "\"class\":\"TPV\"") == nullptr) continue;
    // Replaces the whole position, so a report without a fix also removes the earlier coordinates.
    newest_ = PositionFromFix(state_->data.fix);
    newestTick_ = clock_.TickCount();
  }
  return true;
}

bool GpsdConnection::GetPosition(DriverPosition& position, std::uint32_t maxAgeMs) {
  // A broken connection fails the call even when a recent position is held.
  if (!TakeReports() || !newest_) return false;
  // An age of exactly maxAgeMs still passes: with 1500, 1500 ms is accepted and 1501 is not.
  if (clock_.TickCount() - newestTick_ > maxAgeMs) return false;
  position = *newest_;
  return true;
}

}  // namespace tovrik
