#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "app/places_file/places_file.h"
#include "domain/location.h"
#include "domain/record_table.h"
#include "ui/import_places_dlg.h"

class QWidget;

namespace tovrik {

class Store;

// Asks for a places file to import (GPX, KML, GeoJSON); empty when cancelled.
QString AskImportPath(QWidget* parent);
// Asks where to export the places; the name gets .gpx or .geojson when it has
// no extension, after the filter chosen. Empty when cancelled.
QString AskExportPath(QWidget* parent);

// One preview entry per place of a file, ticked unless it duplicates a
// stored place (IsDuplicatePlace).
std::vector<ImportEntry> ImportEntries(const QList<FilePlace>& places,
                                       const RecordTable<Location>& stored);
// The preview's line for an entry skipped: where it is and why.
QStringList SkippedLines(const QList<SkippedEntry>& skipped);

// Reads `path`, shows what it holds in the import preview and, after OK, adds
// the ticked places to the store in one go under the GPS worker's lock. A
// refused file, or one without places, is told in a message box; a change the
// file did not take goes to `reportFailure`.
void ImportPlaces(QWidget* parent, Store& store, const QString& path,
                  const std::function<void(const std::string&)>& reportFailure);
// Writes every place to `path`, GeoJSON for .geojson and .json, GPX otherwise;
// a failure is told in a message box.
void ExportPlaces(QWidget* parent, const Store& store, const QString& path);

}  // namespace tovrik
