#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace tovrik {

// System power flags, as bits.
inline constexpr std::uint32_t POWER_STATE_IDLE = 0x00100000;
inline constexpr std::uint32_t POWER_STATE_UNATTENDED = 0x00400000;
inline constexpr std::uint32_t POWER_STATE_USERIDLE = 0x01000000;

// Device power states, D0 full on to D4 off.
enum class DevicePower { D0 = 0, D1 = 1, D2 = 2, D3 = 3, D4 = 4 };

// Held while it lives: the system keeps running with the display off.
// Empty (IsHeld false) when the platform refused the request.
class UnattendedMode {
 public:
  UnattendedMode() = default;
  explicit UnattendedMode(std::function<void()> release) : release_(std::move(release)) {}
  UnattendedMode(UnattendedMode&& other) noexcept : release_(std::exchange(other.release_, {})) {}
  UnattendedMode& operator=(UnattendedMode&& other) noexcept {
    Release();
    release_ = std::exchange(other.release_, {});
    return *this;
  }
  ~UnattendedMode() { Release(); }

  bool IsHeld() const { return static_cast<bool>(release_); }
  void Release() {
    if (release_) std::exchange(release_, {})();
  }

 private:
  std::function<void()> release_;
};

// The power manager: unattended mode, the system's power flags and the
// display backlight. A service that is not there never fails a caller:
// no flags, backlight D0.
//
//   UnattendedMode mode = power.RequestUnattendedMode();  // held by GpsSource
//   bool idle = power.SystemFlags().value_or(0) & POWER_STATE_USERIDLE;
class PowerState {
 public:
  virtual ~PowerState() = default;

  virtual UnattendedMode RequestUnattendedMode() = 0;
  // POWER_STATE_* bits; nullopt when the state cannot be read.
  virtual std::optional<std::uint32_t> SystemFlags() = 0;
  // D0 when there is no backlight or it cannot be read.
  virtual DevicePower BacklightPower() = 0;
};

}  // namespace tovrik
