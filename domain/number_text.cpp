#include "domain/number_text.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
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

}  // namespace

double ParseNumber(std::string_view text) {
  return WithTerminated(text, [](const char* s) { return strtod_l(s, nullptr, CLocale()); });
}

int ParseInteger(std::string_view text) {
  long long value = WithTerminated(text, [](const char* s) { return strtoll_l(s, nullptr, 10, CLocale()); });
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace tovrik
