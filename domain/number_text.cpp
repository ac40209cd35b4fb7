#include "domain/number_text.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace tovrik {
namespace {

locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

// The C conversions need a terminated string; ordinary fields fit the stack
// buffer, so parsing allocates nothing unless a field is absurdly long.
template <typename Convert>
auto WithTerminated(std::string_view text, Convert convert) {
  std::array<char, 64> buffer;
  if (text.size() < buffer.size()) {
    std::memcpy(buffer.data(), text.data(), text.size());
    buffer[text.size()] = '\0';
    return convert(buffer.data());
  }
  return convert(std::string(text).c_str());
}

// Integers below 10^15 and powers of ten up to 10^22 are exact doubles, so one
// division rounds a decimal of up to 15 significant digits exactly as the full
// conversion does.
constexpr int MAX_EXACT_DIGITS = 15;
constexpr std::array<double, 23> POWERS_OF_TEN = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Characters after the digits that make the full conversion read on: an
// exponent, or the "0x" of a hexadecimal number.
bool ContinuesNumber(char c) { return c == 'e' || c == 'E' || c == 'x' || c == 'X'; }

// [+-]digits[.digits] with no exponent: what receivers send. Anything else
// (white space, exponents, hexadecimal, inf, nan, too many digits) is left to
// the full conversion.
std::optional<double> ParsePlainDecimal(std::string_view text) {
  const bool negative = text.starts_with('-');
  std::size_t at = negative || text.starts_with('+') ? 1 : 0;
  std::uint64_t mantissa = 0;
  int significant = 0, digits = 0, fractionDigits = 0;
  bool point = false;
  for (; at < text.size() && (IsDigit(text[at]) || (text[at] == '.' && !point)); ++at) {
    if (text[at] == '.') {
      point = true;
      continue;
    }
    ++digits;
    fractionDigits += point;
    if (mantissa == 0 && text[at] == '0') continue;  // leading zeros are not significant
    if (++significant > MAX_EXACT_DIGITS) return std::nullopt;
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[at] - '0');
  }
  if (digits == 0 || fractionDigits >= static_cast<int>(POWERS_OF_TEN.size()) ||
      (at < text.size() && ContinuesNumber(text[at]))) {
    return std::nullopt;
  }
  const double value = static_cast<double>(mantissa) / POWERS_OF_TEN[fractionDigits];
  return negative ? -value : value;
}

}  // namespace

double ParseNumber(std::string_view text) {
  if (const std::optional<double> plain = ParsePlainDecimal(text)) return *plain;
  return WithTerminated(text, [](const char* s) { return strtod_l(s, nullptr, CLocale()); });
}

int ParseInteger(std::string_view text) {
  long long value = WithTerminated(text, [](const char* s) { return strtoll_l(s, nullptr, 10, CLocale()); });
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace tovrik
