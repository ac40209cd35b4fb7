// Import and export of places from the window's commands, against a real
// store file: the preview decides what is added, and the file keeps it.

#include "app/places_transfer.h"

#include <gtest/gtest.h>

#include <QMessageBox>

#include "app/main_dialog.h"
#include "app/places_file/places_file.h"
#include "store/store.h"
#include "tests/app/modal_answer.h"
#include "tests/app/test_application.h"
#include "tests/support/fake_notification_shell.h"
#include "tests/support/fake_registry.h"
#include "tests/support/scratch_folder.h"
#include "ui/import_places_dlg.h"
#include "ui/list_view.h"
#include "ui/tasks_list_ctrl.h"

namespace tovrik {
namespace {

using testing_support::AnswerNextModal;
using testing_support::ScratchFolder;
using testing_support::WriteWholeFile;

// Drives import and export as the window does, answering the dialogs by code, and judges the
// result by reopening the store file. Import first registers an answer for the next modal window
// and then starts the import, which shows the preview; what is ticked there when OK arrives goes
// into the store. The text below supplies one waypoint equal to the stored place, one new one and
// one out of range, so a single file covers a duplicate, an addition and a skipped entry.
constexpr const char* PHARMACY_AND_HOME_GPX = R"(<?xml version="1.0"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
  <wpt lat="55.7558" lon="37.6173"><name>Дом</name></wpt>
  <wpt lat="55.7539" lon="37.6208"><name>Аптека</name></wpt>
  <wpt lat="95" lon="37.6208"><name>Нигде</name></wpt>
</gpx>
)";

// A store holding "Дом"; the files beside it.
class PlacesTransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because Qt widgets cannot be made before the application object exists.
    testing_support::TestApplication();
    Location home;
    home.name = "Дом";
    home.latitude = 55.7558;
    home.longitude = 37.6173;
    ASSERT_TRUE(store_.Locations().Insert(home));
    WriteWholeFile(gpx_, PHARMACY_AND_HOME_GPX);
  }

  void Import(const std::function<void(CImportPlacesDlg&)>& answer) {
    // Registered before ImportPlaces, which does not return until its dialog is answered. The cast
    // to a reference throws if another window appears, such as the message box of a refused file,
    // so this helper suits accepted files alone.
    AnswerNextModal([answer](QWidget& modal) { answer(dynamic_cast<CImportPlacesDlg&>(modal)); });
    ImportPlaces(nullptr, store_, QString::fromStdString(gpx_),
                 [this](const std::string& why) { failures_.push_back(why); });
  }

  std::vector<std::string> StoredNames() const {
    // A second Store on the same path, while store_ is still open, shows what was written to disk
    // and not what store_ holds in memory.
    Store reopened(path_);
    std::vector<std::string> names;
    for (const Location& place : reopened.Locations()) names.push_back(place.name);
    return names;
  }

  // The order of the members matters: the paths come from the folder and store_ from its path, and
  // on the way out store_ is closed before the folder goes.
  ScratchFolder folder_;
  std::string path_ = folder_.File("gpsstore");
  std::string gpx_ = folder_.File("places.gpx");
  Store store_{path_};
  std::vector<std::string> failures_;
};

// 0.0001 degree of latitude is 11 m.
TEST(ImportEntries, UntickOnlyDuplicatesOfStoredPlaces) {
  RecordTable<Location> stored;
  Location home;
  home.key = 1;
  home.name = "Дом";
  home.latitude = 55.7558;
  home.longitude = 37.6173;
  stored.Append(home);
  // The first entry has the stored name and lies 0.00005 degree away, about 6 m: a duplicate. The
  // second has the name too but is 0.001 degree, about 111 m, away. The third shares the position
  // but not the name. So both name and nearness are needed.
  std::vector<ImportEntry> entries = ImportEntries(
      {{"Дом", {55.75585, 37.6173}, 3}, {"Дом", {55.7568, 37.6173}, 4},
       {"Работа", {55.7558, 37.6173}, 5}},
      stored);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_TRUE(entries[0].duplicate);
  EXPECT_FALSE(entries[0].ticked);
  for (std::size_t i : {1u, 2u}) {
    EXPECT_FALSE(entries[i].duplicate) << i;
    EXPECT_TRUE(entries[i].ticked) << i;
  }
}

