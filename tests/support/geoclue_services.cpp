/*
 * Gives tests positions over D-Bus, either from a scripted tool or from the GeoClue daemon fed
 * with a replayed capture. The tool's output lines go into one list shared by waiting and
 * counting, so neither loses lines to the other. The daemon's side is built in order: feeder
 * script, socat, its socket, GeoClue and last, in AwaitReady, the agent.
 */
#include "tests/support/geoclue_services.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <systemd/sd-bus.h>

#include <algorithm>
#include <thread>

#include "tests/support/gpsd_server.h"

namespace tovrik::testing_support {
namespace {

const char* const GEOCLUE_PROGRAM = "/usr/libexec/geoclue";
const char* const GEOCLUE_AGENT = "/usr/libexec/geoclue-2.0/demos/agent";

// `argv` run with its standard error appended to `log`.
std::vector<std::string> Logged(std::vector<std::string> argv, const std::string& log) {
  // The shell takes the program as $0 and its arguments as $@, so {socat, A} runs as socat A. exec
  // replaces the shell, so a signal to the child reaches the program itself. The log path stands
  // in single quotes and must contain none.
  argv.insert(argv.begin(), {"sh", "-c", "exec \"$0\" \"$@\" 2>>'" + log + "'"});
  return argv;
}

// True when GeoClue replies to GetClient within a short time.
bool GivesClients() {
  sd_bus* bus = nullptr;
  if (sd_bus_open_system(&bus) < 0) return false;
  // In microseconds, so half a second. A call left unanswered for want of an agent ends here,
  // which also paces AwaitReady's loop, as that has no sleep.
  sd_bus_set_method_call_timeout(bus, 500'000);
  sd_bus_error error = SD_BUS_ERROR_NULL;
  const bool answered =
      sd_bus_call_method(bus, "org.freedesktop.GeoClue2", "/org/freedesktop/GeoClue2/Manager",
                         "org.freedesktop.GeoClue2.Manager", "GetClient", &error, nullptr,
                         "") >= 0;
  sd_bus_error_free(&error);
  sd_bus_flush_close_unref(bus);
  return answered;
}

}  // namespace

void WriteRmcCapture(const std::string& path, const std::vector<std::string>& fixes) {
  std::string text;
  // Counts from 10:00:00, so 1803 gives 103003.00 and the next fix 103004.00. The hour is fixed,
  // so the minutes wrap to 00 after 1797 fixes.
  int second = 30 * 60 + 3;  // of the hour
  for (const std::string& fix : fixes) {
    char time[32];
    std::snprintf(time, sizeof time, "10%02d%02d.00", second / 60 % 60, second % 60);
    ++second;
    text += NmeaSentence(std::string("GPRMC,") + time + ",A," + fix + ",161226,,,A");
  }
  WriteWholeFile(path, text);
}

GeoClueStandIn::GeoClueStandIn(const std::string& toolPath, const std::string& capture,
                               const std::vector<std::string>& options)
    : process_([&] {
        std::vector<std::string> argv = {toolPath};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.push_back(capture);
        return argv;
      }()) {}

std::optional<std::string> GeoClueStandIn::AwaitEvent(const std::string& prefix,
                                                      std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Lines already read by CountEvents are searched before new ones. With events a, ready, b, a
    // wait for ready leaves awaited_ at 2, so the next wait starts at b.
    for (; awaited_ < events_.size(); ++awaited_) {
      if (events_[awaited_].starts_with(prefix)) return events_[awaited_++];
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    std::optional<std::string> line = process_.ReadLine(left);
    if (!line) return std::nullopt;
    events_.push_back(*line);
  }
}

int GeoClueStandIn::CountEvents(const std::string& prefix, std::chrono::milliseconds settle) {
  const auto deadline = std::chrono::steady_clock::now() + settle;
  while (std::optional<std::string> line = process_.ReadLine(
             std::chrono::duration_cast<std::chrono::milliseconds>(
                 deadline - std::chrono::steady_clock::now()))) {
    events_.push_back(*line);
  }
  // Includes lines that AwaitEvent has passed. awaited_ is left alone, so a later wait still finds
  // the lines read here.
  int count = 0;
  for (const std::string& event : events_) count += event.starts_with(prefix) ? 1 : 0;
  return count;
}

RealGeoClue::RealGeoClue(const PrivateSystemBus& bus, const std::string& capture) : bus_(bus) {
  const std::string feeder = folder_.File("feeder.sh");
  // socat runs this script once per connection, which adds a line to the connections file. The
  // outer loop reopens the capture when the inner one reaches its end.
  WriteWholeFile(feeder, "#!/bin/sh\n"
                         "echo connected >> '" + folder_.File("connections") + "'\n"
                         "while :; do\n"
                         "  while IFS= read -r line; do printf '%s\\n' \"$line\"; sleep 0.2; done"
                         " < '" + capture + "'\n"
                         "done\n");
  chmod(feeder.c_str(), 0700);
  const std::string socket = folder_.File("nmea.socket");
  const std::string log = folder_.File("geoclue.log");
  socat_.emplace(Logged({"socat", "UNIX-LISTEN:" + socket + ",fork", "EXEC:" + feeder}, log));
  // GeoClue is started with this path, so give socat up to 100 times 20 ms, 2 seconds, to create
  // it.
  for (int attempt = 0; attempt < 100 && access(socket.c_str(), F_OK) != 0; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // -t 0: never end for want of clients.
  geoclue_.emplace(Logged({GEOCLUE_PROGRAM, "-t", "0", "--nmea-socket", socket}, log));
}

bool RealGeoClue::AwaitReady(std::chrono::milliseconds timeout) {
  // One deadline covers both waits: time spent on the name is taken from the time left for
  // GetClient.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The agent registers with a running GeoClue only.
  if (!bus_.AwaitName("org.freedesktop.GeoClue2", timeout)) return false;
  if (!agent_) agent_.emplace(Logged({GEOCLUE_AGENT}, folder_.File("geoclue.log")));
  while (!GivesClients()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
  }
  return true;
}

int RealGeoClue::NmeaConnections() const {
  const std::string text = ReadWholeFile(folder_.File("connections"));
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace tovrik::testing_support
