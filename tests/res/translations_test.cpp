// The translation files against the sources: every marked text has a finished
// translation in both languages, with the same placeholders, in the right
// script; no file keeps a text the sources no longer have. And the language
// the program installs follows the system and reaches Qt's own texts.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "res/language.h"
#include "res/resource_ids.h"
#include "res/string_table.h"
#include "tests/ui/window_texts.h"

namespace tovrik {
namespace {

using testing_support::COMMAND_LINE_WORDS;
using testing_support::EnglishWords;
using testing_support::HasCyrillic;

struct Message {
  QString source;
  QString translation;
  QString type;  // "" when finished
};

QList<Message> ReadMessages(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QXmlStreamReader xml(&file);
  QList<Message> messages;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"message") messages.append(Message{});
    if (xml.name() == u"source") messages.back().source = xml.readElementText();
    if (xml.name() == u"translation") {
      messages.back().type = xml.attributes().value("type").toString();
      messages.back().translation = xml.readElementText();
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return messages;
}

// The placeholders of a text in order: %s, %d, %1, ...
QStringList Placeholders(const QString& text) {
  static const QRegularExpression placeholder("%[sd1-9]");
  QStringList found;
  for (auto match = placeholder.globalMatch(text); match.hasNext();) {
    found << match.next().captured();
  }
  return found;
}

// Copies of the translation files brought up to date with the sources, as
// the target tovrik_res_lupdate would.
class TranslationFiles : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new QTemporaryDir;
    QStringList arguments{QString("@") + TRANSLATED_SOURCES};
    for (const char* option : {TOVRIK_LUPDATE_OPTIONS}) arguments << option;
    arguments << "-ts";
    for (const char* file : {TRANSLATION_FILES}) {
      const QString copy = scratch_->filePath(QFileInfo(file).fileName());
      ASSERT_TRUE(QFile::copy(file, copy)) << file;
      arguments << copy;
    }
    QProcess lupdate;
    lupdate.start(LUPDATE, arguments);
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
  }
  static void TearDownTestSuite() { delete scratch_; }

  static QList<Message> Messages(const char* language) {
    return ReadMessages(scratch_->filePath(QString("tovrik_%1.ts").arg(language)));
  }

  static QTemporaryDir* scratch_;
};

QTemporaryDir* TranslationFiles::scratch_ = nullptr;

TEST_F(TranslationFiles, EveryTextHasAFinishedTranslationAndNoneIsLeftOver) {
  for (const char* language : {"en", "ru"}) {
    SCOPED_TRACE(language);
    const QList<Message> messages = Messages(language);
    EXPECT_GT(messages.size(), 50);
    for (const Message& message : messages) {
      // "unfinished": new in the sources; "vanished"/"obsolete": gone from them.
      EXPECT_EQ(message.type.toStdString(), "") << message.source.toStdString();
      EXPECT_FALSE(message.translation.isEmpty()) << message.source.toStdString();
      EXPECT_EQ(Placeholders(message.translation), Placeholders(message.source))
          << message.source.toStdString();
    }
  }
}

// The English words of a Russian text but the command-line programs' own.
QStringList WordsNotRussian(const QString& text) {
  QStringList words = EnglishWords(text);
  words.removeIf([](const QString& word) { return COMMAND_LINE_WORDS.contains(word); });
  return words;
}

TEST_F(TranslationFiles, EachLanguageIsWrittenInItsOwnWords) {
  for (const Message& message : Messages("en")) {
    EXPECT_FALSE(HasCyrillic(message.translation)) << message.translation.toStdString();
  }
  for (const Message& message : Messages("ru")) {
    EXPECT_EQ(WordsNotRussian(message.translation).join(' ').toStdString(), "")
        << message.translation.toStdString();
  }
}

