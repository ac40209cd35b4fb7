/*
 * Translates a worker status into a kind of trouble that a person can act on. The status alone
 * settles most cases; a driver error also needs the message, and a port error needs to know
 * whether the device was missing.
 */
#include "gps/gps_trouble.h"

#include "gps/gps_source.h"
#include "gps/gps_worker.h"

namespace tovrik {
namespace {

GpsTroubleKind KindOf(std::int32_t status, const std::string& message, bool deviceMissing) {
  switch (status) {
    case GPS_STATUS_DRIVER_ERROR:
      // Both causes share one status, so only the exact text thrown by GpsSource tells them apart.
      return message == DRIVER_ACCESS_REFUSED ? GpsTroubleKind::ACCESS_REFUSED
                                              : GpsTroubleKind::NO_LOCATION_SERVICE;
    case GPS_STATUS_PORT_ERROR:
      return deviceMissing ? GpsTroubleKind::PORT_NOT_FOUND : GpsTroubleKind::PORT_NOT_OPENED;
    case GPS_STATUS_READ_TIMEOUT: return GpsTroubleKind::READ_TIMED_OUT;
    case GPS_STATUS_READ_ERROR: return GpsTroubleKind::READ_FAILED;
    case GPS_STATUS_WORKER_FAILED: return GpsTroubleKind::WORKER_FAILED;
    // Started, searching, fix and unknown numbers are no trouble.
    default: return GpsTroubleKind::NONE;
  }
}

}  // namespace

GpsTrouble TroubleOf(std::int32_t status, const std::string& message, const std::string& port,
                     const std::string& devicePath, bool deviceMissing) {
  return {KindOf(status, message, deviceMissing), port, devicePath};
}

}  // namespace tovrik
