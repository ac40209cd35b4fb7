#pragma once

#include <QString>
#include <string_view>

namespace tovrik {

// The context under which the translation files hold every text of the
// resources and windows; sources are marked QT_TRANSLATE_NOOP("Tovrik", ...).
inline constexpr const char* TEXT_CONTEXT = "Tovrik";

// The source text of string `id` (UTF-8); empty for a number the table does not hold.
std::string_view LoadString(int id);

// String `id` in the user's language; empty for a number the table does not hold.
QString Text(int id);

// A marked source text (UTF-8) in the user's language.
QString Translated(const char* source);

}  // namespace tovrik
