#include "store/volume/property_volume.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "store/volume/sqlite_statement.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/sqlite_file.h"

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
    // The scope ends the first mount, so the second one below finds a file already made instead of
    // creating it.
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
  // A file of no bytes counts as new, unlike the file of one byte in the table below, which is
  // refused.
  WriteWholeFile(path, "");
  PropertyVolume volume;
  EXPECT_TRUE(volume.Mount(path)) << volume.Problem();
}

// `name` also becomes part of the test's name, and `reason` is a piece of text looked for in
// Problem(). `make` is a plain function pointer, so the lambdas in the table cannot capture
// anything.
struct UnusableFile {
  const char* name;
  void (*make)(const std::string& path);
  const char* reason;
};

// A valid volume with one byte of its file set to `value`.
void VolumeWithByte(const std::string& path, std::size_t at, char value) {
  { PropertyVolume volume; ASSERT_TRUE(volume.Mount(path)) << volume.Problem(); }
  // The volume above is out of scope by now, so the file is not changed under a live mount. `at`
  // must lie within the file, since the index is not checked.
  std::string bytes = ReadWholeFile(path);
  bytes[at] = value;
  WriteWholeFile(path, bytes);
}

// The truncated header needs its explicit length of 18, because a string made from the bare
// literal would stop at the first NUL: 15 characters, that NUL, the byte 0x10 and the literal's
// own terminator.
const UnusableFile UNUSABLE_FILES[] = {
    {"text", [](const std::string& path) { WriteWholeFile(path, std::string(5000, 'x')); },
     "not an SQLite database"},
    {"one byte", [](const std::string& path) { WriteWholeFile(path, "x"); },
     "not an SQLite database"},
    {"truncated header",
     [](const std::string& path) { WriteWholeFile(path, std::string("SQLite format 3\0\x10", 18)); },
     "not an SQLite database"},
    {"another program's database",
     [](const std::string& path) { RunSqlOnFile(path, "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('keep')"); },
     "another file format"},
    {"another program's empty database in write-ahead log mode",
     [](const std::string& path) { RunSqlOnFile(path, "PRAGMA journal_mode = WAL; PRAGMA user_version = 3"); },
     "another file format"},
    {"newer layout",
     [](const std::string& path) {
       // This entry and the next set the same application id, so they get past the check for
       // another file format; here version 2 is what is refused, there version 1 passes and the
       // missing table is found.
       RunSqlOnFile(path, "PRAGMA application_id = 1416590962; PRAGMA user_version = 2;"
                    "CREATE TABLE future(x)");
     },
     "newer"},
    {"no catalogue",
     [](const std::string& path) {
       RunSqlOnFile(path, "PRAGMA application_id = 1416590962; PRAGMA user_version = 1;"
                    "CREATE TABLE other(x)");
     },
     "catalogue of databases is missing"},
    {"keys not kept unique",
     [](const std::string& path) {
       { PropertyVolume volume; ASSERT_TRUE(volume.Mount(path)) << volume.Problem(); }
       // The file was a complete volume until its index was dropped, so Mount has to look at the
       // schema and not only at the header.
       RunSqlOnFile(path, "DROP INDEX property_rows_in_order");
     },
     "unique"},
    {"unknown write version in the header",
     [](const std::string& path) { VolumeWithByte(path, 19, 3); }, "unknown format versions"},
    {"unknown read version in the header",
     [](const std::string& path) { VolumeWithByte(path, 18, 9); }, "unknown format versions"},
};

class UnusableFileTest : public testing::TestWithParam<UnusableFile> {};

TEST_P(UnusableFileTest, IsReportedAndLeftExactlyAsItWas) {
  ScratchFolder folder;
  std::string path = folder.File("gpsstore");
  GetParam().make(path);
  std::string before = ReadWholeFile(path);
  {
    // The volume is destroyed before the file is compared, so anything written while closing would
    // be noticed too.
    PropertyVolume volume;
    EXPECT_FALSE(volume.Mount(path));
    EXPECT_FALSE(volume.IsMounted());
    EXPECT_NE(volume.Problem().find(GetParam().reason), std::string::npos) << volume.Problem();
    EXPECT_NE(volume.Problem().find(path), std::string::npos) << volume.Problem();
  }
  EXPECT_EQ(ReadWholeFile(path), before);
  // Opening and reading a database in write-ahead log mode can create these two files, which the
  // entry in that mode puts to the test.
  EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
  EXPECT_FALSE(std::filesystem::exists(path + "-shm"));
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableFileTest, testing::ValuesIn(UNUSABLE_FILES),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // GoogleTest accepts only letters, digits and underscores here, so "one
                           // byte" becomes "one_byte". The cast is needed because isalnum is
                           // undefined for negative char values.
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(PropertyVolumeTest, AFolderThatDoesNotExistIsReported) {
  ScratchFolder folder;
  PropertyVolume volume;
  // The closing quote in the expected text follows "missing" directly, so the message must name
  // the folder and not the file in it.
  EXPECT_FALSE(volume.Mount(folder.File("missing/gpsstore")));
  EXPECT_NE(volume.Problem().find("missing\" does not exist"), std::string::npos) << volume.Problem();
}

}  // namespace
}  // namespace tovrik
