/*
 * Gets positions from GeoClue over sd-bus. Open makes the connection, Connect obtains a client
 * object and subscribes to its signals, and Start sends the request without awaiting the answer.
 * The callbacks run while TakeUpdates processes the bus and record only a path or a state;
 * TakeUpdates then reads the newest location, which GetPosition hands out by age. Once the state
 * has left Running nothing here sets it back, so a new client has to be opened.
 */
#include "platform/location/geoclue_client.h"

#include <systemd/sd-bus.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "platform/log/log.h"
#include "platform/time/clock.h"
#include "platform/bus/system_bus.h"

namespace tovrik {
namespace {

const char* const GEOCLUE_SERVICE = "org.freedesktop.GeoClue2";
const char* const MANAGER_PATH = "/org/freedesktop/GeoClue2/Manager";
const char* const MANAGER_INTERFACE = "org.freedesktop.GeoClue2.Manager";
const char* const CLIENT_INTERFACE = "org.freedesktop.GeoClue2.Client";
const char* const LOCATION_INTERFACE = "org.freedesktop.GeoClue2.Location";
const char* const ACCESS_DENIED = "org.freedesktop.DBus.Error.AccessDenied";
constexpr std::uint32_t ACCURACY_LEVEL_EXACT = 8;
constexpr std::uint32_t EVERY_LOCATION_M = 0;  // DistanceThreshold: report every change
// The agent may be asking the user whether to allow us.
constexpr std::uint64_t AUTHORISATION_TIMEOUT_USEC = 60'000'000;

// The properties of a Location object that a DriverPosition holds.
struct Location {
  // The defaults stand for "unknown", so a property missing from the reply leaves its field out of
  // the position.
  double latitude = NAN;
  double longitude = NAN;
  double accuracy = -1.0;  // metres; negative when unknown
  double speed = -1.0;     // m/s; negative when unknown
  double heading = -1.0;   // degrees; negative when unknown
  std::uint64_t seconds = 0;
};

// Reads one {sv} entry of GetAll into `location`; skips properties it does not use.
int ReadProperty(sd_bus_message* reply, Location& location) {
  const char* name = nullptr;
  int result = sd_bus_message_read(reply, "s", &name);
  if (result < 0) return result;
  const std::pair<const char*, double*> doubles[] = {
      {"Latitude", &location.latitude}, {"Longitude", &location.longitude},
      {"Accuracy", &location.accuracy}, {"Speed", &location.speed},
      {"Heading", &location.heading}};
  for (const auto& [property, value] : doubles) {
    // The variant must hold a double; another type gives a negative result, which ends the reading
    // of the whole reply.
    if (std::strcmp(name, property) == 0) return sd_bus_message_read(reply, "v", "d", value);
  }
  if (std::strcmp(name, "Timestamp") == 0) {
    std::uint64_t microseconds = 0;
    // The value is a pair, so both numbers are read although only the seconds are kept.
    return sd_bus_message_read(reply, "v", "(tt)", &location.seconds, &microseconds);
  }
  // The value has to be consumed even when unused: sd-bus refuses to leave an entry that is not
  // read to its end.
  return sd_bus_message_skip(reply, "v");
}

int ReadLocationProperties(sd_bus_message* reply, Location& location) {
  int result = sd_bus_message_enter_container(reply, 'a', "{sv}");
  // Entering gives a positive number for an entry, 0 at the end of the array and a negative number
  // on failure. The last two end the loop and become the result, so 0 means that all entries were
  // read.
  while (result >= 0 && (result = sd_bus_message_enter_container(reply, 'e', "sv")) > 0) {
    result = ReadProperty(reply, location);
    if (result >= 0) result = sd_bus_message_exit_container(reply);
  }
  return result;
}

// Each group of values is judged by itself: a location too coarse for coordinates still passes on
// its speed, heading and time.
DriverPosition PositionFromLocation(const Location& location) {
  DriverPosition position;
  // NaN never compares greater, so it does not make a location coarse; the
  // finiteness test below catches it in the coordinates.
  const bool coarse = location.accuracy > GEOCLUE_MAX_ACCURACY_M;
  if (!coarse && std::isfinite(location.latitude) && std::isfinite(location.longitude)) {
    position.validFields |= GPS_VALID_LATITUDE | GPS_VALID_LONGITUDE;
    position.latitude = location.latitude;
    position.longitude = location.longitude;
  }
  // This rejects NaN as well as the negative "unknown". A speed of 10 m/s becomes about 19.4
  // knots.
  if (location.speed >= 0.0) {
    position.validFields |= GPS_VALID_SPEED;
    position.speed = static_cast<float>(location.speed * METRES_PER_SECOND_TO_KNOTS);
  }
  // There is no valid bit for heading; an unknown one stays 0.
  if (location.heading >= 0.0) position.heading = static_cast<float>(location.heading);
  SetUtcTime(position, static_cast<std::int64_t>(location.seconds));
  return position;
}

}  // namespace

// Sends what is still queued before closing, then drops the reference.
void GeoClueClient::BusDeleter::operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }

