/*
 * Chooses and opens the system's GPS service. A forced service is opened alone, with no fallback
 * to the other; without one, GeoClue is tried only after gpsd has given nullptr.
 */
#include "platform/location/location_service.h"

#include <cstdlib>

#include "platform/location/geoclue_client.h"

namespace tovrik {
namespace {

std::unique_ptr<GpsDaemon> Open(LocationService service, Clock& clock) {
  if (service == LocationService::Gpsd) {
    return GpsdConnection::Open(GpsdAddress::FromEnvironment(), clock);
  }
  return GeoClueClient::Open(clock);
}

}  // namespace

std::optional<LocationService> ParseLocationService(std::string_view text) {
  if (text == "gpsd") return LocationService::Gpsd;
  if (text == "geoclue") return LocationService::GeoClue;
  return std::nullopt;
}

std::optional<LocationService> ForcedLocationService() {
  const char* text = std::getenv("TOVRIK_LOCATION_SERVICE");
  // The names are case-sensitive. An unknown one, such as "GPSD", counts like an unset variable,
  // so the automatic choice applies.
  return text != nullptr ? ParseLocationService(text) : std::nullopt;
}

std::unique_ptr<GpsDaemon> OpenLocationService(std::optional<LocationService> forced,
                                               Clock& clock) {
  if (forced) return Open(*forced, clock);
  std::unique_ptr<GpsDaemon> daemon = Open(LocationService::Gpsd, clock);
  return daemon != nullptr ? std::move(daemon) : Open(LocationService::GeoClue, clock);
}

}  // namespace tovrik
