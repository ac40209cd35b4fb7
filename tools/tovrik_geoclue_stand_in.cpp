// tovrik-geoclue-stand-in: a GeoClue2 service without a phone. Owns
// org.freedesktop.GeoClue2 on a bus and hands the fixes of an NMEA capture to
// its started clients as locations.

#include <signal.h>
#include <systemd/sd-bus.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "domain/number_text.h"
#include "gps/gps_fix.h"
#include "gps/nmea_fields.h"
#include "gps/rmc_decoder.h"
#include "platform/bus/system_bus.h"
#include "tools/tool_options.h"

namespace {

constexpr const char* USAGE =
    "Usage: tovrik-geoclue-stand-in [--bus ADDRESS] [--interval MS] [--loop]\n"
    "                               [--accuracy METRES] [--refuse | --fail-start] FILE\n"
    "Serves org.freedesktop.GeoClue2 on the bus at ADDRESS (by default the bus that\n"
    "started it by activation, else the system bus) and hands each valid RMC fix of\n"
    "the NMEA capture FILE to the started clients as a location, one every MS\n"
    "milliseconds (1000), the first at once. The capture moves on only while a\n"
    "client is started, as a receiver that is switched off does not.\n"
    "\n"
    "  --loop             start the capture again after its last fix\n"
    "  --accuracy METRES  the accuracy of every location (default: unknown, as\n"
    "                     GeoClue gives for RMC sentences)\n"
    "  --refuse           answer every Start as an agent whose user said no\n"
    "  --fail-start       answer every Start with a failure of the service\n"
    "  --help             show this text\n"
    "\n"
    "Prints one line per event on standard output: \"ready\" once the name is owned,\n"
    "\"client PATH\", \"start DESKTOP-ID ACCURACY-LEVEL DISTANCE-THRESHOLD\",\n"
    "\"refused\", \"failed\", \"stop\", \"location LATITUDE LONGITUDE\". Ends on SIGINT or\n"
    "SIGTERM.\n"
    "To try Tovrik on it, start a bus of your own, serve a capture on it, and start\n"
    "Tovrik with GPD0 chosen and DBUS_SYSTEM_BUS_ADDRESS=ADDRESS in its environment:\n"
    "  dbus-daemon --session --fork --print-address   # prints ADDRESS\n"
    "  tovrik-geoclue-stand-in --bus ADDRESS --loop tools/samples/route.nmea\n";

const char* const SERVICE = "org.freedesktop.GeoClue2";
const char* const MANAGER_PATH = "/org/freedesktop/GeoClue2/Manager";
const char* const CLIENT_INTERFACE = "org.freedesktop.GeoClue2.Client";
constexpr double KMH_TO_METRES_PER_SECOND = 1.0 / 3.6;
constexpr double UNKNOWN = -1.0;  // GeoClue's value of an unknown accuracy, speed, heading

// The handler does no more than set this flag, which is all a signal handler can do without care
// for what it interrupted; Run looks at it on every turn of its loop.
volatile sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

struct Options {
  std::string bus;
  double intervalMs = 1000.0;
  bool loop = false;
  double accuracy = UNKNOWN;
  bool refuse = false;
  bool failStart = false;
  std::string file;
};

// Returns false when the usage should be shown. An option that lacks its value fails the
// `hasValue` test, falls through to the branch for a leading "-" and is refused there, as an
// unknown option is. A second file name is refused too.
bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--bus" && hasValue) {
      options.bus = argv[++i];
    } else if (arg == "--interval" && hasValue) {
      options.intervalMs = tovrik::ParseNumber(argv[++i]);
      // Written as a negated range so that a NaN, for which every comparison is false, is refused
      // as well. The upper limit is one hour.
      if (!(options.intervalMs >= 1.0 && options.intervalMs <= 3.6e6)) return false;
    } else if (arg == "--accuracy" && hasValue) {
      options.accuracy = tovrik::ParseNumber(argv[++i]);
    } else if (arg == "--loop") {
      options.loop = true;
    } else if (arg == "--refuse") {
      options.refuse = true;
    } else if (arg == "--fail-start") {
      options.failStart = true;
    } else if (arg.starts_with("-") || !options.file.empty()) {
      return false;
    } else {
      options.file = argv[i];
    }
  }
  // Bus activation sets this variable for the service it starts. An address given with --bus goes
  // before it.
  if (const char* starter = std::getenv("DBUS_STARTER_ADDRESS");
      options.bus.empty() && starter != nullptr) {
    options.bus = starter;
  }
  return !options.file.empty();
}

