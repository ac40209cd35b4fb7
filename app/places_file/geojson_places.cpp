/*
 * Reads places from GeoJSON and writes them back. Qt's parser gives the values but no line
 * numbers, so a collection is scanned a second time as raw bytes and the lines found are matched
 * to the features by index. ReadFeature then adds each feature to the shared reading, as a place
 * or as skipped with a reason. Only a document that fails to parse or has another root type is
 * refused as a whole.
 */
#include "app/places_file/geojson_places.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/places_file/place_entry.h"
#include "app/places_file/places_file_texts.h"

namespace tovrik {
namespace {

qint64 LineAt(const QByteArray& data, qint64 offset) {
  return data.left(offset).count('\n') + 1;
}

// Where each element of the root object's "features" array starts, since
// QJsonDocument keeps no lines. The document is known to be valid JSON.
class FeatureLineScan {
 public:
  explicit FeatureLineScan(const QByteArray& data) : data_(data) {}

  // Step moves `at` past whole strings, so brackets and commas inside them are never seen. The
  // counters are not reset, so a scan object serves for one call.
  QList<qint64> Lines() {
    for (qsizetype at = 0; at < data_.size(); ++at) Step(at);
    return lines_;
  }

 private:
  // In {"features": [{}, {}]} the key is read at depth 1 and the bracket sets arrayDepth_ to 2.
  // The next brace records a line, and the comma, back at depth 2, makes the scan expect another
  // element.
  void Step(qsizetype& at) {
    char c = data_[at];
    if (c == '\n') ++line_;
    bool isSpace = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    // Runs before the brackets are counted, because an element's own brace raises the depth and
    // the comparison would then fail. Leaving out ']' keeps an empty array from yielding a line.
    if (depth_ == arrayDepth_ && expectElement_ && !isSpace && c != ']') {
      lines_.append(line_);
      expectElement_ = false;
    }
    // Only an array right after the key is the features.
    bool afterKey = featuresKey_ && !isSpace;
    // White space between the colon and the bracket keeps the flag; any other character ends it.
    // This must precede the ':' branch, which sets it anew.
    if (!isSpace) featuresKey_ = false;
    if (c == '"') {
      ReadString(at);
    } else if (c == ':') {
      // Depth 1 is the root object, so a "features" key inside a feature's properties is ignored.
      featuresKey_ = depth_ == 1 && lastString_ == "features";
    } else if (c == '{' || c == '[') {
      ++depth_;
      if (c == '[' && afterKey) {
        arrayDepth_ = depth_;
        expectElement_ = true;
      }
    } else if (c == '}' || c == ']') {
      // Compares the depth before lowering it: the array's own bracket closes at 2 and matches, an
      // element's brace closes at 3 and does not.
      if (depth_-- == arrayDepth_) arrayDepth_ = -1;
    } else if (c == ',' && depth_ == arrayDepth_) {
      expectElement_ = true;
    }
  }

  void ReadString(qsizetype& at) {
    qsizetype begin = at + 1;
    for (++at; at < data_.size() && data_[at] != '"'; ++at) {
      // Steps over the escaped character, so \" does not end the string. The loop leaves `at` on
      // the closing quote, and the caller's increment moves past it.
      if (data_[at] == '\\') ++at;
    }
    lastString_ = data_.mid(begin, at - begin);
  }

  // A reference, not a copy: the bytes must outlive the scan.
  const QByteArray& data_;
  QList<qint64> lines_;
  QByteArray lastString_;
  qint64 line_ = 1;
  int depth_ = 0;
  int arrayDepth_ = -1;
  bool featuresKey_ = false;
  bool expectElement_ = false;
};

// The title is used only when "name" is missing or no string. An empty "name" still wins, and the
// entry is later skipped as nameless.
QString FeatureName(const QJsonObject& properties) {
  QJsonValue name = properties.value(u"name");
  return name.isString() ? name.toString() : properties.value(u"title").toString();
}

void ReadFeature(const QJsonObject& feature, qint64 line, PlacesFileReading& reading) {
  QJsonObject geometry = feature.value(u"geometry").toObject();
  QString type = geometry.value(u"type").toString();
  // A missing geometry, a null one and one without a type all end up here, since each conversion
  // falls back to an empty value.
  if (type.isEmpty()) {
    reading.skipped.append({line, Translated(NO_GEOMETRY_TEXT)});
    return;
  }
  if (type != u"Point") {
    reading.skipped.append({line, Translated(NOT_A_POINT_TEXT).arg(type)});
    return;
  }
  QString name = FeatureName(feature.value(u"properties").toObject());
  QJsonArray coordinates = geometry.value(u"coordinates").toArray();
  if (coordinates.size() < 2 || !coordinates[0].isDouble() || !coordinates[1].isDouble()) {
    // Empty texts make AddEntry report the position as missing.
    AddEntry(reading, line, name, QStringView(), QStringView());
    return;
  }
  // GeoJSON puts longitude first: [37.6173, 55.7558] becomes latitude 55.7558, longitude 37.6173.
  // Further numbers, such as a height, are ignored.
  AddEntry(reading, line, name, GeoPosition{coordinates[1].toDouble(), coordinates[0].toDouble()});
}

PlacesFileReading Refusal(const QString& why) { return {{}, {}, why}; }

}  // namespace

PlacesFileReading ReadGeoJsonPlaces(const QByteArray& data) {
  QJsonParseError error;
  QJsonDocument document = QJsonDocument::fromJson(data, &error);
  if (error.error == QJsonParseError::DeepNesting) {
    return Refusal(Translated(TOO_DEEP_TEXT).arg(LineAt(data, error.offset)));
  }
  if (error.error != QJsonParseError::NoError) {
    return Refusal(
        Translated(MALFORMED_TEXT).arg(LineAt(data, error.offset)).arg(error.errorString()));
  }
  // A root that is an array gives an empty object here, so its type is empty and the file is
  // refused below.
  QJsonObject root = document.object();
  QString type = root.value(u"type").toString();
  PlacesFileReading reading;
  if (type == u"Feature") {
    ReadFeature(root, LineAt(data, data.indexOf('{')), reading);
  } else if (type == u"FeatureCollection") {
    QJsonArray features = root.value(u"features").toArray();
    QList<qint64> lines = FeatureLineScan(data).Lines();
    for (qsizetype i = 0; i < features.size(); ++i) {
      ReadFeature(features[i].toObject(), i < lines.size() ? lines[i] : 0, reading);
    }
  } else {
    return Refusal(Translated(NO_FEATURES_TEXT));
  }
  return reading;
}

QByteArray WriteGeoJson(const QList<FilePlace>& places) {
  QJsonArray features;
  for (const FilePlace& place : places) {
    QJsonObject geometry{{"type", "Point"},
                         {"coordinates", QJsonArray{place.position.longitude,
                                                    place.position.latitude}}};
    features.append(QJsonObject{{"type", "Feature"},
                                {"geometry", geometry},
                                {"properties", QJsonObject{{"name", place.name}}}});
  }
  QJsonObject root{{"type", "FeatureCollection"}, {"features", features}};
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

}  // namespace tovrik
