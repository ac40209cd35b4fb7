#pragma once

#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include "store/store.h"

namespace tovrik::testing_support {

// Every stored field of a record as one text, so that two records compare field
// by field and a difference shows which.
inline std::string StoredFields(const Task& task) {
  std::ostringstream fields;
  fields.precision(17);
  fields << "task " << task.key << " row " << task.objectId << " text '" << task.text << "' places ";
  for (std::uint32_t key : task.locationKeys) fields << key << ',';
  fields << " done " << task.done << " range " << task.range << " speed " << task.speedLimit
         << " comment '" << task.comment << "'";
  return fields.str();
}

inline std::string StoredFields(const Location& place) {
  std::ostringstream fields;
  fields.precision(17);
  fields << "place " << place.key << " row " << place.objectId << " name '" << place.name << "' at "
         << place.latitude << ' ' << place.longitude << " comment '" << place.comment << "'";
  return fields.str();
}

// Tasks and places of a store by kind and key ("t5", "p2"), each with all its fields.
using StoredState = std::map<std::string, std::string>;

inline StoredState StateOf(const Store& store) {
  StoredState state;
  for (const Task& task : store.Tasks()) state["t" + std::to_string(task.key)] = StoredFields(task);
  for (const Location& place : store.Locations()) {
    state["p" + std::to_string(place.key)] = StoredFields(place);
  }
  return state;
}

}  // namespace tovrik::testing_support
