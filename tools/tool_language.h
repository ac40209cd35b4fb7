#pragma once

#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "reminder/text_translation.h"

namespace tovrik {

// Makes TranslatedText speak the system's language, as tovrik does, and the C
// library's messages (strerror) too. Where the build has no user interface, and
// so no translations, the tools speak their source texts: English.
void UseSystemLanguage();

// Says `text` (marked, with %1... filled by `values`) in the user's language
// on standard error, after the tool's name.
inline void Complain(const char* tool, const char* text, std::initializer_list<std::string_view> values = {}) {
  std::fprintf(stderr, "%s: %s\n", tool, TranslatedText(text, values).c_str());
}

}  // namespace tovrik
