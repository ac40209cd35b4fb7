/*
 * Chooses the interface language and swaps the application's translators to match. Qt does not
 * take ownership of an installed translator, so one static record keeps them alive until the next
 * switch. Engine texts are routed through the same language by a function pointer, while OwnTexts
 * asks a translator of its own and installs nothing.
 */
#include "res/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "reminder/text_translation.h"
#include "res/string_table.h"

namespace tovrik {
namespace {

constexpr const char* OWN_TRANSLATIONS = ":/i18n";

struct Installed {
  Language language = Language::English;
  std::unique_ptr<QTranslator> own;
  std::unique_ptr<QTranslator> qt;
};

Installed& Current() {
  static Installed installed;
  return installed;
}

std::string TranslateEngineText(const char* source) { return Translated(source).toStdString(); }

std::unique_ptr<QTranslator> LoadTranslator(const QString& name, const QString& folder) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(name, folder)) return nullptr;
  return translator;
}

// Nothing when the file is missing: Qt's own texts stay English then.
std::unique_ptr<QTranslator> Install(std::unique_ptr<QTranslator> translator) {
  if (!translator || !QCoreApplication::installTranslator(translator.get())) return nullptr;
  return translator;
}

std::unique_ptr<QTranslator> OwnTranslator(Language language) {
  return LoadTranslator("tovrik_" + LanguageCode(language), OWN_TRANSLATIONS);
}

}  // namespace

Language ChooseLanguage(const QStringList& uiLanguages) {
  // The order of preference decides: de_DE, ru_RU, en_US gives Russian, as German is passed over
  // and Russian comes before English.
  for (const QString& name : uiLanguages) {
    const QLocale::Language language = QLocale(name).language();
    if (language == QLocale::Russian) return Language::Russian;
    if (language == QLocale::English) return Language::English;
  }
  return Language::English;
}

Language SystemLanguage() { return ChooseLanguage(QLocale::system().uiLanguages()); }

OwnTexts::OwnTexts(Language language) : translator_(OwnTranslator(language)) {}

QString OwnTexts::Text(const char* source) const {
  const QString translated = translator_ ? translator_->translate(TEXT_CONTEXT, source) : QString();
  // QTranslator returns an empty string for a text it lacks, so empty means falling back to the
  // source.
  return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}

void InstallLanguage(Language language) {
  Installed& current = Current();
  current.own.reset();  // a translator leaves the application as it goes
  current.qt.reset();
  // Recorded before loading, so InstalledLanguage() reports the language asked for even when its
  // translation file is missing.
  current.language = language;
  current.own = Install(OwnTranslator(language));
  // Qt's sources are English already.
  if (language != Language::English) {
    current.qt = Install(LoadTranslator("qtbase_" + LanguageCode(language),
                                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
  }
  InstallTextTranslator(&TranslateEngineText);
}

Language InstalledLanguage() { return Current().language; }

QString LanguageCode(Language language) {
  return language == Language::Russian ? QStringLiteral("ru") : QStringLiteral("en");
}

}  // namespace tovrik
