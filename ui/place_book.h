#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "domain/geo_position.h"
#include "domain/key_set.h"
#include "domain/location.h"
#include "ui/select_dlg.h"

class QWidget;

namespace tovrik {

class ReminderNotifier;
class Store;

// The places as the dialogs work with them: listed, named, added, changed and
// deleted. Every change goes through the store under the GPS worker's lock,
// since the worker reads the places meanwhile; a deleted place takes its
// reminders with it at once. It also hears the fixes (on the window's thread),
// so that a new place can start where the device is.
class PlaceBook : public QObject {
  Q_OBJECT

 public:
  PlaceBook(Store& store, ReminderNotifier& notifier, QObject* parent = nullptr);

  Store& GetStore() const { return store_; }

  // One entry per place, in table order, none ticked.
  std::vector<ListEntry> Entries() const;
  // The names of the places with these keys, in key order, parted by ", ";
  // keys of no place are left out.
  QString NamesOf(const KeySet& keys) const;
  // How many tasks are bound to at least one of the places at these positions.
  int TasksUsing(const std::vector<std::size_t>& positions) const;

  // The position of the latest fix of this run, if one came.
  std::optional<GeoPosition> CurrentPosition() const { return current_; }
  // A fix arrived: remembered, and told to the editors open now.
  void OfferFix(GeoPosition position);

  // Runs the place editor on a new place at the current position (empty, with a
  // hint, until a fix comes) and stores it after OK. The entry of the stored
  // place, or none when cancelled or not stored.
  std::optional<ListEntry> AddPlace(QWidget* parent);
  // The same for a place given by name and position, as a geo: link gives it;
  // the editor's position does not follow the fixes.
  std::optional<ListEntry> AddPlaceAt(QWidget* parent, const std::string& name, GeoPosition position);

  // Writes the changed place at `position`; false when the file did not take it.
  bool UpdatePlace(std::size_t position, Location changed);
  // Unbinds the place at `position` from its tasks, deletes it and withdraws
  // the reminders raised for it; false when the file did not take it all.
  bool RemovePlace(std::size_t position);

  // Tells the user why a new place was not stored; set by the window.
  std::function<void(const std::string&)> reportFailure;

 signals:
  void FixArrived(tovrik::GeoPosition position);

 private:
  std::optional<ListEntry> RunNewPlaceEditor(QWidget* parent, Location& place, bool followsFix);

  Store& store_;
  ReminderNotifier& notifier_;
  std::optional<GeoPosition> current_;
};

}  // namespace tovrik
