#include "tools/tool_language.h"

#include <clocale>

#include "res/language.h"

namespace tovrik {
namespace {

// A tool has no application object to install a translator on.
std::string TranslateToolText(const char* source) {
  static const OwnTexts texts(SystemLanguage());
  return texts.Text(source).toStdString();
}

}  // namespace

void UseSystemLanguage() {
  // Only the messages and the characters: numbers keep their C form in the output.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  InstallTextTranslator(&TranslateToolText);
}

}  // namespace tovrik