// The properties of one Location object.
struct Location {
  double latitude = 0.0;
  double longitude = 0.0;
  double accuracy = UNKNOWN;
  double speed = UNKNOWN;    // m/s
  double heading = UNKNOWN;  // degrees
  // Whole seconds since 1970; 0 when the sentence gave no usable time.
  std::uint64_t seconds = 0;
};

// The fixes of the capture's RMC sentences; an empty speed or course field is
// unknown to GeoClue (where the decoder reads 0).
std::vector<Location> ReadCapture(const std::string& file, double accuracy) {
  // With the sentence name as field 0, an RMC sentence has its speed at 7 and its course at 8.
  constexpr std::size_t SPEED_FIELD = 7;
  constexpr std::size_t COURSE_FIELD = 8;
  std::vector<Location> locations;
  std::ifstream input(file);
  std::string line;
  while (std::getline(input, line)) {
    tovrik::GpsFix fix;
    if (!tovrik::DecodeRmc(line, fix)) continue;
    const std::vector<std::string_view> fields = tovrik::SplitFields(line);
    const auto [latitude, longitude] = tovrik::SignedPosition(fix);
    Location& location = locations.emplace_back();
    location.latitude = latitude;
    location.longitude = longitude;
    location.accuracy = accuracy;
    // The decoder's speed is in km/h and GeoClue's in m/s: 36 km/h becomes 10 m/s. An empty field
    // leaves the UNKNOWN set by default.
    if (!fields[SPEED_FIELD].empty()) location.speed = fix.speed * KMH_TO_METRES_PER_SECOND;
    if (!fields[COURSE_FIELD].empty()) location.heading = fix.course;
    if (fix.utcTime > 0) location.seconds = static_cast<std::uint64_t>(fix.utcTime);
  }
  return locations;
}

// Flushed after every line, so that a script reading through a pipe sees an event when it happens
// and not when the buffer fills.
void Print(const std::string& event) {
  std::printf("%s\n", event.c_str());
  std::fflush(stdout);
}

// Serves all the properties in LOCATION_VTABLE, told apart by name. What is appended must have the
// type the table declares: a pair of seconds and microseconds for Timestamp, a string for
// Description, a double for the rest. A further double property needs an entry in `values` too,
// since `at` throws for a name it does not hold.
int GetLocationProperty(sd_bus*, const char*, const char*, const char* property,
                        sd_bus_message* reply, void* data, sd_bus_error*) {
  const auto& location = *static_cast<const Location*>(data);
  if (std::strcmp(property, "Timestamp") == 0) {
    return sd_bus_message_append(reply, "(tt)", location.seconds, std::uint64_t{0});
  }
  if (std::strcmp(property, "Description") == 0) return sd_bus_message_append(reply, "s", "");
  const std::map<std::string_view, double> values = {
      {"Latitude", location.latitude}, {"Longitude", location.longitude},
      {"Accuracy", location.accuracy}, {"Altitude", -1.7976931348623157e308},
      {"Speed", location.speed},       {"Heading", location.heading}};
  return sd_bus_message_append(reply, "d", values.at(property));
}

