/*
 * Reads GPS input either as serial lines or through the system service, chosen by the port name. A
 * caller alternates ReadLine, which opens the device when needed and waits for data, with Decode,
 * which turns the result into a fix. Errors leave through Fail and a stop through Stopped; both
 * close the device before they throw, so the next ReadLine starts from a clean open.
 */
#include "gps/gps_source.h"

#include <poll.h>

#include "gps/driver_position.h"
#include "gps/rmc_decoder.h"
#include "platform/time/clock.h"
#include "platform/time/event.h"

namespace tovrik {

GpsSource::GpsSource(GpsSourceServices services)
    : services_(services), unattended_(services.power.RequestUnattendedMode()) {}

GpsSource::~GpsSource() { Close(); }

void GpsSource::SetPortName(const std::string& name) {
  if (name == portName_) return;
  // Stored before opening: if Open throws, the name stays and the next ReadLine tries it again,
  // while a second SetPortName with the same name does nothing.
  portName_ = name;
  Open();
}

void GpsSource::Open() {
  Close();
  if (IsDriverMode()) {
    OpenDriver();
  } else {
    OpenSerial();
  }
}

void GpsSource::OpenDriver() {
  // Creating an in-process event cannot fail, so "Error creating event" is never thrown.
  fixEvent_ = Event::CreateNamed(FIX_EVENT_NAME, EventReset::Auto);
  daemon_ = services_.devices.OpenDaemon(services_.clock);
  // fixEvent_ is already set here, so the Close inside Fail takes the driver branch and drops it.
  if (daemon_ == nullptr) Fail(DRIVER_OPEN_FAILED, GPS_CODE_DRIVER);
}

void GpsSource::OpenSerial() {
  serial_ = services_.devices.OpenSerial(portName_, services_.clock, services_.stop);
  if (serial_ == nullptr) Fail("Unable to open port", GPS_CODE_PORT);
}

void GpsSource::Close() noexcept {
  // Goes by what is held, not by IsDriverMode: SetPortName has already changed the name when Open
  // closes the old device.
  if (fixEvent_ != nullptr) {
    daemon_.reset();
    fixEvent_.reset();
  } else if (serial_ != nullptr) {
    serial_->Purge();
    serial_.reset();
  }
}

std::string GpsSource::ReadLine() {
  // Checked before opening, so a stop that is already set never opens a device.
  if (services_.stop != nullptr && services_.stop->IsSet()) Stopped();
  if (!IsOpen()) Open();
  return IsDriverMode() ? ReadDriverLine() : ReadSerialLine();
}

std::string GpsSource::ReadSerialLine() {
  Clock& clock = services_.clock;
  std::string line;
  const std::uint32_t start = clock.TickCount();
  int error = 0;
  while (error == 0) {
    const SerialRead read = serial_->ReadByte();
    switch (read.result) {
      case SerialRead::Result::Stopped:
        // Does not return, so control cannot fall into the next case.
        Stopped();
      case SerialRead::Result::Failed:
        error = read.error;
        break;
      case SerialRead::Result::Nothing:
        // Looked at only when a read brings nothing. The unsigned difference stays right when the
        // tick count wraps: from 0xFFFFFF00 to 0x00000100 is 512 ms.
        if (clock.TickCount() - start > LINE_TIMEOUT_MS) error = ERROR_TIMEOUT;
        break;
      case SerialRead::Result::Byte:
        if (read.byte == 0) {
          error = ERROR_INVALID_DATA;
          break;
        }
        line += static_cast<char>(read.byte);
        if (line.ends_with("\r\n")) return line;
        // Tested after the line end: 200 characters without CR LF are still accepted, the 201st
        // fails unless it completes the line.
        if (line.size() > MAX_LINE_CHARS) error = ERROR_INVALID_DATA;
        break;
    }
  }
  // A silent receiver gives "Read port failed: 1460" with code 5; a zero byte or an overlong line
  // gives 13 with code 6.
  Fail("Read port failed: " + std::to_string(error),
       error == ERROR_TIMEOUT ? GPS_CODE_READ_TIMEOUT : GPS_CODE_READ_FAILED);
}

std::string GpsSource::ReadDriverLine() {
  TimedWakeup& wakeup = services_.wakeup;
  const std::string text = NAMED_EVENT_PREFIX + FIX_EVENT_NAME;
  // Wakes a suspended system one alarm resolution after the wait began.
  if (!wakeup.ArmNamedEventNotification(text,
                                        wakeup.GetAlarmResolution() + NOTIFICATION_LATENESS_MS)) {
    return text;
  }
  Event* const events[] = {fixEvent_.get(), services_.stop};
  // The stop event may be null and is then left out of the span; when present it has index 1,
  // which the check after the wait relies on.
  const std::size_t count = services_.stop != nullptr ? 2 : 1;
  const WaitResult wait = WaitForAny(services_.clock, std::span(events, count), DRIVER_WAIT_MS,
                                     {daemon_->DataFd(), POLLIN | POLLRDHUP});
  // Cleared before the checks below, since several of them throw and would leave the notification
  // armed.
  wakeup.ClearNamedEventNotifications(text);
  if (wait.status == WaitStatus::Signalled && wait.index == 1) Stopped();
  // A service that went away closes its end of the socket.
  const bool lost = wait.status == WaitStatus::FdReady &&
                    (wait.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
  // A time-out is no error here: the updates are still taken and Decode decides whether a recent
  // enough position exists.
  if (wait.status == WaitStatus::Failed || lost) Fail("Wait GPS failed", GPS_CODE_READ_FAILED);
  FailUnlessRunning(daemon_->TakeUpdates());
  return text;
}

// A bus service ends or refuses in a message, not by closing the socket.
void GpsSource::FailUnlessRunning(ServiceState state) {
  switch (state) {
    case ServiceState::Running:
      return;
    case ServiceState::Unavailable:
      Fail(DRIVER_OPEN_FAILED, GPS_CODE_DRIVER);
    case ServiceState::Refused:
      Fail(DRIVER_ACCESS_REFUSED, GPS_CODE_DRIVER);
    case ServiceState::Gone:
      Fail("Wait GPS failed", GPS_CODE_READ_FAILED);
  }
}

bool GpsSource::Decode(const std::string& line, GpsFix& fix) {
  if (!IsDriverMode()) return DecodeRmc(line, fix);
  DriverPosition position;
  // daemon_ is null once the source has been closed; that counts as no fix, not as an error.
  if (daemon_ == nullptr || !daemon_->GetPosition(position, DRIVER_MAX_AGE_MS)) return false;
  return FixFromDriverPosition(position, fix);
}

void GpsSource::Fail(std::string message, std::int32_t code) {
  Close();
  throw gps_exception(std::move(message), code);
}

void GpsSource::Stopped() {
  Close();
  throw GpsStopRequested{};
}

}  // namespace tovrik
