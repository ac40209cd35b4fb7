#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace tovrik {

// Codes of gps_exception; the worker reports each as its status.
inline constexpr std::int32_t GPS_CODE_DRIVER = 3;        // system GPS or its event cannot be opened
inline constexpr std::int32_t GPS_CODE_PORT = 4;          // serial port cannot be opened
inline constexpr std::int32_t GPS_CODE_READ_TIMEOUT = 5;  // no complete line within 4000 ms
inline constexpr std::int32_t GPS_CODE_READ_FAILED = 6;   // read error, bad data, failed wait

// Error numbers of "Read port failed: %d" besides a failed read's own errno.
inline constexpr int ERROR_INVALID_DATA = 13;
inline constexpr int ERROR_TIMEOUT = 1460;

// A device error on the GPS path. Thrown by value, caught by reference; the
// source is closed whenever one is thrown.
class gps_exception : public std::exception {
 public:
  gps_exception(std::string message, std::int32_t code)
      : code(code), message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

  std::int32_t code;

 private:
  std::string message_;
};

}  // namespace tovrik
