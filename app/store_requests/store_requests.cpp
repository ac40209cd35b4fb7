/*
 * Turns one JSON request into a listing or a change of the store's places and tasks. Apply picks a
 * method by the request's name; the method resolves references to table indexes, checks the new
 * values and writes through the tables of store_. The finders and the position reader return an
 * empty optional on failure and leave the refusal in the caller's `result`, which the caller
 * returns as it stands. Written turns a table's success flag into the answer, with the store's own
 * reason when the write failed. An index found here is used within the same request and not kept.
 */
#include "app/store_requests/store_requests.h"

#include <QJsonArray>
#include <cmath>

#include "domain/coordinate_parser.h"
#include "res/position_problem_text.h"
#include "res/translated.h"

namespace tovrik {
namespace {

// The constants hold source texts only: QT_TRANSLATE_NOOP marks them for extraction, and
// Translated looks them up at the moment of refusal. A translation has to keep the %1 and %2
// slots, which arg() fills afterwards.
constexpr const char* UNKNOWN_REQUEST_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Неизвестный запрос: «%1»");
constexpr const char* NO_PLACE_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Нет места «%1»");
constexpr const char* SEVERAL_PLACES_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Несколько мест называются «%1»: укажите номер места");
constexpr const char* NO_TASK_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Нет задачи «%1»");
constexpr const char* SEVERAL_TASKS_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Несколько задач называются «%1»: укажите номер задачи");
constexpr const char* EMPTY_NAME_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Укажите название места");
constexpr const char* NAME_TAKEN_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Место «%1» уже есть");
constexpr const char* EMPTY_TEXT_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Укажите текст задачи");
constexpr const char* NO_PLACES_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Выберите хотя бы одно место");
constexpr const char* RANGE_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Радиус должен быть от %1 до %2 м");
constexpr const char* SPEED_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Скорость должна быть от %1 до %2 км/ч");
constexpr const char* NOT_SAVED_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Изменение не сохранено: %1");

// Refused leaves `data` null and Done leaves `reason` empty, so `ok` decides which of the two a
// caller reads.
StoreRequestResult Refused(const QString& reason) { return {false, reason, {}}; }
StoreRequestResult Done(QJsonValue data = {}) { return {true, {}, std::move(data)}; }

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// A position typed in any form, or the refusal naming the part at fault.
std::optional<GeoPosition> ReadPosition(const QJsonObject& request, StoreRequestResult& result) {
  // A missing or non-string position becomes empty text and goes to the parser like any other
  // input. `result` is written only when the reading is refused.
  const CoordinateReading reading = ParseCoordinates(request["position"].toString().toStdString());
  if (reading.Accepted()) return reading.position;
  result = Refused(PositionProblemMessage(reading.problem));
  return std::nullopt;
}

// toUInt returns 0 for text that is no number, so without the flag "abc" would match a record with
// key 0. The whole text must be the number: "12" matches key 12, "12a" matches nothing. The flag
// is set by the left side of &&, so it has to be tested on the right.
bool IsWholeKey(const QString& text, std::uint32_t key) {
  bool number = false;
  return text.toUInt(&number) == key && number;
}

// The positions of the records whose name is `reference`, else of the one
// whose key it is.
template <typename Table, typename Name>
std::vector<std::size_t> Matches(const Table& table, const QString& reference, Name name) {
  std::vector<std::size_t> named;
  std::vector<std::size_t> keyed;
  for (std::size_t i = 0; i < table.Size(); ++i) {
    if (Utf8(name(table.At(i))) == reference) named.push_back(i);
    if (IsWholeKey(reference, table.At(i).key)) keyed.push_back(i);
  }
  // Keys count only when no name fits. With a place called "7" under key 3 and another place under
  // key 7, the reference "7" means the first one alone. When two places share the name, both are
  // returned and the key is not consulted.
  return named.empty() ? keyed : named;
}

// Insists on exactly one match, so that a change never lands on an arbitrary one of several
// namesakes. The index is good only until the table changes.
template <typename Table, typename Name>
std::optional<std::size_t> FindOne(const Table& table, const QString& reference, Name name,
                                   const char* noneText, const char* severalText,
                                   StoreRequestResult& result) {
  const std::vector<std::size_t> found = Matches(table, reference, name);
  if (found.size() == 1) return found.front();
  result = Refused(Translated(found.empty() ? noneText : severalText).arg(reference));
  return std::nullopt;
}

QJsonObject PlaceJson(const Location& place) {
  // The cast picks one QJsonValue constructor, since an unsigned 32-bit key would be ambiguous
  // among the numeric ones; each such key fits in qint64.
  return {{"key", static_cast<qint64>(place.key)},
          {"name", Utf8(place.name)},
          {"latitude", place.latitude},
          {"longitude", place.longitude},
          {"comment", Utf8(place.comment)}};
}

}  // namespace

StoreRequests::StoreRequests(Store& store, std::function<void(ReminderLink&)> withdraw)
    : store_(store), withdraw_(std::move(withdraw)) {}

StoreRequestResult StoreRequests::Apply(const QJsonObject& request) {
  using Handler = StoreRequestResult (StoreRequests::*)(const QJsonObject&);
  // A new change needs a row here as well as its name in store_request. The two listings are const
  // and take no request, so they do not fit the Handler type and are tested separately below.
  static const std::pair<const char*, Handler> HANDLERS[] = {
      {store_request::ADD_PLACE, &StoreRequests::AddPlace},
      {store_request::RENAME_PLACE, &StoreRequests::RenamePlace},
      {store_request::MOVE_PLACE, &StoreRequests::MovePlace},
      {store_request::REMOVE_PLACE, &StoreRequests::RemovePlace},
      {store_request::IMPORT_PLACES, &StoreRequests::ImportPlaces},
      {store_request::ADD_TASK, &StoreRequests::AddTask},
      {store_request::SET_TASK_DONE, &StoreRequests::SetTaskDone},
      {store_request::REMOVE_TASK, &StoreRequests::RemoveTask},
  };
  // A missing or non-string name reads as empty text, matches no row and ends in the refusal at
  // the bottom.
  const QString name = request["request"].toString();
  if (name == store_request::LIST_PLACES) return ListPlaces();
  if (name == store_request::LIST_TASKS) return ListTasks();
  for (const auto& [each, handler] : HANDLERS) {
    if (name == each) return (this->*handler)(request);
  }
  return Refused(Translated(UNKNOWN_REQUEST_TEXT).arg(name));
}

// --- places ---

StoreRequestResult StoreRequests::ListPlaces() const {
  QJsonArray places;
  for (const Location& place : store_.Locations()) places.append(PlaceJson(place));
  return Done(places);
}

StoreRequestResult StoreRequests::AddPlace(const QJsonObject& request) {
  StoreRequestResult result;
  // Trimming comes before both checks, so a name of blanks is refused as empty, and " Дом " counts
  // as taken when "Дом" exists.
  const QString name = request["name"].toString().trimmed();
  if (name.isEmpty()) return Refused(Translated(EMPTY_NAME_TEXT));
  if (NameTaken(name)) return Refused(Translated(NAME_TAKEN_TEXT).arg(name));
  const std::optional<GeoPosition> position = ReadPosition(request, result);
  if (!position) return result;
  Location place;
  place.name = name.toStdString();
  place.latitude = position->latitude;
  place.longitude = position->longitude;
  // Inserted in a statement of its own, because the key is read from `place` afterwards; inside
  // one call the order of the two arguments would be unspecified.
  const bool written = store_.Locations().Insert(place);
  return Written(written, QJsonObject{{"key", static_cast<qint64>(place.key)}});
}

StoreRequestResult StoreRequests::RenamePlace(const QJsonObject& request) {
  StoreRequestResult result;
  const std::optional<std::size_t> found = FindPlace(request["place"].toString(), result);
  if (!found) return result;
  const QString name = request["name"].toString().trimmed();
  if (name.isEmpty()) return Refused(Translated(EMPTY_NAME_TEXT));
  Location& stored = store_.Locations().At(*found);
  // The place's own name is let through, otherwise renaming a place to the name it already has
  // would be refused as taken by itself.
  if (Utf8(stored.name) != name && NameTaken(name)) return Refused(Translated(NAME_TAKEN_TEXT).arg(name));
  Location changed = stored;
  changed.name = name.toStdString();
  return Written(store_.Locations().Update(stored, std::move(changed)));
}

StoreRequestResult StoreRequests::MovePlace(const QJsonObject& request) {
  StoreRequestResult result;
  const std::optional<std::size_t> found = FindPlace(request["place"].toString(), result);
  if (!found) return result;
  const std::optional<GeoPosition> position = ReadPosition(request, result);
  if (!position) return result;
  Location& stored = store_.Locations().At(*found);
  // The edit is made on a copy, and Update receives both the stored record and the new one. The
  // stored record is not altered here directly.
  Location changed = stored;
  changed.latitude = position->latitude;
  changed.longitude = position->longitude;
  return Written(store_.Locations().Update(stored, std::move(changed)));
}

// A reminder raised for the place goes with it: no later fix would withdraw it.
StoreRequestResult StoreRequests::RemovePlace(const QJsonObject& request) {
  StoreRequestResult result;
  const std::optional<std::size_t> found = FindPlace(request["place"].toString(), result);
  if (!found) return result;
  // The key is taken while the index still points at the place; reminders are matched by key, the
  // removal below goes by index.
  const std::uint32_t key = store_.Locations().At(*found).key;
  // Tasks are visited by non-const reference because withdraw_ takes the link itself and may
  // change it. Links with id 0 are passed over, as are links to other places.
  for (Task& task : store_.Tasks()) {
    if (withdraw_ && task.reminderLink.Id() != 0 && task.reminderLink.LocationId() == key) {
      withdraw_(task.reminderLink);
    }
  }
  return Written(store_.RemoveLocation(*found));
}

// Entries whose name a place has already, or whose position is impossible,
// are skipped and counted.
StoreRequestResult StoreRequests::ImportPlaces(const QJsonObject& request) {
  int added = 0;
  int skipped = 0;
  for (const QJsonValue& entry : request["places"].toArray()) {
    Location place;
    place.name = entry["name"].toString().trimmed().toStdString();
    // NAN stands in for a missing or non-numeric coordinate. Each comparison with it is false, so
    // the entry falls out at the range check instead of landing at 0, 0.
    place.latitude = entry["latitude"].toDouble(NAN);
    place.longitude = entry["longitude"].toDouble(NAN);
    // The name is checked against the table as it grows, so a list with "Дом" twice gives added 1
    // and skipped 1. The limits themselves are allowed: latitude 90 passes, 90.5 is skipped.
    const bool usable = !place.name.empty() && std::abs(place.latitude) <= 90 &&
                        std::abs(place.longitude) <= 180 && !NameTaken(Utf8(place.name));
    if (!usable) {
      ++skipped;
      continue;
    }
    // A failed write ends the import at once with the store's reason, and the counts so far are
    // not reported.
    if (!store_.Locations().Insert(place)) return Written(false);
    ++added;
  }
  return Done(QJsonObject{{"added", added}, {"skipped", skipped}});
}

// --- tasks ---

StoreRequestResult StoreRequests::ListTasks() const {
  QJsonArray tasks;
  for (const Task& task : store_.Tasks()) {
    QJsonArray places;
    for (std::uint32_t key : task.locationKeys) {
      // A key without a place is left out, so the list can be shorter than the task's keys.
      if (const Location* place = store_.Locations().FindByKey(key)) places.append(Utf8(place->name));
    }
    tasks.append(QJsonObject{{"key", static_cast<qint64>(task.key)},
                             {"text", Utf8(task.text)},
                             {"done", task.done},
                             {"range", task.range},
                             {"speed", task.speedLimit},
                             {"places", places},
                             {"comment", Utf8(task.comment)}});
  }
  return Done(tasks);
}

StoreRequestResult StoreRequests::AddTask(const QJsonObject& request) {
  StoreRequestResult result;
  Task task;
  task.text = request["text"].toString().trimmed().toStdString();
  if (task.text.empty()) return Refused(Translated(EMPTY_TEXT_TEXT));
  // toInt falls back to the default for a missing value and also for a fractional one: 150.5 gives
  // DEFAULT_RANGE, not 150.
  task.range = request["range"].toInt(DEFAULT_RANGE);
  task.speedLimit = request["speed"].toDouble(DEFAULT_SPEED_LIMIT);
  if (task.range < MIN_RANGE || task.range > MAX_RANGE) {
    return Refused(Translated(RANGE_TEXT).arg(MIN_RANGE).arg(MAX_RANGE));
  }
  // Written as a negated "inside the limits" so that NaN, which fails both comparisons, is refused
  // too.
  if (!(task.speedLimit >= MIN_SPEED_LIMIT && task.speedLimit <= MAX_SPEED_LIMIT)) {
    return Refused(Translated(SPEED_TEXT).arg(MIN_SPEED_LIMIT).arg(MAX_SPEED_LIMIT));
  }
  for (const QJsonValue& reference : request["places"].toArray()) {
    // References must be strings: the number 3 reads as empty text, while "3" can match a key. The
    // first one that fails ends the request before the task is inserted.
    const std::optional<std::size_t> found = FindPlace(reference.toString(), result);
    if (!found) return result;
    task.locationKeys.Insert(store_.Locations().At(*found).key);
  }
  if (task.locationKeys.empty()) return Refused(Translated(NO_PLACES_TEXT));
  const bool written = store_.Tasks().Insert(task);
  return Written(written, QJsonObject{{"key", static_cast<qint64>(task.key)}});
}

// Done withdraws the task's reminder, as its check box does.
StoreRequestResult StoreRequests::SetTaskDone(const QJsonObject& request) {
  StoreRequestResult result;
  const std::optional<std::size_t> found = FindTask(request["task"].toString(), result);
  if (!found) return result;
  Task& stored = store_.Tasks().At(*found);
  const bool done = request["done"].toBool();
  // When the task is already in the state asked for, nothing is written and no reminder is
  // withdrawn.
  if (stored.done == done) return Done();
  Task changed = stored;
  changed.done = done;
  const bool written = store_.Tasks().Update(stored, std::move(changed));
  // `stored` refers to the record in the table, so this tests what the task became, not whether
  // the write succeeded. Reopening a task withdraws nothing.
  if (stored.done && withdraw_) withdraw_(stored.reminderLink);
  return Written(written);
}

StoreRequestResult StoreRequests::RemoveTask(const QJsonObject& request) {
  StoreRequestResult result;
  const std::optional<std::size_t> found = FindTask(request["task"].toString(), result);
  if (!found) return result;
  // Copied out first, because the record is gone from the table after Remove and withdraw_ needs a
  // link to work on.
  ReminderLink link = store_.Tasks().At(*found).reminderLink;
  const std::size_t before = store_.Tasks().Size();
  const bool written = store_.Tasks().Remove(*found);
  // The table's size shows whether the task really left it, independently of `written`, so a task
  // still in the table keeps its reminder.
  if (store_.Tasks().Size() < before && withdraw_) withdraw_(link);
  return Written(written);
}

// --- helpers ---

std::optional<std::size_t> StoreRequests::FindPlace(const QString& reference,
                                                    StoreRequestResult& result) const {
  return FindOne(store_.Locations(), reference, [](const Location& place) { return place.name; },
                 NO_PLACE_TEXT, SEVERAL_PLACES_TEXT, result);
}

std::optional<std::size_t> StoreRequests::FindTask(const QString& reference,
                                                   StoreRequestResult& result) const {
  return FindOne(store_.Tasks(), reference, [](const Task& task) { return task.text; },
                 NO_TASK_TEXT, SEVERAL_TASKS_TEXT, result);
}

// The comparison is exact and case-sensitive, so "дом" and "Дом" can stand side by side. Callers
// pass the name already trimmed.
bool StoreRequests::NameTaken(const QString& name) const {
  for (const Location& place : store_.Locations()) {
    if (Utf8(place.name) == name) return true;
  }
  return false;
}

StoreRequestResult StoreRequests::Written(bool written, QJsonValue data) const {
  if (!written) return Refused(Translated(NOT_SAVED_TEXT).arg(Utf8(store_.Problem())));
  return Done(std::move(data));
}

}  // namespace tovrik
