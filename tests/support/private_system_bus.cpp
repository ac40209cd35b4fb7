/*
 * Starts a dbus-daemon from files written into a scratch folder and directs the process's system
 * bus to it. The service files and the configuration must exist before the daemon starts; the
 * address it prints is then read back and put into the environment. AwaitName uses a connection of
 * its own to that address to poll for a name.
 */
#include "tests/support/private_system_bus.h"

#include <stdlib.h>
#include <systemd/sd-bus.h>

#include <filesystem>
#include <thread>

namespace tovrik::testing_support {
namespace {

// Split from the policy so that the constructor can put the listen address and the service folder
// between the two.
const char* const CONFIG_HEAD =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig>\n"
    "  <type>system</type>\n"
    "  <auth>EXTERNAL</auth>\n";
const char* const CONFIG_POLICY =
    "  <policy context=\"default\">\n"
    "    <allow user=\"*\"/>\n"
    "    <allow own=\"*\"/>\n"
    "    <allow send_type=\"method_call\"/>\n"
    "    <allow send_type=\"signal\"/>\n"
    "    <allow send_type=\"method_return\"/>\n"
    "    <allow send_type=\"error\"/>\n"
    "    <allow receive_type=\"method_call\"/>\n"
    "    <allow receive_type=\"signal\"/>\n"
    "    <allow receive_type=\"method_return\"/>\n"
    "    <allow receive_type=\"error\"/>\n"
    "  </policy>\n"
    "</busconfig>\n";

bool HasOwner(sd_bus* bus, const std::string& name) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  // sd-bus stores a D-Bus boolean as an int, so a C++ bool here would be written past its end. It
  // stays 0 when the call fails, which therefore counts as no owner.
  int owned = 0;
  if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                         "org.freedesktop.DBus", "NameHasOwner", &error, &reply, "s",
                         name.c_str()) >= 0) {
    sd_bus_message_read(reply, "b", &owned);
  }
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  return owned != 0;
}

}  // namespace

PrivateSystemBus::PrivateSystemBus(const std::vector<Activatable>& services) {
  const std::string serviceDir = folder_.File("services");
  std::filesystem::create_directory(serviceDir);
  for (const Activatable& service : services) {
    std::string exec;
    // Arguments are joined with single spaces and no quoting, so one that contains a space would
    // reach the service as two.
    for (const std::string& arg : service.argv) exec += (exec.empty() ? "" : " ") + arg;
    WriteWholeFile(serviceDir + "/" + service.name + ".service",
                   "[D-BUS Service]\nName=" + service.name + "\nExec=" + exec + "\n");
  }
  const std::string config = folder_.File("bus.conf");
  // With unix:dir the daemon makes up a socket name in that folder, so the address is known only
  // once it is printed.
  WriteWholeFile(config, std::string(CONFIG_HEAD) + "  <listen>unix:dir=" + folder_.File("") +
                             "</listen>\n  <servicedir>" + serviceDir + "</servicedir>\n" +
                             CONFIG_POLICY);
  // Without forking, the daemon stays the very process that daemon_ holds and can end.
  daemon_.emplace(std::vector<std::string>{"dbus-daemon", "--config-file=" + config, "--nofork",
                                           "--print-address=1"});
  address_ = daemon_->ReadLine(std::chrono::milliseconds(5000)).value_or("");
  if (!address_.empty()) setenv("DBUS_SYSTEM_BUS_ADDRESS", address_.c_str(), 1);
}

PrivateSystemBus::~PrivateSystemBus() { unsetenv("DBUS_SYSTEM_BUS_ADDRESS"); }

bool PrivateSystemBus::AwaitName(const std::string& name,
                                 std::chrono::milliseconds timeout) const {
  sd_bus* bus = nullptr;
  if (sd_bus_new(&bus) < 0) return false;
  bool owned = false;
  if (sd_bus_set_address(bus, address_.c_str()) >= 0 && sd_bus_set_bus_client(bus, 1) >= 0 &&
      sd_bus_start(bus) >= 0) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The name is looked up before the clock, so even a zero timeout checks once.
    while (!(owned = HasOwner(bus, name)) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  sd_bus_flush_close_unref(bus);
  return owned;
}

}  // namespace tovrik::testing_support