// The properties are marked constant because a Location object never changes once exported: a new
// fix gets a new object under a new path. The data pointer registered with this table must be a
// Location, as the getter casts it to one.
const sd_bus_vtable LOCATION_VTABLE[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Latitude", "d", GetLocationProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Longitude", "d", GetLocationProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Accuracy", "d", GetLocationProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Altitude", "d", GetLocationProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Speed", "d", GetLocationProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Heading", "d", GetLocationProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Description", "s", GetLocationProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Timestamp", "(tt)", GetLocationProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_VTABLE_END};

// An exported object, removed from the bus with this value.
struct Slot {
  // Takes over the caller's reference to the slot. Releasing it is what removes the object from
  // the bus, so a copy is ruled out: it would release the same reference twice.
  explicit Slot(sd_bus_slot* slot) : slot(slot) {}
  ~Slot() { sd_bus_slot_unref(slot); }
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;
  sd_bus_slot* slot;
};

class StandIn;
struct Client;

// What sd-bus reads and writes in place: kept apart from Client so that its
// layout is plain.
struct ClientProperties {
  char* desktopId = nullptr;  // set by sd-bus's writer, freed by us
  std::uint32_t accuracyLevel = 0;
  std::uint32_t distanceThreshold = 0;
  std::uint32_t timeThreshold = 0;
  // An int and not a bool, because sd-bus reads a "b" property in place as an int.
  int active = 0;
  // The way back from the pointer sd-bus hands to the callbacks, which is to this struct, to the
  // Client around it.
  Client* client = nullptr;
};

// One client object and the current and previous Location, as GeoClue keeps them.
struct Client {
  ~Client() { std::free(properties.desktopId); }

  StandIn* standIn = nullptr;
  std::string owner;  // the peer that asked for it
  std::string path;
  ClientProperties properties;
  // Declared after `properties`, so it is destroyed first and the object has left the bus before
  // the memory it reads goes away.
  std::unique_ptr<Slot> object;
  // The root path stands for "no location yet"; it is also sent as the old path in the first
  // LocationUpdated.
  std::string locationPath = "/";
  std::uint32_t locationCount = 0;
  // Index 0 is the current location and 1 the previous. `locationObjects` comes after `locations`
  // so that on destruction the exported objects go before the data they point at.
  std::unique_ptr<Location> locations[2];
  std::unique_ptr<Slot> locationObjects[2];
};

// Plays the capture to the started clients from a single thread. sd-bus calls the static handlers
// from within sd_bus_process in Run, so they change the clients and the capture position without
// locks. A client is made by GetClient, becomes active by Start, gets locations from Run until
// Stop, and is dropped when its peer leaves the bus. The position in the capture is shared by all
// clients, so they see the same fix at the same time.
class StandIn {
 public:
  StandIn(sd_bus* bus, Options options, std::vector<Location> capture)
      : bus_(bus), options_(std::move(options)), capture_(std::move(capture)) {}

  bool Serve();
  void Run();

