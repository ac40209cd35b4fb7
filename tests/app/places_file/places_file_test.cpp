// Reading places files of the forms GPS units and map applications write, the
// files that must be refused whole, and export followed by import.

#include "app/places_file/places_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "app/places_file/places_file_texts.h"

namespace tovrik {
namespace {

// Compares what the reader makes of sample files, of byte strings built in place and of its own
// exports with tables of expected results. A reading has two outcomes: an accepted file gives
// places and a list of skipped entries with their lines and reasons, and a refused one gives a
// refusal text and nothing else. Sample turns a name into the path of a stored file, while Nested
// builds deep input too dull to store. Coordinates are compared within a tolerance because they
// pass through decimal text.
constexpr double TOLERANCE = 1e-9;

// TOVRIK_PLACES_SAMPLES has to be a string literal, since it is joined to the slash at compile
// time.
QString Sample(const char* name) {
  return QStringLiteral(TOVRIK_PLACES_SAMPLES "/") + QString::fromUtf8(name);
}

struct Place {
  const char* name;
  double latitude;
  double longitude;
  // Where the entry stands in the file, counted from 1.
  qint64 line;
};

struct Skipped {
  qint64 line;
  const char* reason;
};

// Both lists are in file order and are compared by index.
struct FileCase {
  const char* file;
  std::vector<Place> places;
  std::vector<Skipped> skipped;
};

const std::vector<FileCase> FILES = {
    {"unit_waypoints.gpx",
     {{"Аптека", 55.7558, 37.6173, 7}, {"Opera & Harbour", -33.8568, 151.2153, 14}},
     {{18, "нет имени"},
      {21, "Широта «95» вне пределов от -90 до 90"},
      {24, "нет координат"},
      {27, "Не удаётся прочитать координаты: «north»"}}},
    {"old_app.gpx", {{"Tour Eiffel", 48.8584, 2.2945, 5}, {"Louvre", 48.8606, 2.3376, 10}}, {}},
    {"map_folders.kml",
     {{"Булочная", 55.7558, 37.6173, 6}, {"Пристань", 59.9343, 30.3351, 24}},
     {{18, "не точка: LineString"},
      {30, "не точка: Polygon"},
      {34, "нет имени"},
      {37, "нет координат"},
      {41, "нет геометрии"}}},
    {"map_export.geojson",
     {{"Аптека", 55.7558, 37.6173, 4}, {"Opera House", -33.8568, 151.2153, 9}},
     {{14, "не точка: LineString"},
      {16, "нет имени"},
      {18, "Долгота «200» вне пределов от -180 до 180"},
      {20, "нет геометрии"},
      {21, "нет координат"}}},
    {"one_feature.geojson", {{"Lone", 51.5072, -0.1276, 2}}, {}},
};

TEST(PlacesFile, ReadsPlacesAndSaysWhatWasSkipped) {
  for (const FileCase& row : FILES) {
    SCOPED_TRACE(row.file);
    PlacesFileReading reading = ReadPlacesFile(Sample(row.file));
    ASSERT_FALSE(reading.Refused()) << reading.refusal.toStdString();
    // ASSERT, because the loop below indexes the reading by the table's size; a shorter list would
    // be read past its end.
    ASSERT_EQ(reading.places.size(), static_cast<qsizetype>(row.places.size()));
    for (std::size_t i = 0; i < row.places.size(); ++i) {
      const FilePlace& found = reading.places[static_cast<qsizetype>(i)];
      // toStdString gives UTF-8, which is what the literals in the table are compared as.
      EXPECT_EQ(found.name.toStdString(), row.places[i].name);
      EXPECT_NEAR(found.position.latitude, row.places[i].latitude, TOLERANCE);
      EXPECT_NEAR(found.position.longitude, row.places[i].longitude, TOLERANCE);
      EXPECT_EQ(found.line, row.places[i].line);
    }
    ASSERT_EQ(reading.skipped.size(), static_cast<qsizetype>(row.skipped.size()));
    for (std::size_t i = 0; i < row.skipped.size(); ++i) {
      const SkippedEntry& skipped = reading.skipped[static_cast<qsizetype>(i)];
      EXPECT_EQ(skipped.line, row.skipped[i].line);
      EXPECT_EQ(skipped.reason.toStdString(), row.skipped[i].reason);
    }
  }
}

// All the openings come first and then all the closings: depth 2 with "[" and "]" gives "[[]]".
// The result is well formed, so depth is the only thing wrong with it.
QByteArray Nested(const QByteArray& open, const QByteArray& close, int depth) {
  return open.repeated(depth) + close.repeated(depth);
}

struct RefusedCase {
  const char* name;
  QByteArray data;
  // The constant part of the message, up to its first placeholder, so a row need not spell out
  // what is filled in.
  QString refusalStart;
};

TEST(PlacesFile, RefusesHarmfulOrBrokenFilesWhole) {
  // Cuts a text at its first '%': "a %1 b" becomes "a ". A text without a placeholder stays whole.
  auto start = [](const char* text) { return QString::fromUtf8(text).section(u'%', 0, 0); };
  auto sample = [](const char* name) {
    QFile file(Sample(name));
    // A sample that cannot be opened gives an empty array. The "empty" row expects NOT_PLACES_TEXT
    // for that, not the text of the sample rows, so a lost file does not go unnoticed.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  // The binary rows give their lengths, 16 and 9 bytes, because they contain zero bytes that would
  // otherwise cut them short. The size row is one byte over the limit, the smallest input that
  // must be refused for its size.
  const std::vector<RefusedCase> cases = {
      {"billion laughs", sample("billion_laughs.gpx"), start(DTD_TEXT)},
      {"external entity", sample("external_entity.kml"), start(DTD_TEXT)},
      {"broken half way, after a good waypoint", sample("broken_half_way.gpx"),
       start(MALFORMED_TEXT)},
      {"deep XML", "<gpx>" + Nested("<a>", "</a>", 100) + "</gpx>", start(TOO_DEEP_TEXT)},
      {"deep XML inside a placemark",
       "<kml><Placemark><Point>" + Nested("<a>", "</a>", 100) + "</Point></Placemark></kml>",
       start(TOO_DEEP_TEXT)},
      {"deep JSON", "{\"type\":\"FeatureCollection\",\"features\":" + Nested("[", "]", 5000) + "}",
       start(TOO_DEEP_TEXT)},
      {"binary junk", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), start(NOT_PLACES_TEXT)},
      {"binary junk after a tag", QByteArray("<gpx>\xff\xfe\x00\x01", 9), start(NOT_PLACES_TEXT)},
      {"invalid UTF-8 in XML", "<gpx><wpt lat=\"1\" lon=\"2\"><name>\xC0\xAF</name></wpt></gpx>",
       start(MALFORMED_TEXT)},
      {"another XML document", "<html><body/></html>", start(NOT_PLACES_TEXT)},
      {"empty", "", start(NOT_PLACES_TEXT)},
      {"JSON array", "[1, 2]", start(NOT_PLACES_TEXT)},
      {"JSON that is no GeoJSON", "{\"a\": 1}", start(NO_FEATURES_TEXT)},
      {"broken JSON", "{\"type\": \"Feature\",", start(MALFORMED_TEXT)},
      {"over 20 MB", QByteArray(PLACES_FILE_MAX_BYTES + 1, ' '), start(TOO_LARGE_TEXT)},
  };
  for (const RefusedCase& row : cases) {
    SCOPED_TRACE(row.name);
    PlacesFileReading reading = ReadPlaces(row.data);
    EXPECT_TRUE(reading.refusal.startsWith(row.refusalStart)) << reading.refusal.toStdString();
    // Matters most for the file broken half way: its good first waypoint must not be handed out
    // along with the refusal.
    EXPECT_TRUE(reading.places.isEmpty());
    EXPECT_TRUE(reading.skipped.isEmpty());
  }
}

// A file is measured before it is read: a sparse 21 MB file costs nothing.
TEST(PlacesFile, RefusesALargeFileUnread) {
  QTemporaryDir folder;
  QFile file(folder.filePath("huge.gpx"));
  // resize extends the file without writing its contents, and one byte over the limit is enough.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(PLACES_FILE_MAX_BYTES + 1));
  file.close();
  // Compared whole, not by its start: this text reaches the user as it stands.
  EXPECT_EQ(ReadPlacesFile(file.fileName()).refusal, QString::fromUtf8(TOO_LARGE_TEXT));
  EXPECT_TRUE(ReadPlacesFile(folder.filePath("missing.gpx"))
                  .refusal.startsWith(QString::fromUtf8(CANNOT_OPEN_TEXT).section(u'%', 0, 0)));
}

TEST(PlacesFile, ExportThenImportGivesTheSamePlaces) {
  // The names hold quotes, an ampersand and angle brackets, which XML and JSON must escape in
  // different ways. The pole tests that -90 and 180 themselves are in range. The line is 0 because
  // these places come from no file.
  const QList<FilePlace> places = {
      {QStringLiteral("Аптека «У дома»"), {55.755812345678, 37.617312345678}, 0},
      {QStringLiteral("Tom & Jerry's <\"shop\">"), {-33.8568, -151.2153}, 0},
      {QStringLiteral("Pole"), {-90, 180}, 0},
      {QStringLiteral("Origin"), {0, 0}, 0},
  };
  QTemporaryDir folder;
  for (const char* file : {"places.gpx", "places.geojson"}) {
    SCOPED_TRACE(file);
    QString path = folder.filePath(QString::fromUtf8(file));
    // An empty string means success; otherwise the result is the message for the user.
    ASSERT_EQ(WritePlacesFile(path, places, FormatForPath(path)), QString());
    PlacesFileReading reading = ReadPlacesFile(path);
    ASSERT_FALSE(reading.Refused()) << reading.refusal.toStdString();
    EXPECT_TRUE(reading.skipped.isEmpty());
    ASSERT_EQ(reading.places.size(), places.size());
    for (qsizetype i = 0; i < places.size(); ++i) {
      EXPECT_EQ(reading.places[i].name, places[i].name);
      // Demands about nine decimals in the export: 55.755812345678 rounded to eight is
      // 55.75581235, which is off by 4e-9 and would fail, while nine decimals leave 3e-10.
      EXPECT_NEAR(reading.places[i].position.latitude, places[i].position.latitude, TOLERANCE);
      EXPECT_NEAR(reading.places[i].position.longitude, places[i].position.longitude, TOLERANCE);
    }
  }
}

// The extension is compared without regard to case, and a name without one falls back to GPX.
TEST(PlacesFile, ChoosesTheFormatByTheName) {
  EXPECT_EQ(FormatForPath("a.GeoJSON"), PlacesFileFormat::GEOJSON);
  EXPECT_EQ(FormatForPath("a.json"), PlacesFileFormat::GEOJSON);
  EXPECT_EQ(FormatForPath("a.gpx"), PlacesFileFormat::GPX);
  EXPECT_EQ(FormatForPath("a"), PlacesFileFormat::GPX);
}

TEST(PlacesFile, SaysWhyAFileCannotBeWritten) {
  QTemporaryDir folder;
  // Several folders on this path are missing; the writer must report that with the full path and
  // not create them.
  QString path = folder.filePath("no/such/folder/places.gpx");
  QString message = WritePlacesFile(path, {}, PlacesFileFormat::GPX);
  EXPECT_TRUE(message.contains(path)) << message.toStdString();
}

}  // namespace
}  // namespace tovrik
