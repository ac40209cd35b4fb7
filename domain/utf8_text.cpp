#include "domain/utf8_text.h"

#include <cstdint>

namespace tovrik {
namespace {

// The length of the sequence a lead byte starts, 0 for a byte that leads none.
int SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The allowed range of the second byte, which rules out overlong forms,
// surrogates and code points above U+10FFFF.
bool SecondByteFits(std::uint8_t lead, std::uint8_t second) {
  if (lead == 0xE0) return second >= 0xA0 && second <= 0xBF;
  if (lead == 0xED) return second >= 0x80 && second <= 0x9F;
  if (lead == 0xF0) return second >= 0x90 && second <= 0xBF;
  if (lead == 0xF4) return second >= 0x80 && second <= 0x8F;
  return second >= 0x80 && second <= 0xBF;
}

bool IsControl(char c) { return static_cast<std::uint8_t>(c) < 0x20 || c == 0x7F; }

}  // namespace

bool IsValidUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    auto lead = static_cast<std::uint8_t>(text[at]);
    int length = SequenceLength(lead);
    if (length == 0 || at + length > text.size()) return false;
    for (int i = 1; i < length; ++i) {
      auto byte = static_cast<std::uint8_t>(text[at + i]);
      bool fits = i == 1 ? SecondByteFits(lead, byte) : byte >= 0x80 && byte <= 0xBF;
      if (!fits) return false;
    }
    at += length;
  }
  return true;
}

std::string CleanName(std::string_view text) {
  std::string name;
  bool pendingSpace = false;
  for (char c : text) {
    if (IsControl(c) || c == ' ') {
      pendingSpace = !name.empty();
      continue;
    }
    if (pendingSpace) name += ' ';
    pendingSpace = false;
    name += c;
  }
  return name;
}

}  // namespace tovrik
