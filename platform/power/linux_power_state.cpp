/*
 * Asks logind over the system bus for a sleep inhibitor and the idle hint, and reads the backlight
 * from sysfs. The two bus requests hold mutex_ throughout and get their connection from BusLocked,
 * which reconnects when needed. BacklightPower uses neither the mutex nor the bus.
 */
#include "platform/power/linux_power_state.h"

#include <fcntl.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include "platform/bus/system_bus.h"
#include "platform/log/log.h"
#include "platform/power/sysfs_backlight.h"

namespace tovrik {
namespace {

const char* const LOGIND_SERVICE = "org.freedesktop.login1";
const char* const LOGIND_PATH = "/org/freedesktop/login1";
const char* const LOGIND_MANAGER = "org.freedesktop.login1.Manager";

// The lock's descriptor, owned by the caller; -1 when refused.
int TakeInhibitorLock(sd_bus* bus) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  int lock = -1;
  if (sd_bus_call_method(bus, LOGIND_SERVICE, LOGIND_PATH, LOGIND_MANAGER, "Inhibit", &error,
                         &reply, "ssss", "sleep", "Tovrik",
                         "Keeps reading GPS positions while the display is off", "block") >= 0) {
    int received = -1;
    if (sd_bus_message_read(reply, "h", &received) >= 0) {
      // The received descriptor belongs to the reply and is closed with it, so the lock lives on
      // only through a duplicate. The duplicate is numbered 3 or higher, clear of the standard
      // streams, and closes on exec, so a started program cannot keep the lock held.
      lock = fcntl(received, F_DUPFD_CLOEXEC, 3);
    }
  }
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  return lock;
}

}  // namespace

void LinuxPowerState::BusDeleter::operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }

LinuxPowerState::LinuxPowerState(std::string busAddress, std::filesystem::path sysfsRoot)
    : busAddress_(std::move(busAddress)), sysfsRoot_(std::move(sysfsRoot)) {}

LinuxPowerState::~LinuxPowerState() = default;

UnattendedMode LinuxPowerState::RequestUnattendedMode() {
  std::lock_guard lock(mutex_);
  sd_bus* bus = BusLocked();
  const int fd = bus ? TakeInhibitorLock(bus) : -1;
  if (fd < 0) {
    LogDebug(LOG_POWER, bus ? "logind refused the sleep inhibitor" : "no system bus: no sleep inhibitor");
    return UnattendedMode();
  }
  LogDebug(LOG_POWER, "sleep inhibitor taken");
  // The release captures only the descriptor, so it needs neither this object nor its bus
  // connection to be still there.
  return UnattendedMode([fd] {
    close(fd);
    LogDebug(LOG_POWER, "sleep inhibitor released");
  });
}

std::optional<std::uint32_t> LinuxPowerState::SystemFlags() {
  std::lock_guard lock(mutex_);
  sd_bus* bus = BusLocked();
  if (bus == nullptr) return std::nullopt;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  // An int, not a bool: sd-bus stores a 'b' value as an int and would write past a bool.
  int idleHint = 0;
  const int result = sd_bus_get_property_trivial(bus, LOGIND_SERVICE, LOGIND_PATH, LOGIND_MANAGER,
                                                 "IdleHint", &error, 'b', &idleHint);
  sd_bus_error_free(&error);
  if (result < 0) return std::nullopt;
  return idleHint ? POWER_STATE_USERIDLE : 0;
}

DevicePower LinuxPowerState::BacklightPower() { return ReadBacklightPower(sysfsRoot_); }

// The caller must hold mutex_ for as long as it uses the pointer, since another call may replace
// the connection. A failed opening leaves bus_ empty, so the next call tries again.
sd_bus* LinuxPowerState::BusLocked() {
  if (bus_ && sd_bus_is_open(bus_.get()) <= 0) bus_.reset();
  if (!bus_) bus_.reset(OpenSystemBus(busAddress_));
  return bus_.get();
}

}  // namespace tovrik
