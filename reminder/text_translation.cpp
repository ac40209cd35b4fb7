/*
 * Passes source texts through one atomically held function pointer and then fills in numbered
 * placeholders.
 */
#include "reminder/text_translation.h"

#include <atomic>
#include <vector>

namespace tovrik {
namespace {

std::atomic<TextTranslator> installed{nullptr};

}  // namespace

void InstallTextTranslator(TextTranslator translator) { installed.store(translator); }

std::string TranslatedText(const char* source) {
  TextTranslator translator = installed.load();
  return translator != nullptr ? translator(source) : std::string(source);
}

std::string TranslatedText(const char* source, std::initializer_list<std::string_view> values) {
  const std::vector<std::string_view> filling(values);
  const std::string text = TranslatedText(source);
  std::string filled;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A placeholder has one digit: with two values "%2" takes the second, while "%3" or a final
    // "%" is copied unchanged. A character below '0' wraps to a huge number and fails the upper
    // bound.
    const std::size_t number = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '0') : 0;
    if (text[i] == '%' && number >= 1 && number <= filling.size()) {
      filled += filling[number - 1];
      ++i;
    } else {
      filled += text[i];
    }
  }
  return filled;
}

}  // namespace tovrik
