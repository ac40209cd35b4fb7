// tovrik-shots: renders every window of Tovrik, in both device classes and both
// languages, with a few sample places and tasks, to PNG files, so that the look
// can be reviewed.

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "app/main_dialog.h"
#include "app/places_transfer.h"
#include "app/reminder_presenter.h"
#include "domain/location.h"
#include "tests/support/fake_notification_shell.h"
#include "tests/support/fake_registry.h"
#include "domain/task.h"
#include "res/language.h"
#include "res/string_table.h"
#include "store/store.h"
#include "ui/confirm.h"
#include "ui/device_class.h"
#include "ui/expanded_text_editor.h"
#include "ui/import_places_dlg.h"
#include "ui/item_edit_dlg.h"
#include "ui/locations_dlg.h"
#include "ui/place_book.h"
#include "ui/select_dlg.h"
#include "ui/settings_dlg.h"
#include "ui/soft_key_bar.h"
#include "ui/tasks_list_ctrl.h"
#include "ui/smartphone_dialog.h"

namespace tovrik {
namespace {

constexpr const char* USAGE =
    "Usage: tovrik-shots FOLDER\n"
    "Renders every dialog of Tovrik in both device classes, in Russian and English,\n"
    "at 100% and 200% scale to PNG files in FOLDER (made when missing), named\n"
    "WINDOW-DEVICE-LANGUAGE-SCALE.png.\n";
constexpr const char* SCALE_VARIABLE = "QT_SCALE_FACTOR";

// A sample text in Russian and in English, as a user of each would type it.
struct SampleText {
  const char* russian;
  const char* english;
  const char* In(Language language) const {
    return language == Language::Russian ? russian : english;
  }
};

struct SamplePlace {
  SampleText name;
  double latitude;
  double longitude;
};

constexpr SamplePlace SAMPLE_PLACES[]{
    {{"Дом", "Home"}, 55.7512, 37.6184},
    {{"Работа", "Work"}, 55.7601, 37.6442},
    {{"Булочная на углу", "Bakery on the corner"}, 55.7488, 37.6102},
    {{"Аптека", "Pharmacy"}, 55.7539, 37.6208},
};
constexpr SampleText SAMPLE_TASKS[]{{"Купить хлеб", "Buy bread"},
                                    {"Забрать посылку", "Pick up the parcel"},
                                    {"Лекарства для мамы", "Medicine for Mum"}};
constexpr SampleText SAMPLE_COMMENT{"Бородинский, если будет", "Rye, if they have it"};

// A file of places to import: entries new to the store, and reasons for lines
// it skipped as the readers give them.
constexpr SamplePlace IMPORTED_PLACES[]{
    {{"Кофейня у метро", "Café by the metro"}, 55.7572, 37.6590},
    {{"Почта", "Post office"}, 55.7610, 37.6090},
};
constexpr SampleText SKIP_REASONS[]{
    {"не точка: LineString", "not a point: LineString"},
    {"Широта «95» вне пределов от -90 до 90", "Latitude \"95\" is outside -90 to 90"},
};

void FillSampleStore(Store& store, Language language) {
  for (const SamplePlace& sample : SAMPLE_PLACES) {
    Location place;
    place.name = sample.name.In(language);
    place.latitude = sample.latitude;
    place.longitude = sample.longitude;
    (void)store.Locations().Insert(place);
  }
  for (const SampleText& text : SAMPLE_TASKS) {
    Task task;
    task.text = text.In(language);
    // The last task's place is gone: the list marks it.
    if (&text != &SAMPLE_TASKS[std::size(SAMPLE_TASKS) - 1]) {
      task.locationKeys.Insert(store.Locations().At(0).key);
    }
    (void)store.Tasks().Insert(task);
  }
}

class ShotWriter {
 public:
  ShotWriter(QString folder, QString suffix)
      : folder_(std::move(folder)), suffix_(std::move(suffix)) {}

  // Builds the dialog, lets `prepare` set it up and saves what it shows.
  void Save(const QString& name, CSmartphoneDialog& dialog,
            const std::function<void(CSmartphoneDialog&)>& prepare = {}) {
    dialog.Create();
    if (prepare) prepare(dialog);
    SaveWindow(name, dialog);
  }