  static int OnGetClient(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnStart(sd_bus_message* message, void* data, sd_bus_error* error);
  static int OnStop(sd_bus_message* message, void* data, sd_bus_error* error);
  static int OnPeerGone(sd_bus_message* message, void* self, sd_bus_error* error);

 private:
  bool AnyActive() const;
  void SendNextLocation();
  void Deliver(Client& client, const Location& location);

  // Not owned: the bus must stay open until this object and the slots in its clients are gone.
  sd_bus* bus_;
  const Options options_;
  const std::vector<Location> capture_;
  // Index of the fix to send next. The one sent last is at next_ - 1, and the value equals the
  // size of the capture once its end is reached.
  std::size_t next_ = 0;
  // When the next fix goes out. It counts only while a client is active, and OnStart sets it when
  // the first one starts.
  std::chrono::steady_clock::time_point due_;
  // Counts the clients ever made and never goes down, so the path of a dropped client is not given
  // out again.
  std::uint32_t clientCount_ = 0;
  std::map<std::string, std::unique_ptr<Client>> clients_;  // by path
};

// Goes through the back pointer because the path is a std::string in Client, which sd-bus could
// not read in place.
int GetLocationPath(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                    void* data, sd_bus_error*) {
  const Client& client = *static_cast<const ClientProperties*>(data)->client;
  return sd_bus_message_append(reply, "o", client.locationPath.c_str());
}

// The data pointer registered with this table is a ClientProperties. Where the getter and setter
// are null, sd-bus reads and writes the field at the given offset itself, so the field's type must
// fit the signature: a 32-bit unsigned for "u", a char pointer for "s", an int for "b". Changing
// one without the other corrupts memory.
const sd_bus_vtable CLIENT_VTABLE[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Location", "o", GetLocationPath, 0, SD_BUS_VTABLE_PROPERTY_EMITS_CHANGE),
    SD_BUS_WRITABLE_PROPERTY("DistanceThreshold", "u", nullptr, nullptr,
                             offsetof(ClientProperties, distanceThreshold), 0),
    SD_BUS_WRITABLE_PROPERTY("TimeThreshold", "u", nullptr, nullptr,
                             offsetof(ClientProperties, timeThreshold), 0),
    SD_BUS_WRITABLE_PROPERTY("DesktopId", "s", nullptr, nullptr,
                             offsetof(ClientProperties, desktopId), 0),
    SD_BUS_WRITABLE_PROPERTY("RequestedAccuracyLevel", "u", nullptr, nullptr,
                             offsetof(ClientProperties, accuracyLevel), 0),
    SD_BUS_PROPERTY("Active", "b", nullptr, offsetof(ClientProperties, active), 0),
    SD_BUS_METHOD("Start", "", "", &StandIn::OnStart, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Stop", "", "", &StandIn::OnStop, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_SIGNAL("LocationUpdated", "oo", 0),
    SD_BUS_VTABLE_END};

const sd_bus_vtable MANAGER_VTABLE[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("GetClient", "", "o", &StandIn::OnGetClient, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

// The name is requested last, so that a peer that sees it appear finds the manager object already
// in place. The chain stops at the first failure. With no slot asked for, the object and the match
// live as long as the bus and keep `this`, so the bus must not be processed after this object is
// destroyed.
bool StandIn::Serve() {
  return sd_bus_add_object_vtable(bus_, nullptr, MANAGER_PATH, "org.freedesktop.GeoClue2.Manager",
                                  MANAGER_VTABLE, this) >= 0 &&
         sd_bus_match_signal(bus_, nullptr, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus", "NameOwnerChanged", &StandIn::OnPeerGone,
                             this) >= 0 &&
         sd_bus_request_name(bus_, SERVICE, 0) >= 0;
}

// Makes a new client at every call, even for a peer that already has one; the first is at
// .../Client/1. The Client is allocated on the heap because sd-bus keeps the address of its
// properties, which must not move when the map changes. If the export fails, the client is freed
// on return and the negative result goes back to sd-bus.
int StandIn::OnGetClient(sd_bus_message* message, void* self, sd_bus_error*) {
  auto& standIn = *static_cast<StandIn*>(self);
  auto client = std::make_unique<Client>();
  client->standIn = &standIn;
  client->owner = sd_bus_message_get_sender(message);
  client->path = "/org/freedesktop/GeoClue2/Client/" + std::to_string(++standIn.clientCount_);
  client->properties.client = client.get();
  sd_bus_slot* slot = nullptr;
  const int result = sd_bus_add_object_vtable(standIn.bus_, &slot, client->path.c_str(),
                                              CLIENT_INTERFACE, CLIENT_VTABLE,
                                              &client->properties);
  if (result < 0) return result;
  client->object = std::make_unique<Slot>(slot);
  Print("client " + client->path);
  // Copied because `client` is empty after the move into the map, and the reply still needs the
  // path.
  const std::string path = client->path;
  standIn.clients_[path] = std::move(client);
  return sd_bus_reply_method_return(message, "o", path.c_str());
}

// Prints what the client asked for before deciding, so that refused and failed starts show it as
// well. Those two return before the client is made active, so it gets no locations.
int StandIn::OnStart(sd_bus_message* message, void* data, sd_bus_error* error) {
  Client& client = *static_cast<ClientProperties*>(data)->client;
  StandIn& standIn = *client.standIn;
  const ClientProperties& asked = client.properties;
  Print("start " + std::string(asked.desktopId ? asked.desktopId : "") + " " +
        std::to_string(asked.accuracyLevel) + " " + std::to_string(asked.distanceThreshold));
  if (standIn.options_.refuse) {
    Print("refused");
    return sd_bus_error_setf(error, SD_BUS_ERROR_ACCESS_DENIED, "'%s' disallowed by user",
                             asked.desktopId ? asked.desktopId : "");
  }
  if (standIn.options_.failStart) {
    Print("failed");
    return sd_bus_error_set(error, SD_BUS_ERROR_FAILED, "Failed to start the location sources");
  }
  // Must be read before this client is marked active, or it would find itself and never be the
  // first.
  const bool first = !standIn.AnyActive();
  client.properties.active = 1;
  const int result = sd_bus_reply_method_return(message, "");
  // A receiver that was off starts now; one that is on already has a fix.
  if (first) {
    // Due at once, so Run sends the next fix on its next turn.
    standIn.due_ = std::chrono::steady_clock::now();
  } else if (standIn.next_ > 0) {
    // Repeats the fix sent last to this client alone, without moving the capture on. If none was
    // sent yet, the client gets the first one together with the others. A client that calls Start
    // again while active comes here too.
    standIn.Deliver(client, standIn.capture_[standIn.next_ - 1]);
  }
  return result;
}

// Other clients carry on. When the last active one stops, Run sends nothing more and next_ stays
// where it is, so a later Start goes on with the following fix.
int StandIn::OnStop(sd_bus_message* message, void* data, sd_bus_error*) {
  Client& client = *static_cast<ClientProperties*>(data)->client;
  client.properties.active = 0;
  Print("stop");
  return sd_bus_reply_method_return(message, "");
}

// Drops the clients of a peer that left the bus, as GeoClue does.
int StandIn::OnPeerGone(sd_bus_message* message, void* self, sd_bus_error*) {
  auto& standIn = *static_cast<StandIn*>(self);
  const char* name = nullptr;
  const char* oldOwner = nullptr;
  const char* newOwner = nullptr;
  // An empty new owner means that the name has left the bus; names that appear or change hands are
  // passed over.
  if (sd_bus_message_read(message, "sss", &name, &oldOwner, &newOwner) < 0 || *newOwner != 0) {
    return 0;
  }
  // The owner is the sender's unique bus name, so the loss of some well-known name matches no
  // client. Erasing a client also takes its objects off the bus through their slots.
  std::erase_if(standIn.clients_,
                [name](const auto& entry) { return entry.second->owner == name; });
  return 0;
}

bool StandIn::AnyActive() const {
  for (const auto& [path, client] : clients_) {
    if (client->properties.active) return true;
  }
  return false;
}

// With three fixes next_ runs 0, 1, 2 and then stands at 3. With --loop the next call starts again
// at 0; without it nothing more is sent, though the clients stay active.
void StandIn::SendNextLocation() {
  if (next_ == capture_.size() && options_.loop) next_ = 0;
  if (next_ == capture_.size()) return;
  const Location& location = capture_[next_++];
  char text[96];
  std::snprintf(text, sizeof text, "location %.7f %.7f", location.latitude, location.longitude);
  Print(text);
  for (auto& [path, client] : clients_) {
    if (client->properties.active) Deliver(*client, location);
  }
}

// Exports the location as the client's next Location object, drops the one
// before the previous, and signals the change.
void StandIn::Deliver(Client& client, const Location& location) {
  // Kept before locationPath changes, because the signal carries both the old and the new path.
  // The first delivery signals "/" and .../Location/0; the third exports .../Location/2 and drops
  // 0, while 1 stays readable.
  const std::string previous = client.locationPath;
  const std::string path = client.path + "/Location/" + std::to_string(client.locationCount++);
  // Moving the pointers leaves the Location itself at its address, which its exported object goes
  // on using. The oldest data is freed a step before its object leaves the bus, which works
  // because no message is handled in between.
  client.locations[1] = std::move(client.locations[0]);
  client.locationObjects[1] = std::move(client.locationObjects[0]);
  client.locations[0] = std::make_unique<Location>(location);
  sd_bus_slot* slot = nullptr;
  // On failure no signal is sent, and locationPath still names the last location, whose object now
  // sits at index 1.
  if (sd_bus_add_object_vtable(bus_, &slot, path.c_str(), "org.freedesktop.GeoClue2.Location",
                               LOCATION_VTABLE, client.locations[0].get()) < 0) {
    return;
  }
  client.locationObjects[0] = std::make_unique<Slot>(slot);
  // Set before the signal, so that a client reading the Location property in answer to it gets the
  // new path.
  client.locationPath = path;
  sd_bus_emit_signal(bus_, client.path.c_str(), CLIENT_INTERFACE, "LocationUpdated", "oo",
                     previous.c_str(), path.c_str());
}

// Each turn sends a fix if one is due, then lets sd-bus handle one step of its work, and waits
// only when there was none. Ends on a stop signal or when the bus fails.
void StandIn::Run() {
  // Microseconds keep the fraction of an interval: 1.5 ms becomes 1500.
  const auto interval = std::chrono::microseconds(
      static_cast<std::int64_t>(options_.intervalMs * 1000.0));
  while (!stopRequested) {
    const auto now = std::chrono::steady_clock::now();
    if (AnyActive() && now >= due_) {
      SendNextLocation();
      // Counted from now and not from the old due time, so a delay puts the later fixes off
      // instead of sending several in a burst.
      due_ = now + interval;
    }
    const int processed = sd_bus_process(bus_, nullptr);
    if (processed < 0) return;
    // More messages may be queued already, so the queue is emptied before waiting.
    if (processed > 0) continue;
    std::uint64_t waitUsec = 200'000;  // signals are looked at between waits
    if (AnyActive()) {
      // Sleeps until the next fix but at most 200 ms: with 50 ms left it waits 50,000
      // microseconds, with 800 ms left 200,000, and with a fix overdue 0.
      const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
          due_ - std::chrono::steady_clock::now());
      waitUsec = static_cast<std::uint64_t>(std::clamp<std::int64_t>(left.count(), 0, 200'000));
    }
    sd_bus_wait(bus_, waitUsec);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (auto exitCode = tovrik::ReadToolOptions(argc, argv, USAGE, options, ParseOptions)) {
    return *exitCode;
  }
  std::vector<Location> capture = ReadCapture(options.file, options.accuracy);
  // Checked before connecting, so a wrong file never makes the service name appear on the bus.
  if (capture.empty()) {
    std::fprintf(stderr, "tovrik-geoclue-stand-in: no RMC fixes in %s\n", options.file.c_str());
    return 2;
  }
  sd_bus* bus = tovrik::OpenSystemBus(options.bus);
  if (bus == nullptr) {
    std::fprintf(stderr, "tovrik-geoclue-stand-in: cannot connect to the bus\n");
    return 1;
  }
  signal(SIGINT, RequestStop);
  signal(SIGTERM, RequestStop);
  int status = 0;
  {
    // Lives in a block of its own so that its clients release their slots before the bus is closed
    // below.
    StandIn standIn(bus, std::move(options), std::move(capture));
    if (standIn.Serve()) {
      Print("ready");
      standIn.Run();
    } else {
      std::fprintf(stderr, "tovrik-geoclue-stand-in: cannot own %s\n", SERVICE);
      status = 1;
    }
  }
  // Sends what is still queued before the connection closes.
  sd_bus_flush_close_unref(bus);
  return status;
}
