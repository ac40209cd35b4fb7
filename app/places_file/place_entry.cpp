/*
 * Decides whether an entry of a file becomes a place or a skipped entry with one reason. The
 * AddEntry for texts turns them into numbers and passes them to the one for numbers, which checks
 * the range; both end in Add, where the name is cleaned and the entry is filed. An entry is filed
 * once, under the first problem found, and a position problem comes before a missing name.
 */
#include "app/places_file/place_entry.h"

#include <cmath>
#include <optional>

#include "app/places_file/places_file_texts.h"
#include "domain/coordinate_parser.h"
#include "domain/utf8_text.h"
#include "res/position_problem_text.h"

namespace tovrik {
namespace {

constexpr double MAX_LATITUDE = 90.0;
constexpr double MAX_LONGITUDE = 180.0;

QString Describe(PositionProblemCode code, const QString& part) {
  return PositionProblemMessage({code, part.toStdString(), 0});
}

// Files write plain signed decimal degrees (a '.' whatever the locale).
std::optional<double> ReadDegrees(QStringView text) {
  bool ok = false;
  double value = text.trimmed().toDouble(&ok);
  // Qt converts "inf" and "nan" without an error, so the finite test is what turns them away.
  return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// Why the position cannot be taken, in the words the place editor uses.
std::optional<QString> RangeProblem(GeoPosition position) {
  // The limits themselves are allowed: 90 passes, 90.1 does not. With both coordinates out of
  // range, only the latitude is reported.
  if (std::abs(position.latitude) > MAX_LATITUDE) {
    return Describe(PositionProblemCode::LATITUDE_OUT_OF_RANGE,
                    QString::fromStdString(FormatDegrees(position.latitude)));
  }
  if (std::abs(position.longitude) > MAX_LONGITUDE) {
    return Describe(PositionProblemCode::LONGITUDE_OUT_OF_RANGE,
                    QString::fromStdString(FormatDegrees(position.longitude)));
  }
  return std::nullopt;
}

void Add(PlacesFileReading& reading, qint64 line, const QString& name, GeoPosition position,
         std::optional<QString> problem) {
  QString cleaned = QString::fromStdString(CleanName(name.toStdString()));
  // Tests the cleaned name, so one that cleaning leaves empty counts as missing. An earlier
  // problem is kept, not overwritten.
  if (!problem && cleaned.isEmpty()) problem = Translated(NO_NAME_TEXT);
  if (problem) {
    reading.skipped.append({line, *problem});
  } else {
    reading.places.append({cleaned, position, line});
  }
}

}  // namespace

void AddEntry(PlacesFileReading& reading, qint64 line, const QString& name,
              QStringView latitude, QStringView longitude) {
  // Comes before the conversion so that a blank coordinate is reported as missing and not as
  // unreadable.
  if (latitude.trimmed().isEmpty() || longitude.trimmed().isEmpty()) {
    Add(reading, line, name, {}, Translated(NO_POSITION_TEXT));
    return;
  }
  std::optional<double> lat = ReadDegrees(latitude);
  std::optional<double> lon = ReadDegrees(longitude);
  if (!lat || !lon) {
    // Names the text that failed: for "55.7" and "abc" that is "abc". When both fail, it is the
    // latitude.
    QStringView part = lat ? longitude : latitude;
    Add(reading, line, name, {}, Describe(PositionProblemCode::UNREADABLE, part.toString()));
    return;
  }
  AddEntry(reading, line, name, GeoPosition{*lat, *lon});
}

void AddEntry(PlacesFileReading& reading, qint64 line, const QString& name,
              GeoPosition position) {
  Add(reading, line, name, position, RangeProblem(position));
}

}  // namespace tovrik
