#include "reminder/text_translation.h"

#include <atomic>

namespace tovrik {
namespace {

std::atomic<TextTranslator> installed{nullptr};

}  // namespace

void InstallTextTranslator(TextTranslator translator) { installed.store(translator); }

std::string TranslatedText(const char* source) {
  TextTranslator translator = installed.load();
  return translator != nullptr ? translator(source) : std::string(source);
}

}  // namespace tovrik
