#include "platform/property_volume.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/sqlite_statement.h"
#include "tests/platform/scratch_folder.h"
#include "tests/platform/sqlite_file.h"

namespace tovrik {
namespace {

using testing_support::ReadWholeFile;
using testing_support::RunSqlOnFile;
using testing_support::ScratchFolder;
using testing_support::WriteWholeFile;

std::string PragmaText(sqlite3* db, const char* pragma) {
  SqliteStatement query(db, pragma);
  EXPECT_EQ(query.Step(), SQLITE_ROW);
  std::string value = query.ColumnText(0);
  query.Reset();
  return value;
}

TEST(PropertyVolumeTest, CreatesAMissingFileAndMountsItAgainWithDurableWrites) {
  ScratchFolder folder;
  std::string path = folder.File("gpsstore");
  {
    PropertyVolume volume;
    ASSERT_TRUE(volume.Mount(path)) << volume.Problem();
    EXPECT_TRUE(std::filesystem::exists(path));
  }
  PropertyVolume volume;
  ASSERT_TRUE(volume.Mount(path)) << volume.Problem();
  EXPECT_EQ(PragmaText(volume.Connection(), "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(PragmaText(volume.Connection(), "PRAGMA synchronous"), "2");  // FULL
  EXPECT_EQ(PragmaText(volume.Connection(), "PRAGMA user_version"),
            std::to_string(PropertyVolume::FORMAT_VERSION));
}

TEST(PropertyVolumeTest, AnEmptyFileBecomesANewVolume) {
  ScratchFolder folder;
  std::string path = folder.File("gpsstore");
  WriteWholeFile(path, "");
  PropertyVolume volume;
  EXPECT_TRUE(volume.Mount(path)) << volume.Problem();
}

struct UnusableFile {
  const char* name;
  void (*make)(const std::string& path);
  const char* reason;
};

const UnusableFile UNUSABLE_FILES[] = {
    {"text", [](const std::string& path) { WriteWholeFile(path, std::string(5000, 'x')); },
     "not a readable volume"},
    {"truncated header",
     [](const std::string& path) { WriteWholeFile(path, std::string("SQLite format 3\0\x10", 18)); },
     "not a readable volume"},
    {"another program's database",
     [](const std::string& path) { RunSqlOnFile(path, "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('keep')"); },
     "another file format"},
    {"newer layout",
     [](const std::string& path) {
       RunSqlOnFile(path, "PRAGMA application_id = 1416590962; PRAGMA user_version = 2;"
                    "CREATE TABLE future(x)");
     },
     "newer"},
};

class UnusableFileTest : public testing::TestWithParam<UnusableFile> {};

TEST_P(UnusableFileTest, IsReportedAndLeftExactlyAsItWas) {
  ScratchFolder folder;
  std::string path = folder.File("gpsstore");
  GetParam().make(path);
  std::string before = ReadWholeFile(path);
  {
    PropertyVolume volume;
    EXPECT_FALSE(volume.Mount(path));
    EXPECT_FALSE(volume.IsMounted());
    EXPECT_NE(volume.Problem().find(GetParam().reason), std::string::npos) << volume.Problem();
    EXPECT_NE(volume.Problem().find(path), std::string::npos) << volume.Problem();
  }
  EXPECT_EQ(ReadWholeFile(path), before);
  EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableFileTest, testing::ValuesIn(UNUSABLE_FILES),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(PropertyVolumeTest, AFolderThatDoesNotExistIsReported) {
  ScratchFolder folder;
  PropertyVolume volume;
  EXPECT_FALSE(volume.Mount(folder.File("missing/gpsstore")));
  EXPECT_NE(volume.Problem().find("cannot open"), std::string::npos) << volume.Problem();
}

}  // namespace
}  // namespace tovrik
