#pragma once

#include <string>
#include <string_view>

namespace tovrik::testing_support {

// A pseudo-terminal standing in for a receiver: the test writes on the master
// side, the code under test opens DevicePath(). The device side is raw from the
// start, so bytes written before it is opened arrive unchanged.
class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& DevicePath() const { return path_; }
  void Write(std::string_view bytes);
  // True while some program has DevicePath() open.
  bool IsDeviceOpen() const;
  // Hangs up the device side, as an unplugged receiver does.
  void Close();

 private:
  int master_ = -1;
  std::string path_;
};

}  // namespace tovrik::testing_support
