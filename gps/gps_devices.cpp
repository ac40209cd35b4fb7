/*
 * Opens GPS devices and remembers why a serial port failed. OpenSerial turns the port name into a
 * device path, opens it, and on failure fills lastPortFailure_ for the caller and passes a text to
 * LogPortFailure. The two memories differ: lastPortFailure_ describes the failure, lastFailure_
 * only keeps the log quiet.
 */
#include "gps/gps_devices.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/location/location_service.h"
#include "platform/location/port_map.h"
#include "platform/location/settings_file.h"
#include "platform/log/log.h"

namespace tovrik {
namespace {

std::string OpenErrorText(int error) {
  return error == ENOTTY ? "not a serial port" : std::strerror(error);
}

}  // namespace

SystemGpsDevices::SystemGpsDevices(std::filesystem::path settingsFile)
    : settingsFile_(std::move(settingsFile)) {}

SystemGpsDevices::SystemGpsDevices() : SystemGpsDevices(SettingsFilePath()) {}

std::unique_ptr<SerialPort> SystemGpsDevices::OpenSerial(const std::string& portName,
                                                         Clock& clock, Event* stop) {
  const std::optional<std::string> path = PortMap::FromFile(settingsFile_).DevicePath(portName);
  if (!path) {
    lastPortFailure_ = {"", true};
    LogPortFailure(portName + " names no serial port");
    return nullptr;
  }
  std::unique_ptr<SerialPort> port = TtySerialPort::Open(*path, clock, stop);
  if (port == nullptr) {
    // Taken before anything else runs, because later library calls may overwrite errno.
    const int error = errno;
    lastPortFailure_ = {*path, error == ENOENT || error == ENOTDIR};
    LogPortFailure(portName + " " + *path + ": " + OpenErrorText(error));
  } else {
    // After a successful open the same failure is news again and is logged as a warning, not as
    // debug.
    lastFailure_.clear();
  }
  return port;
}

// A port that cannot be opened is tried again and again: a person needs the
// reason once, not at every try.
void SystemGpsDevices::LogPortFailure(const std::string& text) {
  Log(text == lastFailure_ ? LogLevel::Debug : LogLevel::Warning, LOG_LOCATION, text);
  lastFailure_ = text;
}

std::unique_ptr<GpsDaemon> SystemGpsDevices::OpenDaemon(Clock& clock) {
  return OpenLocationService(ForcedLocationService(), clock);
}

}  // namespace tovrik