TEST(SkippedLines, SayWhereWhenTheLineIsKnown) {
  EXPECT_EQ(SkippedLines({{18, "нет имени"}, {0, "нет геометрии"}}),
            (QStringList{"Строка 18: нет имени", "нет геометрии"}));
}

TEST_F(PlacesTransferTest, OkAddsTheTickedPlacesToTheFile) {
  QStringList shown;
  Import([&](CImportPlacesDlg& preview) {
    for (int row = 0; row < preview.placeList->count(); ++row) {
      shown << preview.placeList->item(row)->text();
    }
    EXPECT_EQ(preview.skipped, QStringList{"Строка 5: Широта «95» вне пределов от -90 до 90"});
    // Without a command the modal dialog would stay open and Import would not return.
    preview.SendCommand(IDOK);
  });
  // The duplicate is still listed, with a note, but comes unticked; that is why Дом appears once
  // in the store below.
  EXPECT_EQ(shown, (QStringList{"Дом (уже есть)", "Аптека"}));
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Дом", "Аптека"}));
  EXPECT_TRUE(failures_.empty());
}

TEST_F(PlacesTransferTest, ADuplicateTickedAgainIsAddedAgain) {
  Import([](CImportPlacesDlg& preview) {
    // Row 0 is Дом, as rows follow the file. Ticking it overrides the duplicate check, and the
    // store then holds two places of one name.
    SetChecked(*preview.placeList->item(0), true);
    preview.SendCommand(IDOK);
  });
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Дом", "Дом", "Аптека"}));
}

TEST_F(PlacesTransferTest, CancelAddsNothing) {
  Import([](CImportPlacesDlg& preview) { preview.SendCommand(IDCANCEL); });
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Дом"}));
}

TEST_F(PlacesTransferTest, ARefusedFileIsToldAndAddsNothing) {
  // Replaces the good file from SetUp under the same path.
  WriteWholeFile(gpx_, "<!DOCTYPE gpx [<!ENTITY a \"b\">]><gpx><wpt lat=\"1\" lon=\"2\"><name>&a;</name></wpt></gpx>");
  QString told;
  // Import is not used here, since its cast expects the preview and a refusal brings up a message
  // box instead.
  AnswerNextModal([&](QWidget& modal) {
    auto& box = dynamic_cast<QMessageBox&>(modal);
    // Copied while the box is open; accept then lets ImportPlaces return.
    told = box.text();
    box.accept();
  });
  ImportPlaces(nullptr, store_, QString::fromStdString(gpx_), [](const std::string&) {});
  EXPECT_TRUE(told.contains("DTD")) << told.toStdString();
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Дом"}));
}

TEST_F(PlacesTransferTest, ExportedPlacesReadBack) {
  for (const char* name : {"out.gpx", "out.geojson"}) {
    SCOPED_TRACE(name);
    QString path = QString::fromStdString(folder_.File(name));
    // SetUp's single place is what gets exported, hence the size of 1 below.
    ExportPlaces(nullptr, store_, path);
    PlacesFileReading reading = ReadPlacesFile(path);
    ASSERT_EQ(reading.places.size(), 1);
    EXPECT_EQ(reading.places[0].name, "Дом");
    EXPECT_NEAR(reading.places[0].position.latitude, 55.7558, 1e-9);
    EXPECT_NEAR(reading.places[0].position.longitude, 37.6173, 1e-9);
  }
}

TEST(PlacesTransferCommands, TheWindowHandlesImportAndExport) {
  testing_support::TestApplication();
  ScratchFolder folder;
  // The fakes are declared before the dialog that is given them, so they outlive it.
  FakeNotificationShell shell;
  FakeRegistry registry;
  MainDialog dialog(folder.File("gpsstore"), shell, registry);
  ASSERT_TRUE(dialog.Create());
  // Both ids are asked about and not sent, so no file has to be chosen here.
  EXPECT_TRUE(dialog.HandlesCommand(ID_IMPORT_PLACES));
  EXPECT_TRUE(dialog.HandlesCommand(ID_EXPORT_PLACES));
}

}  // namespace
}  // namespace tovrik
