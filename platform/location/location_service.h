#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/location/gps_daemon.h"

namespace tovrik {

class Clock;

// The services that can stand behind the system GPS device.
enum class LocationService { Gpsd, GeoClue };

// The service named by `text` ("gpsd" or "geoclue"); nothing for anything else.
std::optional<LocationService> ParseLocationService(std::string_view text);
// The service that TOVRIK_LOCATION_SERVICE forces; nothing when it forces none.
std::optional<LocationService> ForcedLocationService();

// Opens the forced service, or else gpsd when it answers, or else GeoClue when
// it is on the system bus. nullptr when none of them can be opened.
std::unique_ptr<GpsDaemon> OpenLocationService(std::optional<LocationService> forced,
                                               Clock& clock);

}  // namespace tovrik
