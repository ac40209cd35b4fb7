/*
 * Builds both position texts by appending latitude, then longitude, to one string through a shared
 * number helper, so digits and rounding match whether the result carries hemisphere letters or
 * signs.
 */
#include "domain/coordinate_text.h"

#include <array>
#include <charconv>

namespace tovrik {
namespace {

constexpr const char* DEGREE_SIGN = "\u00B0";

// Four decimals, rounded, with a '.' whatever the process's locale says.
void AppendDegrees(std::string& text, double degrees) {
  // Degrees fit with room to spare: "-180.0000" takes nine characters. to_chars writes no
  // terminating zero, so the text ends at result.ptr.
  std::array<char, 48> digits;
  auto result = std::to_chars(digits.data(), digits.data() + digits.size(), degrees,
                              std::chars_format::fixed, 4);
  text.append(digits.data(), result.ptr);
  text += DEGREE_SIGN;
}

void AppendHemisphere(std::string& text, char hemisphere) {
  text += ' ';
  if (hemisphere != '\0') text += hemisphere;
}

}  // namespace

std::string FormatFixPosition(double latitude, char latHemisphere, double longitude,
                              char lonHemisphere) {
  std::string text;
  AppendDegrees(text, latitude);
  AppendHemisphere(text, latHemisphere);
  text += ' ';
  AppendDegrees(text, longitude);
  AppendHemisphere(text, lonHemisphere);
  return text;
}

std::string FormatPlacePosition(double latitude, double longitude) {
  std::string text;
  AppendDegrees(text, latitude);
  text += ", ";
  AppendDegrees(text, longitude);
  return text;
}

}  // namespace tovrik