std::unique_ptr<GeoClueClient> GeoClueClient::Open(Clock& clock, const std::string& busAddress) {
  sd_bus* bus = OpenSystemBus(busAddress);
  if (bus == nullptr) {
    LogDebug(LOG_LOCATION, "GeoClue: no system bus");
    return nullptr;
  }
  // The client owns the bus from here on, so the failure return below closes it by destroying the
  // client.
  std::unique_ptr<GeoClueClient> client(new GeoClueClient(clock, bus));
  // The order matters: Start addresses the service and client names that Connect stores.
  if (!client->Connect() || !client->Start()) {
    LogDebug(LOG_LOCATION, "GeoClue gives no client");
    return nullptr;
  }
  LogDebug(LOG_LOCATION, "GeoClue client opened: " + client->client_);
  return client;
}

GeoClueClient::GeoClueClient(Clock& clock, sd_bus* bus) : clock_(clock), bus_(bus) {}

GeoClueClient::~GeoClueClient() {
  // An empty path means that Connect got no client object, so there is nothing to stop.
  if (client_.empty()) return;
  LogDebug(LOG_LOCATION, "GeoClue client closed: " + client_);
  // In any other state the service has left, the connection broke or the client did not start, and
  // a Stop call would be pointless.
  if (state_ != ServiceState::Running) return;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  // The result is ignored; the connection is closed next in any case.
  sd_bus_call_method(bus_.get(), service_.c_str(), client_.c_str(), CLIENT_INTERFACE, "Stop",
                     &error, nullptr, "");
  sd_bus_error_free(&error);
}

// Gets a client object (starting GeoClue when it is activatable), then talks
// to that instance of the service only and learns when it ends.
bool GeoClueClient::Connect() {
  sd_bus* bus = bus_.get();
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  const char* path = nullptr;
  const char* sender = nullptr;
  if (sd_bus_call_method(bus, GEOCLUE_SERVICE, MANAGER_PATH, MANAGER_INTERFACE, "GetClient",
                         &error, &reply, "") >= 0 &&
      sd_bus_message_read(reply, "o", &path) >= 0 &&
      (sender = sd_bus_message_get_sender(reply)) != nullptr) {
    // Both texts point into the reply and must be copied before it is released below.
    client_ = path;
    // The sender is the unique bus name of this instance, such as :1.42. A restarted GeoClue gets
    // another one, so later calls cannot reach an instance that does not know our client.
    service_ = sender;
  }
  // Both releases also accept the null reply or unset error of a call that failed early.
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  if (client_.empty()) return false;
  // arg0 limits the match to this instance's name; a unique name changes owner only when its
  // holder leaves the bus.
  const std::string gone = "type='signal',sender='org.freedesktop.DBus',member='NameOwnerChanged',"
                           "arg0='" + service_ + "'";
  // With no slot kept, the matches live as long as the bus. They hold a raw pointer to this
  // object, so the bus must not outlive it.
  return sd_bus_add_match(bus, nullptr, gone.c_str(), &GeoClueClient::OnOwnerChanged, this) >= 0 &&
         sd_bus_match_signal(bus, nullptr, service_.c_str(), client_.c_str(), CLIENT_INTERFACE,
                             "LocationUpdated", &GeoClueClient::OnLocationUpdated, this) >= 0;
}