// A source file with its comments, character literals and marked texts taken out.
QString UnmarkedCode(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QString code = QString::fromUtf8(file.readAll());
  static const QRegularExpression comments(R"(//[^\n]*|/\*.*?\*/|'(?:[^'\\\n]|\\.)')",
                                           QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression marked(
      R"re(QT_TRANSLATE_NOOP\(\s*"Tovrik",\s*(?:"(?:[^"\\]|\\.)*"\s*)+\))re");
  return code.remove(comments).remove(marked);
}

// A Russian text that is not marked never reaches the translation files, so
// English users would meet it: every one in the translated folders is marked.
TEST(TranslatedSources, EveryRussianTextIsMarkedForTranslation) {
  QFile list(TRANSLATED_SOURCES);
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  static const QRegularExpression literal(R"re("(?:[^"\\\n]|\\.)*")re");
  int files = 0;
  for (const QByteArray& line : list.readAll().split('\n')) {
    if (line.isEmpty()) continue;
    ++files;
    const QString code = UnmarkedCode(QString::fromUtf8(line));
    for (auto match = literal.globalMatch(code); match.hasNext();) {
      const QString text = match.next().captured();
      EXPECT_FALSE(HasCyrillic(text)) << line.toStdString() << ": " << text.toStdString();
    }
  }
  EXPECT_GT(files, 20);
}

// What a person reads from a program started in `language` (LANGUAGE alone
// chooses): its standard output and error.
QString RunIn(const char* language, const char* program, const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "DISPLAY", "WAYLAND_DISPLAY"}) {
    environment.remove(name);
  }
  environment.insert("LANGUAGE", language);
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(30000)) << program;
  return QString::fromUtf8(process.readAll());
}

// The command-line programs' help and their answers to a wrong call: English
// without a Cyrillic letter, Russian without English words but names and the
// programs' own (commands, fields of their output).
TEST(ProgramTexts, HelpAndUsageErrorsSpeakTheChosenLanguageOnly) {
  struct Case {
    const char* program;
    QStringList arguments;
  };
  const Case cases[]{
      {TOVRIK_PATH, {"--help"}},
      {TOVRIK_PATH, {"geo:1,2", "geo:3,4"}},
      {TOVRIK_PLACES_PATH, {"--help"}},
      {TOVRIK_PLACES_PATH, {"paint"}},
      {TOVRIK_PLACES_PATH, {"rename", "a"}},
      {TOVRIK_PLACES_PATH, {"list", "--range", "20"}},
      {TOVRIK_NMEA_PATH, {"--help"}},
      {TOVRIK_NMEA_PATH, {"--bogus"}},
      {TOVRIK_REPLAY_PATH, {"--help"}},
      {TOVRIK_REPLAY_PATH, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.arguments.join(' ').toStdString());
    const QString english = RunIn("en", c.program, c.arguments);
    EXPECT_FALSE(english.isEmpty());
    EXPECT_FALSE(HasCyrillic(english)) << english.toStdString();
    const QString russian = RunIn("ru", c.program, c.arguments);
    EXPECT_TRUE(HasCyrillic(russian)) << russian.toStdString();
    QStringList foreign = WordsNotRussian(russian);
    foreign.removeIf([&c](const QString& word) { return c.arguments.contains(word); });
    EXPECT_EQ(foreign.join(' ').toStdString(), "") << russian.toStdString();
  }
}

TEST(LanguageChoice, RussianLocalesGetRussianAndEveryOtherEnglish) {
  struct Case {
    QStringList uiLanguages;
    Language expected;
  };
  const Case cases[]{
      {{"ru-RU"}, Language::Russian},
      {{"ru"}, Language::Russian},
      {{"ru-UA", "uk-UA"}, Language::Russian},
      {{"en-GB"}, Language::English},
      {{"de-DE", "de"}, Language::English},
      {{"C"}, Language::English},
      {{}, Language::English},
      {{"de-DE", "ru-RU"}, Language::Russian},  // the first of the two it speaks
      {{"en-US", "ru-RU"}, Language::English},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseLanguage(c.uiLanguages), c.expected) << c.uiLanguages.join(':').toStdString();
  }
}

QCoreApplication& Application() {
  static int argc = 1;
  static char name[] = "test-resources";
  static char* argv[] = {name, nullptr};
  static auto* application = new QCoreApplication(argc, argv);
  return *application;
}

TEST(LanguageInstall, TheStringTableAndQtsOwnTextsSpeakTheInstalledLanguage) {
  Application();
  InstallLanguage(Language::English);
  EXPECT_EQ(Text(IDS_CANCEL), "Cancel");
  EXPECT_EQ(Text(IDS_KNOTS), "Knots/nautical miles");
  EXPECT_EQ(Translated("Name:"), "Name:");
  EXPECT_EQ(InstalledLanguage(), Language::English);

  InstallLanguage(Language::Russian);
  EXPECT_EQ(Text(IDS_CANCEL), "Отмена");
  EXPECT_EQ(Translated("Name:"), "Имя:");
  EXPECT_EQ(Text(IDS_REMINDER_ROW_FEET), "<b>%s</b> в %d футах - %s");
  if (QFile::exists(QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                        .filePath("qtbase_ru.qm"))) {
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
  }
  InstallLanguage(Language::English);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

}  // namespace
}  // namespace tovrik
