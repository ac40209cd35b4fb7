/*
 * Replaces the five characters that HTML treats as markup or quotes with references and copies
 * other bytes, UTF-8 included, unchanged. The input is read once, so the ampersand of an inserted
 * reference is not escaped again.
 */
#include "reminder/html_escape.h"

namespace tovrik {

namespace {

std::string_view Reference(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return {};
  }
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
  std::string escaped;
  // A lower bound only; the string grows as references are added.
  escaped.reserve(text.size());
  for (char c : text) {
    std::string_view reference = Reference(c);
    if (reference.empty()) {
      escaped += c;
    } else {
      escaped += reference;
    }
  }
  return escaped;
}

}  // namespace tovrik
