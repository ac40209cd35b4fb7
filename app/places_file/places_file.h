#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "domain/geo_position.h"

namespace tovrik {

// Files larger than this are refused unread.
inline constexpr qint64 PLACES_FILE_MAX_BYTES = 20 * 1024 * 1024;

// A place as a file holds it, with the line it starts on (0 when unknown).
struct FilePlace {
  QString name;
  GeoPosition position;
  qint64 line = 0;
};

// An entry of the file that is no place Tovrik can take, and why.
struct SkippedEntry {
  qint64 line = 0;
  QString reason;
};

// What a file gave: its places and what was skipped, or, when the file as a
// whole was refused, only the refusal (places and skipped then empty).
struct PlacesFileReading {
  QList<FilePlace> places;
  QList<SkippedEntry> skipped;
  QString refusal;

  bool Refused() const { return !refusal.isEmpty(); }
};

// Reads the places of a GPX 1.0/1.1 file (waypoints), a KML file (Placemarks
// with a Point, in Folders too) or a GeoJSON file (Point Features), told apart
// by their content. Refused: files over PLACES_FILE_MAX_BYTES, files declaring a
// DTD (so no entity is ever expanded), nesting deeper than the formats use,
// binary data, malformed XML or JSON. Names are cleaned to one line.
PlacesFileReading ReadPlacesFile(const QString& path);
PlacesFileReading ReadPlaces(const QByteArray& data);

enum class PlacesFileFormat { GPX, GEOJSON };

// GeoJSON for a path ending in .geojson or .json, GPX otherwise.
PlacesFileFormat FormatForPath(const QString& path);
// GPX 1.1 waypoints or a GeoJSON FeatureCollection of Points, positions within
// 1e-9 degrees, so that reading the result back gives the same places.
QByteArray WritePlaces(const QList<FilePlace>& places, PlacesFileFormat format);
// Writes the file whole or not at all; empty on success, else the message.
QString WritePlacesFile(const QString& path, const QList<FilePlace>& places,
                        PlacesFileFormat format);

}  // namespace tovrik
