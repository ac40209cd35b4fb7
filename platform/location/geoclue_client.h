#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/location/gps_daemon.h"

namespace tovrik {

class Clock;

// The application id that GeoClue shows the user and its agent authorises.
inline const std::string GEOCLUE_DESKTOP_ID = "org.quorl.Tovrik";
// A location whose accuracy radius is larger than this (a guess from the
// network) is no position: it must never raise a reminder for a place the
// user is not at. A location without an accuracy counts.
inline constexpr double GEOCLUE_MAX_ACCURACY_M = 100.0;

// A client of the GeoClue2 service on the system bus (or the bus at
// busAddress): a client object asking for exact locations, started when opened
// and stopped when destroyed, so GeoClue may power the receiver down between.
// The agent's answer to Start arrives later, like a location: TakeUpdates
// reports a refusal then.
class GeoClueClient : public GpsDaemon {
 public:
  // nullptr when GeoClue is not on the bus (nor activatable) or gives no
  // client. GeoClue answers GetClient only once an agent has registered for
  // the user; without one, this gives up after BUS_CALL_TIMEOUT_USEC.
  static std::unique_ptr<GeoClueClient> Open(Clock& clock, const std::string& busAddress = {});
  ~GeoClueClient() override;
  GeoClueClient(const GeoClueClient&) = delete;
  GeoClueClient& operator=(const GeoClueClient&) = delete;

  int DataFd() const override;
  ServiceState TakeUpdates() override;
  // Latitude and longitude valid unless the accuracy is worse than
  // GEOCLUE_MAX_ACCURACY_M, speed when GeoClue knows it.
  bool GetPosition(DriverPosition& position, std::uint32_t maxAgeMs) override;

 private:
  struct BusDeleter {
    void operator()(sd_bus* bus) const;
  };
  GeoClueClient(Clock& clock, sd_bus* bus);
  bool Connect();
  bool Start();
  void ReadLocation(const std::string& path);
  static int OnLocationUpdated(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnOwnerChanged(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnStarted(sd_bus_message* reply, void* self, sd_bus_error* error);

  Clock& clock_;
  std::unique_ptr<sd_bus, BusDeleter> bus_;
  std::string service_;  // GeoClue's unique name on the bus
  std::string client_;   // the client object's path
  std::string pendingLocation_;  // the newest LocationUpdated not yet read
  ServiceState state_ = ServiceState::Running;
  ArrivedPosition newest_;
};

}  // namespace tovrik