// Sets what we ask for and sends Start without waiting for the agent's answer.
bool GeoClueClient::Start() {
  sd_bus* bus = bus_.get();
  const char* const service = service_.c_str();
  const char* const client = client_.c_str();
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* call = nullptr;
  // The chain stops at the first failure. The properties come before Start so that they apply from
  // the first location on, and the flush pushes the queued call out now instead of at the next
  // processing. Start has its own long timeout because a user may have to answer.
  const bool sent =
      sd_bus_set_property(bus, service, client, CLIENT_INTERFACE, "DesktopId", &error, "s",
                          GEOCLUE_DESKTOP_ID.c_str()) >= 0 &&
      sd_bus_set_property(bus, service, client, CLIENT_INTERFACE, "RequestedAccuracyLevel",
                          &error, "u", ACCURACY_LEVEL_EXACT) >= 0 &&
      sd_bus_set_property(bus, service, client, CLIENT_INTERFACE, "DistanceThreshold", &error,
                          "u", EVERY_LOCATION_M) >= 0 &&
      sd_bus_message_new_method_call(bus, &call, service, client, CLIENT_INTERFACE, "Start") >=
          0 &&
      sd_bus_call_async(bus, nullptr, call, &GeoClueClient::OnStarted, this,
                        AUTHORISATION_TIMEOUT_USEC) >= 0 &&
      sd_bus_flush(bus) >= 0;
  // The pending call holds its own reference, so ours can go whether or not it was sent.
  sd_bus_message_unref(call);
  sd_bus_error_free(&error);
  return sent;
}

int GeoClueClient::DataFd() const { return sd_bus_get_fd(bus_.get()); }

ServiceState GeoClueClient::TakeUpdates() {
  while (state_ == ServiceState::Running) {
    int result = 0;
    // Each round handles some of the waiting work and runs the callbacks; 0 means that nothing is
    // left. Of three waiting updates only the last path survives, so one location is read, not
    // three.
    while ((result = sd_bus_process(bus_.get(), nullptr)) > 0) {
    }
    // A negative result means the connection can no longer be used, which is treated like a
    // service that left.
    if (result < 0) state_ = ServiceState::Gone;
    // The state is tested again because the callbacks above may have changed it. While a path is
    // pending the loop goes round once more: signals that arrive during the read wait inside
    // sd-bus, where polling the descriptor would not show them.
    if (state_ != ServiceState::Running || pendingLocation_.empty()) break;
    // Reading it is a call, during which more updates may come in.
    ReadLocation(std::exchange(pendingLocation_, {}));
  }
  return state_;
}

void GeoClueClient::ReadLocation(const std::string& path) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  // Starts from the unknown values each time, so nothing carries over from the location before.
  Location location;
  if (sd_bus_call_method(bus_.get(), service_.c_str(), path.c_str(),
                         "org.freedesktop.DBus.Properties", "GetAll", &error, &reply, "s",
                         LOCATION_INTERFACE) >= 0 &&
      ReadLocationProperties(reply, location) >= 0) {
    // Stored only after a complete read; a failed one leaves the previous position to age. The
    // tick is the time of this read, not the location's own timestamp.
    newest_.Set(PositionFromLocation(location), clock_.TickCount());
  }
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
}

bool GeoClueClient::GetPosition(DriverPosition& position, std::uint32_t maxAgeMs) {
  // Updates are taken first, so the age test sees the newest position; a client that is not
  // running gives none, however recent the last one was.
  return TakeUpdates() == ServiceState::Running &&
         newest_.Get(position, clock_.TickCount(), maxAgeMs);
}

int GeoClueClient::OnLocationUpdated(sd_bus_message* message, void* self, sd_bus_error*) {
  const char* previous = nullptr;
  const char* current = nullptr;
  // The signal carries the old and the new object path; both are read to reach the second. The
  // path is copied because it belongs to the message.
  if (sd_bus_message_read(message, "oo", &previous, &current) >= 0) {
    static_cast<GeoClueClient*>(self)->pendingLocation_ = current;
  }
  return 0;
}

int GeoClueClient::OnOwnerChanged(sd_bus_message*, void* self, sd_bus_error*) {
  auto& client = *static_cast<GeoClueClient*>(self);
  // The first reason to stop is kept: a refusal is not overwritten when the service leaves later.
  if (client.state_ != ServiceState::Running) return 0;
  LogInfo(LOG_LOCATION, "GeoClue left the bus");
  client.state_ = ServiceState::Gone;
  return 0;
}

int GeoClueClient::OnStarted(sd_bus_message* reply, void* self, sd_bus_error*) {
  auto& client = *static_cast<GeoClueClient*>(self);
  // sd-bus also reports a timeout as an error reply, so an unanswered request ends up here and
  // becomes Unavailable.
  const sd_bus_error* error = sd_bus_message_get_error(reply);
  // A successful start changes nothing; locations then come as signals.
  if (error == nullptr || client.state_ != ServiceState::Running) return 0;
  client.state_ = sd_bus_error_has_name(error, ACCESS_DENIED) ? ServiceState::Refused
                                                              : ServiceState::Unavailable;
  LogInfo(LOG_LOCATION, std::string("GeoClue did not start: ") + error->name + ": " +
                            (error->message != nullptr ? error->message : ""));
  return 0;
}

}  // namespace tovrik
