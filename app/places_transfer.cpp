/*
 * Moves places between the store and files the user picks. An import reads the file, turns its
 * places into preview entries, lets the user tick them in a dialog and inserts the ticked ones; an
 * export copies the stored locations into file places and writes them. AskImportPath() and
 * AskExportPath() just choose a path, leaving the reading and writing to ImportPlaces() and
 * ExportPlaces(). Inserting happens under gpsWorkerLock, shared with the GPS worker.
 */
#include "app/places_transfer.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <mutex>

#include "domain/duplicate_place.h"
#include "gps/gps_worker.h"
#include "res/translated.h"
#include "store/store.h"
#include "ui/message_box.h"

namespace tovrik {
namespace {

constexpr const char* IMPORT_CAPTION =
    QT_TRANSLATE_NOOP("Tovrik", "Импорт мест");
constexpr const char* EXPORT_CAPTION =
    QT_TRANSLATE_NOOP("Tovrik", "Экспорт мест");
constexpr const char* IMPORT_FILTERS =
    QT_TRANSLATE_NOOP("Tovrik", "Файлы мест (*.gpx *.kml *.geojson *.json);;GPX (*.gpx);;KML (*.kml);;"
    "GeoJSON (*.geojson *.json)");
constexpr const char* GPX_FILTER = "GPX (*.gpx)";
// AskExportPath() compares the chosen filter with this text, so the list must offer exactly the
// same string.
constexpr const char* GEOJSON_FILTER = "GeoJSON (*.geojson)";
constexpr const char* DEFAULT_EXPORT_NAME = "places.gpx";
constexpr const char* NO_PLACES_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "В файле нет мест");
constexpr const char* SKIPPED_LINE_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Строка %1: %2");

Location ToLocation(const ImportEntry& place) {
  Location location;
  location.name = place.name.toStdString();
  location.latitude = place.position.latitude;
  location.longitude = place.position.longitude;
  return location;
}

// Every ticked place, stopping at the first the file does not take.
void AddTicked(Store& store, const std::vector<ImportEntry>& entries,
               const std::function<void(const std::string&)>& reportFailure) {
  // Kept until the lock is released, so that the callback, which may take its time, does not run
  // with gpsWorkerLock held.
  std::string problem;
  {
    std::lock_guard lock(gpsWorkerLock);
    for (const ImportEntry& entry : entries) {
      if (!entry.ticked) continue;
      Location place = ToLocation(entry);
      if (!store.Locations().Insert(place)) {
        problem = store.Problem();
        // Entries inserted before the failure stay in the store; the rest are not tried.
        break;
      }
    }
  }
  if (!problem.empty()) reportFailure(problem);
}

}  // namespace

std::vector<ImportEntry> ImportEntries(const QList<FilePlace>& places,
                                       const RecordTable<Location>& stored) {
  std::vector<ImportEntry> entries;
  for (const FilePlace& place : places) {
    // The comparison is with stored places only, so two equal places in one file both arrive
    // ticked unless the store already has them.
    bool duplicate = IsDuplicatePlace(place.name.toStdString(), place.position, stored);
    entries.push_back({place.name, place.position, duplicate, !duplicate});
  }
  return entries;
}

QStringList SkippedLines(const QList<SkippedEntry>& skipped) {
  QStringList lines;
  for (const SkippedEntry& entry : skipped) {
    lines << (entry.line == 0
                  ? entry.reason
                  : Translated(SKIPPED_LINE_TEXT).arg(entry.line).arg(entry.reason));
  }
  return lines;
}

QString AskImportPath(QWidget* parent) {
  return QFileDialog::getOpenFileName(parent, Translated(IMPORT_CAPTION), QDir::homePath(),
                                      Translated(IMPORT_FILTERS));
}

QString AskExportPath(QWidget* parent) {
  QString filters = QString::fromUtf8(GPX_FILTER) + ";;" + QString::fromUtf8(GEOJSON_FILTER);
  QString chosen;
  QString path = QFileDialog::getSaveFileName(parent, Translated(EXPORT_CAPTION),
                                              QDir::home().filePath(DEFAULT_EXPORT_NAME),
                                              filters, &chosen);
  // A cancelled dialog and a name that has an extension pass through unchanged: trip.txt stays,
  // while trip becomes trip.gpx or trip.geojson.
  if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  return path + (chosen == QString::fromUtf8(GEOJSON_FILTER) ? ".geojson" : ".gpx");
}

void ImportPlaces(QWidget* parent, Store& store, const QString& path,
                  const std::function<void(const std::string&)>& reportFailure) {
  PlacesFileReading reading = ReadPlacesFile(path);
  if (reading.Refused()) {
    ShowMessage(parent, reading.refusal, MessageIcon::Exclamation);
    return;
  }
  // A file whose entries were all skipped still opens the preview, which is given the reasons to
  // show.
  if (reading.places.isEmpty() && reading.skipped.isEmpty()) {
    ShowMessage(parent, Translated(NO_PLACES_TEXT), MessageIcon::None);
    return;
  }
  CImportPlacesDlg preview(parent);
  preview.entries = ImportEntries(reading.places, store.Locations().Records());
  preview.skipped = SkippedLines(reading.skipped);
  if (preview.DoModal() != IDOK) return;
  AddTicked(store, preview.entries, reportFailure);
}

void ExportPlaces(QWidget* parent, const Store& store, const QString& path) {
  QList<FilePlace> places;
  for (const Location& place : store.Locations()) {
    places.append({QString::fromStdString(place.name), {place.latitude, place.longitude}, 0});
  }
  // The format is taken from the path, so the extension added by AskExportPath() is what carries
  // the chosen filter this far.
  QString problem = WritePlacesFile(path, places, FormatForPath(path));
  if (!problem.isEmpty()) ShowMessage(parent, problem, MessageIcon::Exclamation);
}

}  // namespace tovrik
