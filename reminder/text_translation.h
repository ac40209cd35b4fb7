#pragma once

#include <string>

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

}  // namespace tovrik
