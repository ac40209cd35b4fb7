#pragma once

#include <string>

#include "domain/location.h"
#include "domain/location_type.h"
#include "domain/task.h"
#include "store/volume/property_volume.h"
#include "store/store_table.h"

namespace tovrik {

// Every place category, place and task, held in memory and kept in the volume
// file with one database each: "LocationTypes", "Locations" and "Tasks".
//
// Failures are never silent. IsOpen() tells whether the file is in use, and
// every change returns whether it reached the file; Problem() says what went
// wrong last. The file is read and every row checked before anything is written
// to it. When it cannot be used (it cannot be created, it is not a volume of
// this layout, or a row breaks the rules of its database) the store opens
// nothing, leaves the file exactly as it was and starts with empty tables;
// changes then stand in memory only and return false. The store is open with
// all three databases or with none. Rows without properties are skipped, and
// Problem() lists them while the store is open.
//
// Changes run on one thread; readers on other threads need the owner's lock.
class Store {
 public:
  explicit Store(const std::string& path);
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  // Closes the tasks, locations and location types databases, then the volume.
  ~Store() = default;

  static constexpr const char* LOCATION_TYPES_DATABASE = "LocationTypes";
  static constexpr const char* LOCATIONS_DATABASE = "Locations";
  static constexpr const char* TASKS_DATABASE = "Tasks";

  // Whether the volume and its three databases are open.
  bool IsOpen() const;
  // The latest failure: why the file could not be used, or a change that did
  // not reach it. Empty while nothing has failed.
  const std::string& Problem() const { return problem_; }

  // Place categories: loaded and offered read-only.
  const StoreTable<LocationType>& LocationTypes() const { return locationTypes_; }
  StoreTable<Location>& Locations() { return locations_; }
  const StoreTable<Location>& Locations() const { return locations_; }
  StoreTable<Task>& Tasks() { return tasks_; }
  const StoreTable<Task>& Tasks() const { return tasks_; }

  // Removes the location's key from every task bound to it and rewrites exactly
  // those tasks; tasks left without places stay. False when a rewrite failed;
  // that task keeps the key, so the place must stay too.
  bool UnbindLocation(const Location& location);
  // Unbinds the place at `position` from its tasks, then deletes it. A place
  // that a task still holds after a failed rewrite stays, in memory and file.
  bool RemoveLocation(std::size_t position);

 private:
  bool Open(const std::string& path);
  bool OpenForWriting();
  void GiveUp(const std::string& why);
  void NoteSkippedRows();

  std::string problem_;
  PropertyVolume volume_;
  StoreTable<LocationType> locationTypes_;
  StoreTable<Location> locations_;
  StoreTable<Task> tasks_;
};

}  // namespace tovrik
