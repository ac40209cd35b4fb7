#pragma once

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "store/store.h"
#include "tests/store/stored_fields.h"

namespace tovrik::testing_support {

// One change to a store's tasks or places, chosen before it is made.
struct Change {
  std::string what;
  // The records it changes by id ("t5", "p2") and each one's fields after it
  // (nothing: removed). An inserted record's row is not known before: "row ?".
  std::map<std::string, std::optional<std::string>> after;
  std::function<bool()> make;
};

// Whether `fields` are the `expected` ones, where "row ?" stands for any row.
inline bool FieldsMatch(const std::string& fields, const std::string& expected) {
  std::size_t unknown = expected.find(" row ? ");
  if (unknown == std::string::npos) return fields == expected;
  std::size_t rowEnd = fields.find(' ', unknown + 5);
  return fields.compare(0, unknown + 5, expected, 0, unknown + 5) == 0 && rowEnd != std::string::npos &&
         fields.substr(rowEnd) == expected.substr(unknown + 6) && fields.compare(unknown + 5, 2, "0 ") != 0;
}

template <typename Record>
std::string IdOf(const Record& record) {
  return (std::is_same_v<Record, Task> ? "t" : "p") + std::to_string(record.key);
}

// The fields a record will have once written: a record without a row gets one.
template <typename Record>
std::string FieldsOnceWritten(const Record& record) {
  std::string fields = StoredFields(record);
  if (record.objectId == 0) fields.replace(fields.find(" row 0 "), 7, " row ? ");
  return fields;
}

template <typename Record>
Change Insertion(StoreTable<Record>& table, Record record) {
  record.key = table.Size() == 0 ? 1 : table.At(table.Size() - 1).key + 1;
  return {"insert " + IdOf(record), {{IdOf(record), FieldsOnceWritten(record)}},
          [&table, record]() mutable { return table.Insert(record); }};
}

template <typename Record>
Change Rewrite(StoreTable<Record>& table, std::size_t position, const Record& changed) {
  return {"update " + IdOf(changed), {{IdOf(changed), FieldsOnceWritten(changed)}}, [&table, position, changed] {
            return table.Update(table.At(position), changed);
          }};
}

template <typename Record>
Change Removal(StoreTable<Record>& table, std::size_t position) {
  std::string id = IdOf(table.At(position));
  return {"remove " + id, {{id, std::nullopt}}, [&table, position] { return table.Remove(position); }};
}

// A random insert, rewrite or removal of a task or place, or the unbinding of
// a place from its tasks; `n` makes texts differ.
inline Change PickChange(Store& store, std::mt19937& random, int n) {
  auto& tasks = store.Tasks();
  auto& places = store.Locations();
  unsigned choice = random() % 10;
  if (choice < 3 || tasks.Size() < 2) {
    Task task;
    task.text = "задача " + std::to_string(n);
    task.locationKeys = {static_cast<std::uint32_t>(random() % 8 + 1), static_cast<std::uint32_t>(random() % 8 + 1)};
    task.done = random() % 2 == 0;
    task.range = static_cast<int>(random() % 1000);
    task.speedLimit = (random() % 1000) / 7.0;
    task.comment = random() % 3 == 0 ? "c" + std::to_string(n) : "";
    return Insertion(tasks, task);
  }
  if (choice < 4 || places.Size() < 2) {
    Location place;
    place.name = "place " + std::to_string(n);
    place.latitude = (static_cast<int>(random() % 180000) - 90000) / 1000.0;
    place.longitude = (static_cast<int>(random() % 360000) - 180000) / 1000.0;
    return Insertion(places, place);
  }
  if (choice < 7) {
    std::size_t position = random() % tasks.Size();
    Task changed = tasks.At(position);
    changed.text = "правка " + std::to_string(n);
    changed.done = !changed.done;
    changed.range += 1;
    changed.locationKeys.Insert(static_cast<std::uint32_t>(random() % 8 + 1));
    return Rewrite(tasks, position, changed);
  }
  if (choice < 8) {
    std::size_t position = random() % places.Size();
    Location changed = places.At(position);
    changed.name = "moved " + std::to_string(n);
    changed.latitude = -changed.latitude;
    changed.comment = "m";
    return Rewrite(places, position, changed);
  }
  if (choice < 9) return Removal(tasks, random() % tasks.Size());
  const Location& place = places.At(random() % places.Size());
  Change unbind{"unbind p" + std::to_string(place.key), {}, {}};
  for (const Task& task : tasks) {
    if (!task.locationKeys.Contains(place.key)) continue;
    Task changed = task;
    changed.locationKeys.Erase(place.key);
    unbind.after[IdOf(changed)] = FieldsOnceWritten(changed);
  }
  unbind.make = [&store, place] { return store.UnbindLocation(place); };
  return unbind;
}

// What the file holds as far as a program that made changes knows: the state
// every acknowledged change left, and the changes that failed or were under way,
// whose records may hold either their state before or after.
class AcknowledgedState {
 public:
  explicit AcknowledgedState(StoredState state = {}) : state_(std::move(state)) {}

  void Acknowledge(const Change& change, const StoredState& memory) {
    for (const auto& [id, after] : change.after) {
      auto now = memory.find(id);
      if (now == memory.end()) {
        state_.erase(id);
      } else {
        state_[id] = now->second;
      }
      uncertain_.erase(id);
    }
  }
  void Unsure(const Change& change) {
    for (const auto& [id, after] : change.after) uncertain_[id].push_back(after);
  }
  // Empty when `file` holds every acknowledged change; else the first difference.
  std::string Difference(const StoredState& file) const {
    std::map<std::string, int> ids;
    for (const auto& [id, fields] : file) ids[id];
    for (const auto& [id, fields] : state_) ids[id];
    for (const auto& [id, unused] : ids) {
      std::optional<std::string> found = Find(file, id);
      std::optional<std::string> known = Find(state_, id);
      if (found == known) continue;
      auto maybe = uncertain_.find(id);
      bool explained = false;
      if (maybe != uncertain_.end()) {
        for (const std::optional<std::string>& after : maybe->second) {
          explained = explained || (!after && !found) || (after && found && FieldsMatch(*found, *after));
        }
      }
      if (!explained) {
        return id + ": the file holds " + found.value_or("nothing") + ", acknowledged " + known.value_or("nothing");
      }
    }
    return {};
  }
  // After a check: the file's state is the known one from now on.
  void Settle(const StoredState& file) {
    state_ = file;
    uncertain_.clear();
  }
  const StoredState& State() const { return state_; }

 private:
  static std::optional<std::string> Find(const StoredState& state, const std::string& id) {
    auto at = state.find(id);
    return at == state.end() ? std::nullopt : std::optional<std::string>(at->second);
  }

  StoredState state_;
  std::map<std::string, std::vector<std::optional<std::string>>> uncertain_;
};

}  // namespace tovrik::testing_support
