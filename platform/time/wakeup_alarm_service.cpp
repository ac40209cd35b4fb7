/*
 * Keeps a table of timed notifications and sets the named event of those armed here when their
 * wall-clock time comes. Arming and clearing change the stored table first, then the pending map,
 * then the timer. A private thread polls the timer and a wake descriptor and fires what is due on
 * each round. The map drives the timer, while the table serves listing, clearing and the choice of
 * handles, so a fired notification leaves the map but stays in the table. One mutex covers both.
 */
#include "platform/time/wakeup_alarm_service.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/process/thread_name.h"
#include "platform/time/event.h"

namespace tovrik {
namespace {

timespec ToTimespec(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<nanoseconds>(time.time_since_epoch());
  const auto wholeSeconds = floor<seconds>(sinceEpoch);
  timespec result{static_cast<time_t>(wholeSeconds.count()),
                  static_cast<long>((sinceEpoch - wholeSeconds).count())};
  // An all-zero time would disarm the timer instead of firing it.
  if (result.tv_sec <= 0) result = {0, 1};
  return result;
}

// Relies on a non-blocking descriptor: the loop ends when read fails because nothing is left.
// Undrained, the descriptor would make the next poll return at once.
void Drain(int fd) {
  std::uint64_t count = 0;
  while (read(fd, &count, sizeof count) > 0) {
  }
}

// The event a notification names, or empty when its string is no named-event text.
std::string_view EventNameOf(const std::string& application) {
  if (!application.starts_with(NAMED_EVENT_PREFIX)) return {};
  return std::string_view(application).substr(NAMED_EVENT_PREFIX.size());
}

}  // namespace

WakeupAlarmService::WakeupAlarmService(std::optional<std::filesystem::path> stateFile) {
  if (stateFile) file_.emplace(std::move(*stateFile));
  // CLOCK_REALTIME_ALARM needs CAP_WAKE_ALARM; without it the timer still
  // fires while the system is up.
  timerFd_ = timerfd_create(CLOCK_REALTIME_ALARM, TFD_CLOEXEC | TFD_NONBLOCK);
  if (timerFd_ < 0) timerFd_ = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK);
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // Started last, since the thread uses the file and both descriptors. Without it Arm refuses,
  // while List and Clear still reach the table.
  if (timerFd_ >= 0 && wakeFd_ >= 0) thread_ = std::thread([this] { Run(); });
}

WakeupAlarmService::~WakeupAlarmService() {
  // The flag is set before the wake-up, or the thread could look too early and sleep again. The
  // descriptors are closed only after the join because the thread polls them.
  stopping_ = true;
  WakeThread();
  if (thread_.joinable()) thread_.join();
  if (timerFd_ >= 0) close(timerFd_);
  if (wakeFd_ >= 0) close(wakeFd_);
}

std::optional<std::uint32_t> WakeupAlarmService::Arm(const std::string& application,
                                                     std::chrono::system_clock::time_point due) {
  if (!thread_.joinable() || !IsStorableApplication(application)) return std::nullopt;
  std::lock_guard lock(mutex_);
  auto alarms = LoadLocked();
  if (!alarms) return std::nullopt;
  // The new handle lies above every stored one and every one given out in this run: stored 3 and 7
  // with lastHandle_ 5 give 8. A handle cleared in this run is therefore not given out again.
  for (const WakeupAlarm& alarm : *alarms) lastHandle_ = std::max(lastHandle_, alarm.handle);
  const WakeupAlarm alarm{lastHandle_ + 1, application, due};
  alarms->push_back(alarm);
  // After 0xFFFFFFFF the next handle wraps to 0 and is refused. The map and the timer change only
  // once the save has succeeded, so nothing fires that was not stored.
  if (alarm.handle == 0 || !SaveLocked(*alarms)) return std::nullopt;
  lastHandle_ = alarm.handle;
  pending_[alarm.handle] = alarm;
  RearmTimerLocked();
  return alarm.handle;
}

std::optional<std::vector<WakeupAlarm>> WakeupAlarmService::List() {
  std::lock_guard lock(mutex_);
  auto alarms = LoadLocked();
  if (alarms) {
    std::sort(alarms->begin(), alarms->end(),
              [](const WakeupAlarm& a, const WakeupAlarm& b) { return a.handle < b.handle; });
  }
  return alarms;
}

bool WakeupAlarmService::Clear(std::uint32_t handle) {
  std::lock_guard lock(mutex_);
  auto alarms = LoadLocked();
  // An unknown handle returns before anything is written, and a failed save leaves the pending map
  // and the timer as they were.
  if (!alarms || std::erase_if(*alarms, [&](const auto& a) { return a.handle == handle; }) == 0 ||
      !SaveLocked(*alarms)) {
    return false;
  }
  // Does nothing for a notification that has already fired or that comes from an earlier run.
  pending_.erase(handle);
  RearmTimerLocked();
  return true;
}

std::optional<std::uint32_t> WakeupAlarmService::Resolution() {
  return ALARM_SERVICE_RESOLUTION_MS;
}

std::optional<std::vector<WakeupAlarm>> WakeupAlarmService::LoadLocked() {
  if (!file_) return memoryTable_;
  return file_->Load();
}

bool WakeupAlarmService::SaveLocked(const std::vector<WakeupAlarm>& alarms) {
  if (!file_) {
    memoryTable_ = alarms;
    return true;
  }
  return file_->Save(alarms);
}

void WakeupAlarmService::Run() {
  NameThisThread(ALARM_THREAD_NAME);
  while (!stopping_) {
    FireDue();
    pollfd fds[2] = {{timerFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 && errno != EINTR) return;
    // After a clock change this read fails with ECANCELED, which also ends the drain; the next
    // FireDue then compares with the new time and sets the timer again.
    Drain(timerFd_);
    Drain(wakeFd_);
  }
}

void WakeupAlarmService::FireDue() {
  std::vector<std::string> names;
  {
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::system_clock::now();
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (it->second.due > now) {
        ++it;
        continue;
      }
      if (const auto name = EventNameOf(it->second.application); !name.empty()) {
        // Copied because the view points into the entry erased just below.
        names.emplace_back(name);
      }
      it = pending_.erase(it);
    }
    RearmTimerLocked();
  }
  // Events are set after mutex_ is released, so their locks are never taken inside it. When nobody
  // holds an event of that name, the notification passes without effect.
  for (const std::string& name : names) {
    if (auto event = Event::OpenNamed(name)) event->Set();
  }
}

void WakeupAlarmService::RearmTimerLocked() {
  // Left at zero when nothing is pending, which disarms the timer.
  itimerspec timer{};
  if (!pending_.empty()) {
    const auto earliest = std::min_element(
        pending_.begin(), pending_.end(),
        [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
    timer.it_value = ToTimespec(earliest->second.due);
  }
  // Cancelled on a clock change, so a set clock re-examines the table.
  timerfd_settime(timerFd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &timer, nullptr);
}

// The eventfd keeps its count until drained, so a wake-up sent before the thread reaches poll
// still ends that poll.
void WakeupAlarmService::WakeThread() {
  if (wakeFd_ < 0) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(wakeFd_, &one, sizeof one);
}

}  // namespace tovrik