  void SaveWindow(const QString& name, QWidget& window) {
    window.show();
    QApplication::processEvents();
    QString path = QDir(folder_).filePath(
        QString("%1-%2-%3-%4.png")
            .arg(name, isSmartphone ? "handset" : "desktop",
                 LanguageCode(InstalledLanguage()), suffix_));
    if (!window.grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    window.hide();
  }

 private:
  QString folder_;
  QString suffix_;
};

GeoPosition SamplePosition(const SamplePlace& sample) { return {sample.latitude, sample.longitude}; }

// The place editor before any fix (a hint in place of the position), and on a
// place while a fix is known (the current position offered).
void RenderPlaceEditors(ShotWriter& shots, Store& store, PlaceBook& book, PlaceBook& bookWithoutFix) {
  Location newPlace;
  CItemEditDlg newPlaceEditor(CItemEditDlg::PLACE_MODE);
  newPlaceEditor.item = &newPlace;
  newPlaceEditor.places = &bookWithoutFix;
  newPlaceEditor.followsFix = true;
  shots.Save("item-edit-new-place-before-fix", newPlaceEditor);

  Location place = store.Locations().At(0);
  CItemEditDlg placeEditor(CItemEditDlg::PLACE_MODE);
  placeEditor.item = &place;
  placeEditor.places = &book;
  shots.Save("item-edit-place", placeEditor);

  // A position longer than the field: the latitude shows.
  Location farPlace = place;
  farPlace.latitude = -33.868812345;
  farPlace.longitude = -151.209298765;
  CItemEditDlg farPlaceEditor(CItemEditDlg::PLACE_MODE);
  farPlaceEditor.item = &farPlace;
  farPlaceEditor.places = &book;
  shots.Save("item-edit-place-long-position", farPlaceEditor);
}

void RenderDialogs(ShotWriter& shots, Store& store) {
  FakeNotificationShell shell;
  FakeRegistry registry;
  ReminderNotifier notifier(shell, registry);
  PlaceBook book(store, notifier);
  book.OfferFix(SamplePosition(SAMPLE_PLACES[1]));
  PlaceBook bookWithoutFix(store, notifier);
  RenderPlaceEditors(shots, store, book, bookWithoutFix);

  Task task = store.Tasks().At(0);
  task.comment = SAMPLE_COMMENT.In(InstalledLanguage());
  task.locationKeys.Insert(store.Locations().At(2).key);
  CItemEditDlg taskEditor(CItemEditDlg::TASK_MODE);
  taskEditor.item = &task;
  taskEditor.places = &book;
  shots.Save("item-edit-task", taskEditor);
  for (UnitSystem units : {UnitSystem::Miles, UnitSystem::Knots}) {
    CItemEditDlg editor(CItemEditDlg::TASK_MODE);
    editor.item = &task;
    editor.units = units;
    shots.Save(units == UnitSystem::Miles ? "item-edit-task-miles" : "item-edit-task-knots",
               editor);
  }

  CSelectDlg select;
  select.entries = book.Entries();
  select.places = &book;
  shots.Save("select", select, [](CSmartphoneDialog& dialog) {
    auto& list = *static_cast<CSelectDlg&>(dialog).placeList;
    list.item(1)->setCheckState(Qt::Checked);
    list.item(0)->setSelected(true);
  });

  CSelectDlg emptySelect;
  emptySelect.places = &book;
  shots.Save("select-no-places", emptySelect);

  // A file holding one of the stored places again, and entries it skipped.
  const Language language = InstalledLanguage();
  auto filePlace = [language](const SamplePlace& place, int line) {
    return FilePlace{QString::fromUtf8(place.name.In(language)), {place.latitude, place.longitude}, line};
  };
  CImportPlacesDlg preview;
  preview.entries = ImportEntries(
      {filePlace(SAMPLE_PLACES[3], 7), filePlace(IMPORTED_PLACES[0], 12), filePlace(IMPORTED_PLACES[1], 16)},
      store.Locations().Records());
  preview.skipped = SkippedLines({{21, QString::fromUtf8(SKIP_REASONS[0].In(language))},
                                  {27, QString::fromUtf8(SKIP_REASONS[1].In(language))}});
  shots.Save("import-preview", preview);

  CLocationsDlg locations(book);
  locations.entries = book.Entries();
  shots.Save("locations", locations);

  CSettingsDlg settings;
  settings.port = "GPD0";
  settings.units = 2;
  shots.Save("settings", settings);

  CSmartphoneDialog about(isSmartphone ? IDD_ABOUT_SMARTPHONE : IDD_ABOUT_POCKETPC);
  shots.Save("about", about);

  if (isSmartphone) {  // a handset's comment opens on the whole screen
    ExpandedTextEditor comment(Translated("Comments:"), QString::fromStdString(task.comment),
                               &taskEditor);
    shots.SaveWindow("comment", comment);
  }
}

GpsFix SampleFix() {
  GpsFix fix;
  fix.latitude = SAMPLE_PLACES[1].latitude;
  fix.latHemisphere = 'N';
  fix.longitude = SAMPLE_PLACES[1].longitude;
  fix.lonHemisphere = 'E';
  fix.speed = 4.0;
  return fix;
}

// The main window in each state of its status line; the shell only records.
void RenderMainWindow(ShotWriter& shots, const std::string& storePath) {
  FakeNotificationShell shell;
  FakeRegistry registry;
  MainDialog main(storePath, shell, registry);
  main.Create();
  if (!isSmartphone) main.GrowToShowRows(MainDialog::DESKTOP_START_ROWS);
  main.TaskList().item(1)->setSelected(true);
  struct State {
    const char* name;
    std::function<void()> enter;
  };
  const State states[]{
      {"start", [&] { main.OnGpsStatus(0); }},
      {"searching", [&] { main.OnGpsStatus(1); }},
      {"fix", [&] { main.OnGpsFix(SampleFix()); }},
      {"ageing", [&] { main.OnStatusTimer(); main.OnStatusTimer(); }},
      {"unavailable",
       [&] {
         main.OnGpsTrouble(GPS_STATUS_PORT_ERROR,
                           {GpsTroubleKind::PORT_NOT_FOUND, "COM0", "/dev/ttyUSB0"});
       }},
      // and the left soft key disabled, with no task selected
      {"refused",
       [&] {
         main.TaskList().clearSelection();
         main.OnGpsTrouble(GPS_STATUS_DRIVER_ERROR, {GpsTroubleKind::ACCESS_REFUSED, "GPD0", ""});
       }},
  };
  for (const State& state : states) {
    state.enter();
    QApplication::processEvents();
    shots.Save(QString("main-%1").arg(state.name), main);
  }
  main.show();
  // One selected task is named, more are counted (where the list takes more).
  for (int selected : {1, 2}) {
    if (selected > 1 && main.TaskList().selectionMode() == QAbstractItemView::SingleSelection) break;
    main.TaskList().clearSelection();
    for (int row = 0; row < selected; ++row) main.TaskList().item(row)->setSelected(true);
    std::unique_ptr<QMessageBox> question = MakeQuestion(&main, main.DeleteQuestion());
    shots.SaveWindow(QString("question-delete-%1").arg(selected), *question);
  }
  main.TaskList().clearSelection();
  main.hide();
  // Narrow: the reason breaks between words, the device's path stays whole.
  const QSize opened = main.size();
  main.OnGpsTrouble(GPS_STATUS_PORT_ERROR, {GpsTroubleKind::PORT_NOT_FOUND, "COM0", "/dev/ttyUSB0"});
  main.resize(main.minimumSizeHint().width(), opened.height());
  shots.Save("main-unavailable-narrow", main);
  main.resize(opened);
  // Wider and taller than it opens: every control follows.
  main.resize(main.size() * 3 / 2);
  shots.Save("main-resized", main);
  main.TaskList().setFocus();
  main.MenuBar()->OpenMenu();
  QApplication::processEvents();
  shots.SaveWindow("main-menu", *main.MenuBar()->DropDownMenu());
}

// The reminders as the application lists them when no notification service runs.
void RenderReminderWindow(ShotWriter& shots, Language language) {
  ReminderPresenter shell{QDBusConnection(QString())};  // no bus: the window shows them
  FakeRegistry registry;
  ReminderNotifier notifier(shell, registry);
  notifier.Init(nullptr, "", "Tovrik");
  notifier.Add(SAMPLE_PLACES[2].name.In(language), SAMPLE_TASKS[0].In(language), 42);
  notifier.Add(SAMPLE_PLACES[3].name.In(language), SAMPLE_TASKS[2].In(language), 87);
  QApplication::processEvents();
  shots.SaveWindow("reminders", shell.Window());
}

void RenderLanguage(ShotWriter& shots, Language language) {
  InstallLanguage(language);
  QTemporaryDir scratch;
  std::string storePath = QDir(scratch.path()).filePath("gpsstore").toStdString();
  {
    Store store(storePath);
    FillSampleStore(store, language);
    for (bool handset : {false, true}) {
      isSmartphone = handset;
      RenderDialogs(shots, store);
    }
  }
  for (bool handset : {false, true}) {
    isSmartphone = handset;
    RenderMainWindow(shots, storePath);
  }
  isSmartphone = false;  // a handset raises one notification per reminder instead
  RenderReminderWindow(shots, language);
}

int RenderAll(const QString& folder, const QString& suffix) {
  ShotWriter shots(folder, suffix);
  for (Language language : {Language::Russian, Language::English}) RenderLanguage(shots, language);
  return 0;
}

}  // namespace
}  // namespace tovrik

int main(int argc, char** argv) {
  if (argc != 2 || QString(argv[1]).startsWith('-')) {
    std::fputs(tovrik::USAGE, argc == 2 && QString(argv[1]) == "--help" ? stdout : stderr);
    return argc == 2 && QString(argv[1]) == "--help" ? 0 : 2;
  }
  QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 2;
  }
  bool scaledRun = !qEnvironmentVariableIsEmpty(tovrik::SCALE_VARIABLE);
  QApplication app(argc, argv);
  if (scaledRun) return tovrik::RenderAll(folder, "200");
  // The 200% shots come from a second run, scaled as a desktop at 200% is.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(tovrik::SCALE_VARIABLE, "2");
  QProcess scaled;
  scaled.setProcessEnvironment(environment);
  scaled.setProcessChannelMode(QProcess::ForwardedChannels);
  scaled.start(QApplication::applicationFilePath(), {folder});
  int result = tovrik::RenderAll(folder, "100");
  scaled.waitForFinished(-1);
  return result != 0 ? result : scaled.exitCode();
}
