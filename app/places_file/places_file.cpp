#include "app/places_file/places_file.h"

#include <QFile>
#include <QSaveFile>

#include "app/places_file/geojson_places.h"
#include "app/places_file/places_file_texts.h"
#include "app/places_file/xml_places.h"

namespace tovrik {
namespace {

constexpr char UTF8_BOM[] = "\xEF\xBB\xBF";

PlacesFileReading Refusal(const char* text) { return {{}, {}, Translated(text)}; }

// The first character that is not white space (after a byte order mark).
char FirstSignificant(const QByteArray& data) {
  qsizetype at = data.startsWith(UTF8_BOM) ? 3 : 0;
  while (at < data.size() && QChar::isSpace(static_cast<unsigned char>(data[at]))) ++at;
  return at < data.size() ? data[at] : '\0';
}

}  // namespace

PlacesFileReading ReadPlacesFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {{}, {}, Translated(CANNOT_OPEN_TEXT).arg(file.errorString())};
  }
  if (file.size() > PLACES_FILE_MAX_BYTES) return Refusal(TOO_LARGE_TEXT);
  // A file that grows while it is read (or a pipe) is held to the limit too.
  return ReadPlaces(file.read(PLACES_FILE_MAX_BYTES + 1));
}

// Text formats hold no NUL byte: one is binary data (or UTF-16, which none of
// the programs that write these formats uses).
PlacesFileReading ReadPlaces(const QByteArray& data) {
  if (data.size() > PLACES_FILE_MAX_BYTES) return Refusal(TOO_LARGE_TEXT);
  if (data.contains('\0')) return Refusal(NOT_PLACES_TEXT);
  switch (FirstSignificant(data)) {
    case '<':
      return ReadXmlPlaces(data);
    case '{':
      return ReadGeoJsonPlaces(data);
    default:
      return Refusal(NOT_PLACES_TEXT);
  }
}

PlacesFileFormat FormatForPath(const QString& path) {
  bool json = path.endsWith(u".geojson", Qt::CaseInsensitive) ||
              path.endsWith(u".json", Qt::CaseInsensitive);
  return json ? PlacesFileFormat::GEOJSON : PlacesFileFormat::GPX;
}

QByteArray WritePlaces(const QList<FilePlace>& places, PlacesFileFormat format) {
  return format == PlacesFileFormat::GEOJSON ? WriteGeoJson(places) : WriteGpx(places);
}

QString WritePlacesFile(const QString& path, const QList<FilePlace>& places,
                        PlacesFileFormat format) {
  QSaveFile file(path);
  bool written = file.open(QIODevice::WriteOnly) &&
                 file.write(WritePlaces(places, format)) >= 0 && file.commit();
  return written ? QString() : Translated(CANNOT_WRITE_TEXT).arg(path, file.errorString());
}

}  // namespace tovrik
