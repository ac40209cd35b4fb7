#include "store/utf16_text.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tovrik {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the character at the start of `text` and drops its bytes; overlong
// forms, surrogates and values past U+10FFFF are not characters.
char32_t TakeUtf8(std::string_view& text) {
  unsigned char lead = static_cast<unsigned char>(text[0]);
  std::size_t length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3
                     : lead < 0xF5 ? 4 : 0;
  if (length == 0 || length > text.size()) {
    text.remove_prefix(1);
    return REPLACEMENT;
  }
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t at = 1; at < length; ++at) {
    unsigned char next = static_cast<unsigned char>(text[at]);
    if (!IsContinuation(next)) {
      text.remove_prefix(at);
      return REPLACEMENT;
    }
    value = (value << 6) | (next & 0x3F);
  }
  text.remove_prefix(length);
  constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
  bool valid = value >= SMALLEST[length] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
  return valid ? value : REPLACEMENT;
}

// Writes the character's bytes at `out`; returns the end of what it wrote.
char* PutUtf8(char* out, char32_t value) {
  if (value < 0x80) {
    *out++ = static_cast<char>(value);
  } else if (value < 0x800) {
    *out++ = static_cast<char>(0xC0 | (value >> 6));
    *out++ = static_cast<char>(0x80 | (value & 0x3F));
  } else if (value < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (value >> 12));
    *out++ = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (value & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (value >> 18));
    *out++ = static_cast<char>(0x80 | ((value >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (value & 0x3F));
  }
  return out;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Rows do not align their texts, so code units are read as bytes.
char16_t UnitAt(const std::byte* at) {
  char16_t unit;
  std::memcpy(&unit, at, sizeof unit);
  return unit;
}

// One or two bytes without a guessed branch: Latin and Cyrillic texts mix them
// at random. Writes both bytes and advances by one or two.
char* PutShortUtf8(char* out, char16_t unit) {
  bool twoBytes = unit >= 0x80;
  out[0] = static_cast<char>(twoBytes ? 0xC0 | (unit >> 6) : unit);
  out[1] = static_cast<char>(0x80 | (unit & 0x3F));
  return out + 1 + twoBytes;
}

// Four units side by side, one in each 16 bits of a word.
constexpr std::uint64_t LANES = 0x0001000100010001;  // times a 16-bit value: it in every lane
constexpr std::uint64_t HIGH_BITS = 0x8000 * LANES;

// Whether none of the four units is zero or from U+0800 on.
bool AreShortUnits(std::uint64_t units) {
  constexpr std::uint64_t NOT_ZERO = 0x7FFF * LANES;  // sets the high bit of a unit above 0
  return (units & 0xF800 * LANES) == 0 && ((units + NOT_ZERO) & HIGH_BITS) == HIGH_BITS;
}

// The UTF-8 of four short units (below U+0800, none zero), a byte pair in each
// lane in writing order: the unit itself below U+0080 (its second byte is then
// written over by the next character), else 110xxxxx 10xxxxxx. `twoBytes` has
// 1 in the lanes of the units that take two bytes.
std::uint64_t Utf8Pairs(std::uint64_t units, std::uint64_t twoBytes) {
  std::uint64_t twoByteLanes = twoBytes * 0xFFFF;
  std::uint64_t leads = ((units >> 6) & 0x1F * LANES) | 0xC0 * LANES;
  std::uint64_t trails = (units & 0x3F * LANES) | 0x80 * LANES;
  return (units & ~twoByteLanes) | (leads & twoByteLanes) | trails << 8;
}

// Converts four units at a time while all of them are short (all of most Latin
// and Cyrillic texts, every key list), without a guessed branch between one and
// two bytes; returns where it stopped.
const std::byte* PutShortUnits(const std::byte* at, const std::byte* end, char*& out) {
  for (; end - at >= 8; at += 8) {
    std::uint64_t units;
    std::memcpy(&units, at, sizeof units);
    if (!AreShortUnits(units)) break;
    std::uint64_t twoBytes = (units + 0x7F80 * LANES) >> 15 & LANES;  // from U+0080 on
    std::uint64_t pairs = Utf8Pairs(units, twoBytes);
    for (int lane = 0; lane < 4; ++lane) {
      auto pair = static_cast<std::uint16_t>(pairs >> 16 * lane);
      std::memcpy(out, &pair, sizeof pair);
      out += 1 + (twoBytes >> 16 * lane & 1);
    }
  }
  return at;
}

// Converts the unit (or surrogate pair) at `at`, which is not zero; returns the
// unit after it.
const std::byte* PutUnit(const std::byte* at, const std::byte* end, char*& out) {
  char16_t unit = UnitAt(at);
  if (unit < 0x800) {
    out = PutShortUtf8(out, unit);
  } else if (IsHighSurrogate(unit) && end - at >= 4 && IsLowSurrogate(UnitAt(at + 2))) {
    out = PutUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (UnitAt(at + 2) - 0xDC00));
    return at + 4;
  } else {
    out = PutUtf8(out, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? REPLACEMENT : unit);
  }
  return at + 2;
}

// Writes the text of the units from `at` at `out`, which has room for three
// bytes a unit and one more, up to a zero unit or `end`; returns the end of what
// it wrote.
char* PutUtf8Units(const std::byte* at, const std::byte* end, char* out) {
  for (;;) {
    at = PutShortUnits(at, end, out);
    if (end - at < 2 || UnitAt(at) == 0) return out;
    at = PutUnit(at, end, out);
  }
}

// The bytes of the units before the first zero unit, or all of them.
std::span<const std::byte> BeforeZero(std::span<const std::byte> utf16) {
  std::size_t at = 0;
  while (at + 1 < utf16.size() && UnitAt(utf16.data() + at) != 0) at += 2;
  return utf16.first(at);
}

}  // namespace

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t value = TakeUtf8(utf8);
    if (value < 0x10000) {
      out += static_cast<char16_t>(value);
    } else {
      value -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (value >> 10));
      out += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
    }
  }
  return out;
}

void AssignUtf8(std::span<const std::byte> utf16, std::string& utf8) {
  if (utf16.size() < 2 || UnitAt(utf16.data()) == 0) {  // most comments are empty
    utf8.clear();
    return;
  }
  // Written first where the longest result fits, so that the string is sized once
  // and exactly; row texts are short and fit on the stack.
  std::array<char, 512> onStack;
  std::string onHeap;
  char* buffer = onStack.data();
  if (utf16.size() / 2 * 3 + 1 > onStack.size()) {
    utf16 = BeforeZero(utf16);
    onHeap.resize(utf16.size() / 2 * 3 + 1);
    buffer = onHeap.data();
  }
  utf8.assign(buffer, PutUtf8Units(utf16.data(), utf16.data() + utf16.size(), buffer));
}

std::string ToUtf8(std::u16string_view utf16) {
  std::string out;
  AssignUtf8(std::as_bytes(std::span(utf16)), out);
  return out;
}

}  // namespace tovrik
