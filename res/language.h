#pragma once

#include <QStringList>
#include <QTranslator>
#include <memory>

namespace tovrik {

// The languages Tovrik speaks.
enum class Language { Russian, English };

// The language for a person who prefers `uiLanguages` (QLocale's names, most
// wanted first, as QLocale::system().uiLanguages() gives them from LANGUAGE,
// LC_ALL, LC_MESSAGES and LANG): the first of them that is Russian or English,
// and English when neither is there.
Language ChooseLanguage(const QStringList& uiLanguages);

// The language of the system's locale.
Language SystemLanguage();

// Makes every later text speak `language`: Tovrik's translation, Qt's own
// texts (where Debian's translations are installed) and the engine's texts.
// Replaces the language installed before. Needs the application object.
void InstallLanguage(Language language);

// Tovrik's own texts in `language` where no application object reads them:
// before it exists, or in a tool that has none.
class OwnTexts {
 public:
  explicit OwnTexts(Language language);
  // `source` (a marked text, UTF-8) translated; the source itself when the
  // translation is missing.
  QString Text(const char* source) const;

 private:
  std::unique_ptr<QTranslator> translator_;
};

// The language installed last; English before any.
Language InstalledLanguage();

// "ru" or "en", as the translation files are named.
QString LanguageCode(Language language);

}  // namespace tovrik
