/*
 * Checks through a table how TroubleOf turns a status, an exception message and a missing-device
 * flag into a GpsTrouble that carries the port and device names along unchanged.
 */
#include "gps/gps_trouble.h"

#include <gtest/gtest.h>

#include "gps/gps_source.h"
#include "gps/gps_worker.h"

namespace tovrik {
namespace {

// A status and the message of its exception name the cause a person can act on.
TEST(GpsTrouble, EachFailureStatusNamesItsCause) {
  struct Case {
    const char* what;
    std::int32_t status;
    const char* message;
    bool missing;
    GpsTroubleKind kind;
  };
  // The status alone does not settle the kind: the two driver errors differ only in their message,
  // and the two port errors only in the missing flag. The last row holds that a status which is no
  // failure gives NONE, still with both names.
  const Case cases[] = {
      {"no service", GPS_STATUS_DRIVER_ERROR, DRIVER_OPEN_FAILED, false,
       GpsTroubleKind::NO_LOCATION_SERVICE},
      {"refused", GPS_STATUS_DRIVER_ERROR, DRIVER_ACCESS_REFUSED, false,
       GpsTroubleKind::ACCESS_REFUSED},
      {"no device", GPS_STATUS_PORT_ERROR, "Unable to open port", true,
       GpsTroubleKind::PORT_NOT_FOUND},
      {"device refused", GPS_STATUS_PORT_ERROR, "Unable to open port", false,
       GpsTroubleKind::PORT_NOT_OPENED},
      {"silent", GPS_STATUS_READ_TIMEOUT, "Read port failed: 1460", false,
       GpsTroubleKind::READ_TIMED_OUT},
      {"read error", GPS_STATUS_READ_ERROR, "Read port failed: 5", false,
       GpsTroubleKind::READ_FAILED},
      {"worker", GPS_STATUS_WORKER_FAILED, "std::bad_alloc", false, GpsTroubleKind::WORKER_FAILED},
      {"no failure", GPS_STATUS_SEARCHING, "", false, GpsTroubleKind::NONE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TroubleOf(c.status, c.message, "COM3", "/dev/ttyUSB3", c.missing),
              (GpsTrouble{c.kind, "COM3", "/dev/ttyUSB3"}))
        << c.what;
  }
}

}  // namespace
}  // namespace tovrik
