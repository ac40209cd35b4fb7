#pragma once

#include <csignal>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/private_system_bus.h"
#include "tests/support/scratch_folder.h"

namespace tovrik::testing_support {

// An NMEA capture of RMC fixes, one per second from 10:30:03 on 16 Dec 2026,
// written to `path`: each entry is "ddmm.mmmm,N,dddmm.mmmm,E,knots,course".
void WriteRmcCapture(const std::string& path, const std::vector<std::string>& fixes);

// tovrik-geoclue-stand-in (at toolPath) on the process's system bus, serving
// `capture` with the tool's `options`. Killed with SIGKILL when the object goes.
class GeoClueStandIn {
 public:
  GeoClueStandIn(const std::string& toolPath, const std::string& capture,
                 const std::vector<std::string>& options);

  // True once it owns its name.
  bool AwaitReady() { return AwaitEvent("ready").has_value(); }
  // The next event line that starts with `prefix`, reading past the others.
  std::optional<std::string> AwaitEvent(const std::string& prefix,
                                        std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // How many of the events printed by now (and within `settle`) start with `prefix`.
  int CountEvents(const std::string& prefix,
                  std::chrono::milliseconds settle = std::chrono::milliseconds(300));
  // Ends it at once, as a crash would.
  void Kill() { process_.Stop(SIGKILL); }

 private:
  ChildProcess process_;
  std::vector<std::string> events_;  // every line read so far
  std::size_t awaited_ = 0;          // events_ before this were passed by AwaitEvent
};

// Debian's GeoClue2 daemon on the private system bus, with the demo agent of
// the same package (which allows every application) and one source: NMEA
// from a UNIX socket, served by socat, which sends `capture` over and over,
// a line every 200 ms, to every connection. Its output goes to a log file in
// its folder. Everything is killed with SIGKILL when the object goes.
class RealGeoClue {
 public:
  RealGeoClue(const PrivateSystemBus& bus, const std::string& capture);

  // True once GeoClue owns its name and answers GetClient, which it does only
  // once an agent has registered.
  bool AwaitReady(std::chrono::milliseconds timeout);
  // How often GeoClue has connected to the NMEA socket: once per start of
  // its NMEA source, which it stops when no client is started.
  int NmeaConnections() const;

 private:
  const PrivateSystemBus& bus_;
  ScratchFolder folder_;
  std::optional<ChildProcess> socat_;
  std::optional<ChildProcess> geoclue_;
  std::optional<ChildProcess> agent_;
};

}  // namespace tovrik::testing_support
