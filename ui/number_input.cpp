/*
 * Makes sure that a text begins with a number before the whole of it, blanks and sign included,
 * goes to the parsers.
 */
#include "ui/number_input.h"

#include <cctype>
#include <cmath>

#include "domain/number_text.h"

namespace tovrik {
namespace {

// The cast is needed because isdigit is undefined for negative values, which bytes of non-ASCII
// text can be.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The text after leading blanks and an optional sign.
std::string_view AfterSign(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  if (start < text.size() && (text[start] == '+' || text[start] == '-')) ++start;
  return text.substr(start);
}

}  // namespace

std::optional<int> LeadingInteger(std::string_view text) {
  std::string_view digits = AfterSign(text);
  if (digits.empty() || !IsDigit(digits.front())) return std::nullopt;
  return ParseInteger(text);
}

std::optional<double> LeadingNumber(std::string_view text) {
  std::string_view digits = AfterSign(text);
  // A point counts only with a digit behind it: "-.5 km" passes as ".5 km", while "." and "+-5"
  // fail, since only one sign is skipped.
  bool startsNumber = !digits.empty() && (IsDigit(digits.front()) ||
                                          (digits.size() > 1 && digits[0] == '.' && IsDigit(digits[1])));
  if (!startsNumber) return std::nullopt;
  double value = ParseNumber(text);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace tovrik
