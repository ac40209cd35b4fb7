#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a source text for the translation files where Qt is not included: the
// translation tool reads the name, the text stays as written. The definition
// is Qt's own, so the two may meet in one file.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace tovrik {

// Puts a text of the engine (the source text of a StringResource or format,
// UTF-8) into the user's language. The application installs one before any
// reminder is raised; without one every text stays as its source.
using TextTranslator = std::string (*)(const char* source);

// Installs the translator every later text goes through; nullptr restores the
// sources. Not to be changed while reminders are raised.
void InstallTextTranslator(TextTranslator translator);

// `source` in the user's language.
std::string TranslatedText(const char* source);

// `source` in the user's language with %1, %2... replaced by `values` in order,
// as QString::arg fills them; a value's own "%1" stays as it is.
std::string TranslatedText(const char* source, std::initializer_list<std::string_view> values);

}  // namespace tovrik
