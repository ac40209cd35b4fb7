/*
 * Joins the store, the place editor and the reminders for the dialogs. AddPlace and AddPlaceAt
 * prepare a Location and share RunNewPlaceEditor, which inserts it only after OK; UpdatePlace and
 * RemovePlace address places by table position. The table is changed under gpsWorkerLock, while
 * the methods that only read take no lock.
 */
#include "ui/place_book.h"

#include <QStringList>
#include <mutex>
#include <span>

#include "gps/gps_worker.h"
#include "reminder/unbound_reminder.h"
#include "store/store.h"
#include "ui/item_edit_dlg.h"

namespace tovrik {

PlaceBook::PlaceBook(Store& store, ReminderNotifier& notifier, QObject* parent)
    : QObject(parent), store_(store), notifier_(notifier) {}

std::vector<ListEntry> PlaceBook::Entries() const { return PlaceEntries(store_.Locations()); }

QString PlaceBook::NamesOf(const KeySet& keys) const {
  QStringList names;
  for (std::uint32_t key : keys) {
    if (const Location* place = store_.Locations().FindByKey(key)) {
      names << QString::fromStdString(place->name);
    }
  }
  return names.join(", ");
}

int PlaceBook::TasksUsing(const std::vector<std::size_t>& positions) const {
  int count = 0;
  for (const Task& task : store_.Tasks()) {
    for (std::size_t position : positions) {
      if (task.locationKeys.Contains(store_.Locations().At(position).key)) {
        ++count;
        // A task bound to several of the places counts once.
        break;
      }
    }
  }
  return count;
}

void PlaceBook::OfferFix(GeoPosition position) {
  // Stored before the signal, so a slot that asks CurrentPosition already gets this fix.
  current_ = position;
  emit FixArrived(position);
}

std::optional<ListEntry> PlaceBook::AddPlace(QWidget* parent) {
  Location place;
  return RunNewPlaceEditor(parent, place, true);
}

std::optional<ListEntry> PlaceBook::AddPlaceAt(QWidget* parent, const std::string& name,
                                               GeoPosition position) {
  Location place;
  place.name = name;
  place.latitude = position.latitude;
  place.longitude = position.longitude;
  return RunNewPlaceEditor(parent, place, false);
}

std::optional<ListEntry> PlaceBook::RunNewPlaceEditor(QWidget* parent, Location& place,
                                                      bool followsFix) {
  CItemEditDlg editor(CItemEditDlg::PLACE_MODE, parent);
  editor.item = &place;
  editor.places = this;
  editor.followsFix = followsFix;
  if (editor.DoModal() != IDOK) return std::nullopt;
  bool written;
  std::size_t size;
  {
    // The lock covers just the insert and the count. Neither the editor nor the failure report
    // runs under it, so the worker never waits for the user.
    std::lock_guard lock(gpsWorkerLock);
    written = store_.Locations().Insert(place);
    size = store_.Locations().Size();
  }
  if (!written && reportFailure) reportFailure(store_.Problem());
  // The key of the last record, not `written`, tells whether the place is in the table, so a place
  // that is there is returned even after a reported failure. As the fifth place it gets item 4.
  if (size == 0 || store_.Locations().At(size - 1).key != place.key) return std::nullopt;
  return ListEntry{static_cast<int>(size - 1), QString::fromStdString(place.name), place.key, 0,
                   ListEntry::SELECTED};
}

bool PlaceBook::UpdatePlace(std::size_t position, Location changed) {
  std::lock_guard lock(gpsWorkerLock);
  return store_.Locations().Update(store_.Locations().At(position), std::move(changed));
}

bool PlaceBook::RemovePlace(std::size_t position) {
  std::lock_guard lock(gpsWorkerLock);
  bool written = store_.RemoveLocation(position);
  auto& tasks = store_.Tasks();
  // Comes after the removal and under the same lock, so it is given the places that remain. It
  // runs even when the write failed.
  WithdrawUnboundReminders(std::span<Task>(tasks.begin(), tasks.end()), store_.Locations().Records(),
                           notifier_);
  return written;
}

}  // namespace tovrik
