#pragma once

#include <optional>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/pseudo_terminal.h"

namespace tovrik::testing_support {

// A real gpsd on a free loopback port, reading NMEA from a pseudo-terminal
// that the test writes into. Killed with SIGKILL when the object goes.
class GpsdServer {
 public:
  GpsdServer();

  const std::string& Port() const { return port_; }
  // True once gpsd accepts connections (waits a few seconds at most).
  bool AwaitReady();
  // Sends one RMC sentence stamped with the current UTC time, so gpsd takes it
  // as a fresh fix.
  void SendRmc(const std::string& latitude, char latHemisphere, const std::string& longitude,
               char lonHemisphere, const std::string& knots, const std::string& course);
  // Ends gpsd at once (SIGKILL), as a crash would.
  void Kill() { gpsd_.reset(); }

 private:
  PseudoTerminal receiver_;
  std::string port_;
  std::optional<ChildProcess> gpsd_;
};

// "$" body "*" checksum CR LF.
std::string NmeaSentence(const std::string& body);

// A loopback TCP port that nothing listens on at the moment of the call.
std::string FreeLoopbackPort();

}  // namespace tovrik::testing_support
