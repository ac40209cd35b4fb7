#pragma once

#include <QCoreApplication>
#include <QString>

namespace tovrik {

// The context under which the translation files hold every text of the
// resources and windows; sources are marked QT_TRANSLATE_NOOP("Tovrik", ...).
inline constexpr const char* TEXT_CONTEXT = "Tovrik";

// A marked source text (UTF-8) in the user's language. Header-only, so that
// the Qt Core libraries (files of places, the command line) need nothing more.
inline QString Translated(const char* source) {
  return QCoreApplication::translate(TEXT_CONTEXT, source);
}

}  // namespace tovrik
