/*
 * Turns the program's arguments into a CommandLine: a JSON store request with the output options,
 * or a usage error. A table ties each command word to a request name and to the fields its
 * arguments fill, so one lookup gives both the number of words to expect and where each goes.
 * ReadCommandLine masks negative numbers, parses, unmasks the positional words, checks them
 * against the table and only then fills the request. Nothing here opens the store or a file; the
 * path of an import or export is only noted for the caller.
 */
#include "app/places_command/command_line.h"

#include <QCommandLineParser>
#include <QJsonArray>

#include "app/places_command/places_file_transfer.h"
#include "app/store_requests/store_requests.h"
#include "res/translated.h"

namespace tovrik {
namespace {

// The macro only marks the text; the lookup happens in UsageText, at run time, after main has
// installed the language. The command list is kept by hand and has to follow COMMANDS.
constexpr const char* USAGE_TEXT = QT_TRANSLATE_NOOP("Tovrik", R"(Usage: tovrik-places [--store FILE] [--json] COMMAND [ARGUMENT...]

Lists and changes Tovrik's places and tasks. While Tovrik runs, the change is
handed to it, so its window and reminders follow at once.

Places (PLACE is a place's name, or its number as `list` shows it):
  list                          the places: number, name, position
  add NAME POSITION             a new place; POSITION as "55.7558, 37.6173",
                                "55°45'21"N 37°37'02"E" or a geo: link
  rename PLACE NAME             gives the place another name
  move PLACE POSITION           puts the place at another position
  remove PLACE                  deletes the place and unbinds its tasks
  import FILE                   adds the places of a GPX, KML or GeoJSON file;
                                prints how many were added, each entry that is
                                no place on standard error
  export FILE                   writes the places to FILE: GPX for .gpx,
                                GeoJSON for .geojson or .json

Tasks (TASK is a task's number as `tasks` shows it, or its text):
  tasks                         the tasks: number, done, text, places, radius, speed
  add-task TEXT --place PLACE [--place PLACE...] [--range M] [--speed KMH]
                                a new task (radius 100 m and 50 km/h unless given)
  done TASK                     marks the task done
  undone TASK                   marks the task not done
  remove-task TASK              deletes the task

Options:
  --store FILE                  the store file, as for tovrik
  --json                        machine-readable output
  -h, --help                    this text

Exit status: 0 done, 1 refused (the reason on standard error), 2 bad usage.
)");
constexpr const char* NO_COMMAND_TEXT = QT_TRANSLATE_NOOP("Tovrik", "no command given");
constexpr const char* UNKNOWN_COMMAND_TEXT = QT_TRANSLATE_NOOP("Tovrik", "unknown command '%1'");
constexpr const char* NO_ARGUMENT_TEXT = QT_TRANSLATE_NOOP("Tovrik", "%1 takes no arguments");
constexpr const char* ONE_ARGUMENT_TEXT = QT_TRANSLATE_NOOP("Tovrik", "%1 takes one argument");
constexpr const char* TWO_ARGUMENTS_TEXT = QT_TRANSLATE_NOOP("Tovrik", "%1 takes two arguments");
constexpr const char* TASK_OPTIONS_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "--place, --range and --speed belong to add-task");
constexpr const char* EXPORT_NAME_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "export writes .gpx, .geojson or .json");
constexpr const char* TASK_NUMBERS_TEXT = QT_TRANSLATE_NOOP("Tovrik", "--range and --speed take numbers");

// The size of `fields` is also the index into ARGUMENT_COUNT_TEXTS, which ends at two. A command
// with three fields needs a fourth text there first.
struct CommandShape {
  const char* name;
  // Not unique: list and export share a request, and so do done and undone, so code that must tell
  // those apart compares `name`.
  const char* request;
  QStringList fields;  // the request fields the arguments fill, in order ("file": the command's file)
};

// What a command with the wrong number of words is told, by the number it takes.
const char* const ARGUMENT_COUNT_TEXTS[] = {NO_ARGUMENT_TEXT, ONE_ARGUMENT_TEXT, TWO_ARGUMENTS_TEXT};

// The order of the fields is the order of the words: `rename Home Work` sends place "Home" and
// name "Work".
const CommandShape COMMANDS[] = {
    {"list", store_request::LIST_PLACES, {}},
    {"add", store_request::ADD_PLACE, {"name", "position"}},
    {"rename", store_request::RENAME_PLACE, {"place", "name"}},
    {"move", store_request::MOVE_PLACE, {"place", "position"}},
    {"remove", store_request::REMOVE_PLACE, {"place"}},
    {"import", store_request::IMPORT_PLACES, {"file"}},
    {"export", store_request::LIST_PLACES, {"file"}},
    {"tasks", store_request::LIST_TASKS, {}},
    {"add-task", store_request::ADD_TASK, {"text"}},
    {"done", store_request::SET_TASK_DONE, {"task"}},
    {"undone", store_request::SET_TASK_DONE, {"task"}},
    {"remove-task", store_request::REMOVE_TASK, {"task"}},
};

// Matches the whole word, case included. The pointer leads into the static table, so it stays
// valid; nullptr means no such command.
const CommandShape* FindCommand(const QString& name) {
  for (const CommandShape& command : COMMANDS) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

// --range and --speed as whole or decimal numbers; false for anything else.
bool TakeTaskOptions(const QCommandLineParser& parser, QJsonObject& request) {
  // Repeated --place options keep their order. Without one the request carries an empty array,
  // which is not refused here.
  request["places"] = QJsonArray::fromStringList(parser.values("place"));
  // Starts true so that an option that was not given counts as fine.
  bool number = true;
  if (parser.isSet("range")) request["range"] = parser.value("range").toInt(&number);
  // Tested before --speed is read, because that conversion overwrites the flag: `--range x --speed
  // 50` would otherwise pass. A range must be whole, so 2.5 fails here, while a speed of 2.5 is
  // taken.
  if (!number) return false;
  if (parser.isSet("speed")) request["speed"] = parser.value("speed").toDouble(&number);
  return number;
}

// A position such as "-33.8568, 151.2153" is no option: the parser gets a
// stand-in for it, and the words get it back.
constexpr QChar STAND_IN = u'\x01';

QStringList HideNegativeNumbers(QStringList arguments, QStringList& hidden) {
  for (QString& argument : arguments) {
    // The size test comes first so that a lone "-" never has its second character read. Real
    // options such as -h or --json have no digit or dot after the first dash and pass unchanged.
    if (argument.size() > 1 && argument[0] == '-' && (argument[1].isDigit() || argument[1] == '.')) {
      hidden.append(argument);
      argument = STAND_IN + QString::number(hidden.size() - 1);
    }
  }
  return arguments;
}

void RestoreNegativeNumbers(QStringList& words, const QStringList& hidden) {
  for (QString& word : words) {
    if (word.startsWith(STAND_IN)) word = hidden.value(word.mid(1).toInt());
  }
}

// Takes and returns the line by value, so options already read, such as --json, stay in the result
// beside the error.
CommandLine Error(CommandLine line, const QString& text) {
  line.usageError = text;
  return line;
}

CommandLine Error(CommandLine line, const char* text) { return Error(std::move(line), Translated(text)); }

}  // namespace

QString UsageText() { return Translated(USAGE_TEXT); }

// The checks run from general to specific: parser errors, help, a missing or unknown command, the
// word count, then the options. The first that applies decides the result.
CommandLine ReadCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  // Lets options follow the command, as in `add-task TEXT --place PLACE`. Taken as positional,
  // they would upset the word count.
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
  // The descriptions stay empty because the help text is USAGE_TEXT, not one the parser builds. A
  // third string makes an option take a value; json and help have none and are plain flags.
  parser.addOptions({{"store", "", "FILE"}, {"json", ""}, {{"h", "help"}, ""}, {"place", "", "PLACE"},
                     {"range", "", "M"}, {"speed", "", "KMH"}});
  CommandLine line;
  QStringList hidden;
  // The parser takes the first entry for the program's name and skips it, so one is put in front.
  // parse() reports errors to the caller, whereas process() would end the program itself.
  if (!parser.parse(QStringList{"tovrik-places"} + HideNegativeNumbers(arguments, hidden))) {
    return Error(line, parser.errorText());
  }
  line.help = parser.isSet("help");
  line.json = parser.isSet("json");
  line.storeOption = parser.value("store");
  // Returns before the words are looked at, so `--help` alone is not an error for lack of a
  // command.
  if (line.help) return line;
  QStringList words = parser.positionalArguments();
  RestoreNegativeNumbers(words, hidden);
  if (words.isEmpty()) return Error(line, NO_COMMAND_TEXT);
  const QString name = words.takeFirst();
  const CommandShape* command = FindCommand(name);
  if (command == nullptr) return Error(line, Translated(UNKNOWN_COMMAND_TEXT).arg(name));
  // `rename A` leaves one word for two fields, so the text at index 2, "takes two arguments", is
  // used.
  if (words.size() != command->fields.size()) {
    return Error(line, Translated(ARGUMENT_COUNT_TEXTS[command->fields.size()]).arg(command->name));
  }
  // The string_view makes this a comparison of characters; two plain char pointers would be
  // compared by address.
  const bool addsTask = command->request == std::string_view(store_request::ADD_TASK);
  const bool taskOptions = parser.isSet("place") || parser.isSet("range") || parser.isSet("speed");
  if (taskOptions && !addsTask) return Error(line, TASK_OPTIONS_TEXT);
  line.request["request"] = command->request;
  for (int i = 0; i < words.size(); ++i) {
    // The path stays out of the request because this process reads or writes the file itself.
    if (command->fields[i] == "file") {
      line.file = words[i];
    } else {
      line.request[command->fields[i]] = words[i];
    }
  }
  // The request alone cannot show this, since export asks for the same listing as `list`.
  line.exports = QString(command->name) == "export";
  // Checked before any request goes out, so a wrong ending counts as bad usage. An import is not
  // checked by name.
  if (line.exports && !ExportableName(line.file)) return Error(line, EXPORT_NAME_TEXT);
  if (command->request == std::string_view(store_request::SET_TASK_DONE)) {
    line.request["done"] = QString(command->name) == "done";
  }
  // The left operand keeps TakeTaskOptions, which adds the places, away from the requests of other
  // commands.
  if (addsTask && !TakeTaskOptions(parser, line.request)) return Error(line, TASK_NUMBERS_TEXT);
  return line;
}

}  // namespace tovrik
