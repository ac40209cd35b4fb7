/*
 * Turns GPX and KML bytes into places and writes places back as GPX. ReadXmlPlaces() advances one
 * shared SafeXmlReader to the root and hands it to the reader for that format, which collects
 * entries and skipped lines in a PlacesFileReading. A nested reader consumes its element up to the
 * end tag, so its caller's loop carries on from there. Finish() then replaces partial results with
 * the refusal if reading stopped early.
 */
#include "app/places_file/xml_places.h"

#include <QSet>
#include <QXmlStreamWriter>

#include "app/places_file/place_entry.h"
#include "app/places_file/places_file_texts.h"
#include "app/places_file/safe_xml_reader.h"
#include "domain/coordinate_parser.h"

namespace tovrik {
namespace {

constexpr int WAYPOINT_DEPTH = 2;  // gpx/wpt
const QString GPX_NAMESPACE = QStringLiteral("http://www.topografix.com/GPX/1/1");

// The geometries a Placemark may hold; only a Point is a place.
const QSet<QString> KML_GEOMETRIES{
    QStringLiteral("Point"),      QStringLiteral("LineString"), QStringLiteral("LinearRing"),
    QStringLiteral("Polygon"),    QStringLiteral("MultiGeometry"), QStringLiteral("Model"),
    QStringLiteral("Track"),      QStringLiteral("MultiTrack")};

// Walks the children of the element just started, calling `child` at each
// start element one level down, until that element ends.
template <typename Child>
void ForEachChild(SafeXmlReader& xml, Child child) {
  int depth = xml.Depth();
  while (xml.Next() && xml.Depth() >= depth) {
    // The end tag of a grandchild also leaves the depth at depth + 1, hence the IsEnd() check.
    // Text inside a child has that depth as well, so the callback must test IsStart() itself.
    if (xml.Depth() == depth + 1 && !xml.IsEnd()) child();
  }
}

// <wpt lat="" lon=""><name>...</name></wpt>
void ReadWaypoint(SafeXmlReader& xml, PlacesFileReading& reading) {
  // Line and attributes belong to the start tag and must be taken before the children move the
  // reader on.
  qint64 line = xml.Line();
  QString latitude = xml.Attribute(QStringLiteral("lat"));
  QString longitude = xml.Attribute(QStringLiteral("lon"));
  QString name;
  ForEachChild(xml, [&] {
    if (xml.IsStart(u"name")) name = xml.ReadText();
  });
  AddEntry(reading, line, name, latitude, longitude);
}

void ReadGpx(SafeXmlReader& xml, PlacesFileReading& reading) {
  while (xml.Next()) {
    if (xml.IsStart(u"wpt") && xml.Depth() == WAYPOINT_DEPTH) ReadWaypoint(xml, reading);
  }
}

// <coordinates>lon,lat[,alt]</coordinates>: a Point holds one tuple.
void AddPoint(PlacesFileReading& reading, qint64 line, const QString& name,
              const QString& coordinates) {
  // Only the tuple before the first space is used: "37.6,55.7,120 38,56" gives 37.6, 55.7 and 120,
  // and the longitude comes first.
  QStringList tuple =
      coordinates.simplified().section(QLatin1Char(' '), 0, 0).split(QLatin1Char(','));
  // Empty or comma-less coordinates split into one item; two empty strings keep the indexing below
  // in range and still pass the entry to AddEntry().
  if (tuple.size() < 2) tuple = {QString(), QString()};
  AddEntry(reading, line, name, tuple[1], tuple[0]);
}

// Any geometry under the Placemark counts, nested in MultiGeometry too: the
// first one found decides.
void ReadPlacemark(SafeXmlReader& xml, PlacesFileReading& reading) {
  qint64 line = xml.Line();
  int depth = xml.Depth();
  QString name;
  QString geometry;
  QString coordinates;
  while (xml.Next() && xml.Depth() >= depth) {
    if (xml.IsEnd()) continue;
    if (xml.Depth() == depth + 1 && xml.IsStart(u"name")) {
      name = xml.ReadText();
    } else if (geometry.isEmpty() && KML_GEOMETRIES.contains(xml.Name())) {
      // MultiGeometry is itself in the set, so a Point inside one comes too late and the Placemark
      // is skipped as MultiGeometry.
      geometry = xml.Name();
    } else if (geometry == u"Point" && xml.IsStart(u"coordinates")) {
      coordinates = xml.ReadText();
    }
  }
  if (geometry.isEmpty()) {
    reading.skipped.append({line, Translated(NO_GEOMETRY_TEXT)});
  } else if (geometry != u"Point") {
    reading.skipped.append({line, Translated(NOT_A_POINT_TEXT).arg(geometry)});
  } else {
    AddPoint(reading, line, name, coordinates);
  }
}

void ReadKml(SafeXmlReader& xml, PlacesFileReading& reading) {
  while (xml.Next()) {
    if (xml.IsStart(u"Placemark")) ReadPlacemark(xml, reading);
  }
}

// Only the refusal is kept of a document that was refused half way.
PlacesFileReading Finish(const SafeXmlReader& xml, PlacesFileReading reading) {
  if (xml.Refusal().isEmpty()) return reading;
  return {{}, {}, xml.Refusal()};
}

}  // namespace

PlacesFileReading ReadXmlPlaces(const QByteArray& data) {
  SafeXmlReader xml(data);
  PlacesFileReading reading;
  // Passes over what precedes the root, such as the XML declaration and comments; the root's start
  // tag raises the depth to 1.
  while (xml.Next() && xml.Depth() == 0) {
  }
  if (xml.IsStart(u"gpx")) {
    ReadGpx(xml, reading);
  } else if (xml.IsStart(u"kml")) {
    ReadKml(xml, reading);
  } else if (xml.Refusal().isEmpty()) {
    return {{}, {}, Translated(NOT_PLACES_TEXT)};
  }
  return Finish(xml, std::move(reading));
}

QByteArray WriteGpx(const QList<FilePlace>& places) {
  QByteArray data;
  QXmlStreamWriter xml(&data);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  // No element is open yet, so the declaration lands on gpx, the next one started.
  xml.writeDefaultNamespace(GPX_NAMESPACE);
  xml.writeStartElement(QStringLiteral("gpx"));
  xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
  xml.writeAttribute(QStringLiteral("creator"), QStringLiteral("Tovrik"));
  for (const FilePlace& place : places) {
    xml.writeStartElement(QStringLiteral("wpt"));
    xml.writeAttribute(QStringLiteral("lat"),
                       QString::fromStdString(FormatDegrees(place.position.latitude)));
    xml.writeAttribute(QStringLiteral("lon"),
                       QString::fromStdString(FormatDegrees(place.position.longitude)));
    xml.writeTextElement(QStringLiteral("name"), place.name);
    xml.writeEndElement();
  }
  xml.writeEndDocument();
  return data;
}

}  // namespace tovrik
