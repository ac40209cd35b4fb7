#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>

#include "domain/reminder_link.h"
#include "store/store.h"

namespace tovrik {

// The changes and listings of places and tasks that `tovrik-places` asks for,
// as JSON objects: {"request": "add-place", "name": ..., "position": ...}. A
// running Tovrik applies them to its store on the interface thread; without
// one, the command applies them itself. Either way they pass here, so both
// give the same answers.
//
// A place is named by its name, or by its key when no place has that name;
// a task by its key, or by its text when that is unique.
namespace store_request {
inline constexpr const char* LIST_PLACES = "list-places";      // -> [{key, name, latitude, longitude, comment}]
inline constexpr const char* ADD_PLACE = "add-place";          // name, position (any typed form) -> {key}
inline constexpr const char* RENAME_PLACE = "rename-place";    // place, name
inline constexpr const char* MOVE_PLACE = "move-place";        // place, position
inline constexpr const char* REMOVE_PLACE = "remove-place";    // place
inline constexpr const char* IMPORT_PLACES = "import-places";  // places: [{name, latitude, longitude}] -> {added, skipped}
inline constexpr const char* LIST_TASKS = "list-tasks";        // -> [{key, text, done, range, speed, places, comment}]
inline constexpr const char* ADD_TASK = "add-task";            // text, places: [place...], range?, speed? -> {key}
inline constexpr const char* SET_TASK_DONE = "set-task-done";  // task, done
inline constexpr const char* REMOVE_TASK = "remove-task";      // task
}  // namespace store_request

struct StoreRequestResult {
  bool ok = false;
  QString reason;    // when refused, for the user
  QJsonValue data;   // what a listing or an addition gives back
};

class StoreRequests {
 public:
  // `withdraw` takes a shown reminder off the desktop; the command, which
  // shows none, passes nothing.
  StoreRequests(Store& store, std::function<void(ReminderLink&)> withdraw = {});

  // The caller holds whatever lock guards the store's tables.
  StoreRequestResult Apply(const QJsonObject& request);

 private:
  StoreRequestResult ListPlaces() const;
  StoreRequestResult AddPlace(const QJsonObject& request);
  StoreRequestResult RenamePlace(const QJsonObject& request);
  StoreRequestResult MovePlace(const QJsonObject& request);
  StoreRequestResult RemovePlace(const QJsonObject& request);
  StoreRequestResult ImportPlaces(const QJsonObject& request);
  StoreRequestResult ListTasks() const;
  StoreRequestResult AddTask(const QJsonObject& request);
  StoreRequestResult SetTaskDone(const QJsonObject& request);
  StoreRequestResult RemoveTask(const QJsonObject& request);

  // The position of the place named by `reference`, or a refusal in `result`.
  std::optional<std::size_t> FindPlace(const QString& reference, StoreRequestResult& result) const;
  std::optional<std::size_t> FindTask(const QString& reference, StoreRequestResult& result) const;
  bool NameTaken(const QString& name) const;
  StoreRequestResult Written(bool written, QJsonValue data = {}) const;

  Store& store_;
  std::function<void(ReminderLink&)> withdraw_;
};

}  // namespace tovrik
