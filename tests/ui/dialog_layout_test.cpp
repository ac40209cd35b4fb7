// Every dialog in both device classes and both languages, at the desktop's font
// size and at twice it: no text of a label, frame, button or list entry may be cut off, and no
// label may stick out of the dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <functional>
#include <map>
#include <tuple>

#include "domain/location.h"
#include "domain/task.h"
#include "store/store.h"
#include "tests/support/fake_reminder_services.h"
#include "tests/ui/ui_test_support.h"
#include "ui/import_places_dlg.h"
#include "ui/item_edit_dlg.h"
#include "ui/place_book.h"
#include "ui/select_dlg.h"
#include "ui/settings_dlg.h"

namespace tovrik {
namespace {

using testing_support::Device;
using testing_support::DeviceClassScope;
using testing_support::LanguageScope;

struct DialogMaker {
  const char* label;
  std::function<std::unique_ptr<CSmartphoneDialog>()> make;
};

Location SamplePlace() {
  Location place;
  place.name = "Булочная на углу";
  place.latitude = -33.8688;
  place.longitude = -151.2093;
  return place;
}

Task SampleTask() {
  Task task;
  task.text = "Лекарства для мамы";
  task.range = 5000;
  task.speedLimit = 100;
  return task;
}

Location samplePlace = SamplePlace();
Task sampleTask = SampleTask();

// Places for the dialogs that make or pick them: a store that keeps nothing,
// with a fix known or not.
PlaceBook& SampleBook(bool fixKnown) {
  // Kept to the end of the run, past the application object.
  static Store& store = *new Store("/nonexistent/gpsstore");
  static auto& reminders = *new testing_support::FakeReminderServices;
  static PlaceBook& withoutFix = *new PlaceBook(store, reminders.notifier);
  static PlaceBook& withFix = *new PlaceBook(store, reminders.notifier);
  if (!withFix.CurrentPosition()) withFix.OfferFix({55.7558, 37.6173});
  return fixKnown ? withFix : withoutFix;
}

std::unique_ptr<CSmartphoneDialog> PlaceEditor(bool fixKnown, bool followsFix) {
  auto dialog = std::make_unique<CItemEditDlg>(CItemEditDlg::PLACE_MODE);
  dialog->item = &samplePlace;
  dialog->places = &SampleBook(fixKnown);
  dialog->followsFix = followsFix;
  return dialog;
}

const DialogMaker DIALOGS[]{
    {"MainTemplate",
     [] {
       return std::make_unique<CSmartphoneDialog>(isSmartphone ? IDD_MAIN_SMARTPHONE
                                                               : IDD_MAIN_POCKETPC);
     }},
    {"PlaceEditor",
     [] {
       auto dialog = std::make_unique<CItemEditDlg>(CItemEditDlg::PLACE_MODE);
       dialog->item = &samplePlace;
       return std::unique_ptr<CSmartphoneDialog>(std::move(dialog));
     }},
    {"NewPlaceEditorBeforeAFix", [] { return PlaceEditor(false, true); }},
    {"PlaceEditorWithAFix", [] { return PlaceEditor(true, false); }},
    {"TaskEditor",
     [] {
       auto dialog = std::make_unique<CItemEditDlg>(CItemEditDlg::TASK_MODE);
       dialog->item = &sampleTask;
       dialog->places = &SampleBook(true);
       return std::unique_ptr<CSmartphoneDialog>(std::move(dialog));
     }},
    {"TaskEditorInMiles",
     [] {
       auto dialog = std::make_unique<CItemEditDlg>(CItemEditDlg::TASK_MODE);
       dialog->item = &sampleTask;
       dialog->units = UnitSystem::Miles;
       return std::unique_ptr<CSmartphoneDialog>(std::move(dialog));
     }},
    {"TaskEditorInKnots",
     [] {
       auto dialog = std::make_unique<CItemEditDlg>(CItemEditDlg::TASK_MODE);
       dialog->item = &sampleTask;
       dialog->units = UnitSystem::Knots;
       return std::unique_ptr<CSmartphoneDialog>(std::move(dialog));
     }},
    {"Selection",
     [] {
       auto dialog = std::make_unique<CSelectDlg>();
       dialog->entries = {{0, "Булочная на углу", 1, 0, ListEntry::SELECTED}};
       dialog->places = &SampleBook(true);
       return std::unique_ptr<CSmartphoneDialog>(std::move(dialog));
     }},
    {"ImportPreview",
     [] {
       auto dialog = std::make_unique<CImportPlacesDlg>();
       dialog->entries = {{"Булочная на углу", {55.7488, 37.6102}, true, false}};
       dialog->skipped = {"Строка 18: Долгота «200» вне пределов от -180 до 180"};
       return std::unique_ptr<CSmartphoneDialog>(std::move(dialog));
     }},
    {"Settings", [] { return std::make_unique<CSettingsDlg>(); }},
    {"About",
     [] {
       return std::make_unique<CSmartphoneDialog>(isSmartphone ? IDD_ABOUT_SMARTPHONE
                                                               : IDD_ABOUT_POCKETPC);
     }},
};

int Advance(const QWidget& widget, const QString& text) {
  return widget.fontMetrics().horizontalAdvance(text);
}

// Where a label's text does not fit; empty when it does.
std::string LabelProblem(const QLabel& label) {
  QString text = label.text();
  int width = label.contentsRect().width();
  if (!label.wordWrap()) {
    return Advance(label, text) <= width ? "" : "wider than the label";
  }
  for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
    if (Advance(label, word) > width) return "word \"" + word.toStdString() + "\" wider than the label";
  }
  if (label.heightForWidth(label.width()) > label.height()) return "lines taller than the label";
  return "";
}

// An entry fits when the style's measure of a list showing it, with the
// margins it paints around the text, is no wider than the list.
std::string ComboProblem(const QComboBox& box) {
  QStyleOptionComboBox option;
  option.initFrom(&box);
  option.editable = box.isEditable();
  for (int i = 0; i < box.count(); ++i) {
    QSize text(Advance(box, box.itemText(i)), box.fontMetrics().height());
    int needed = box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, &box).width();
    if (needed > box.width()) {
      return "entry \"" + box.itemText(i).toStdString() + "\" needs a list of " +
             std::to_string(needed) + " px, the list has " + std::to_string(box.width());
    }
  }
  return "";
}

constexpr int SCALES[]{100, 200};  // the desktop's font size and twice it
const auto BOTH_LANGUAGES = testing::Values(Language::Russian, Language::English);

class LayoutTest : public testing::TestWithParam<std::tuple<DialogMaker, Device, Language>> {
 protected:
  void TearDown() override { QApplication::setFont(usualFont_); }

  // Runs `check` on the visible controls of the dialog's template, built at
  // each scale of the desktop font.
  void AtEveryScale(const std::function<void(CSmartphoneDialog&)>& check) {
    for (int scale : SCALES) {
      SCOPED_TRACE(std::to_string(scale) + "%");
      QFont font = usualFont_;
      font.setPointSizeF(usualFont_.pointSizeF() * scale / 100.0);
      QApplication::setFont(font);
      std::unique_ptr<CSmartphoneDialog> dialog = std::get<0>(GetParam()).make();
      ASSERT_TRUE(dialog->Create());
      dialog->show();
      check(*dialog);
    }
  }

  DeviceClassScope device_{std::get<1>(GetParam())};
  LanguageScope language_{std::get<2>(GetParam())};
  QFont usualFont_ = QApplication::font();
};

template <typename Widget>
QList<Widget*> Shown(const CSmartphoneDialog& dialog) {
  QList<Widget*> shown;
  for (Widget* widget : dialog.ClientArea()->findChildren<Widget*>(Qt::FindDirectChildrenOnly)) {
    if (widget->isVisible()) shown << widget;
  }
  return shown;
}

std::string CaseName(const testing::TestParamInfo<LayoutTest::ParamType>& info) {
  return std::string(std::get<0>(info.param).label) +
         (std::get<1>(info.param) == Device::Handset ? "_handset_" : "_desktop_") +
         LanguageCode(std::get<2>(info.param)).toStdString();
}

using DialogLayoutTest = LayoutTest;

INSTANTIATE_TEST_SUITE_P(AllDialogs, DialogLayoutTest,
                         testing::Combine(testing::ValuesIn(DIALOGS),
                                          testing::Values(Device::Handset, Device::Desktop),
                                          BOTH_LANGUAGES),
                         CaseName);

TEST_P(DialogLayoutTest, NoTextIsCutOff) {
  AtEveryScale([](CSmartphoneDialog& dialog) {
    QRect client = dialog.ClientArea()->rect();
    for (QLabel* label : Shown<QLabel>(dialog)) {
      if (label->text().isEmpty()) continue;
      std::string name = "label \"" + label->text().toStdString() + "\"";
      EXPECT_EQ(LabelProblem(*label), "") << name;
      EXPECT_TRUE(client.contains(label->geometry())) << name << " sticks out of the dialog";
    }
    for (QGroupBox* frame : Shown<QGroupBox>(dialog)) {
      EXPECT_LE(Advance(*frame, frame->title()), frame->width()) << frame->title().toStdString();
    }
    for (QPushButton* button : Shown<QPushButton>(dialog)) {
      EXPECT_LE(Advance(*button, button->text()), button->width()) << button->text().toStdString();
    }
    // The box and its text, whole, on one line inside the dialog.
    for (QCheckBox* box : Shown<QCheckBox>(dialog)) {
      EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
      EXPECT_LE(box->sizeHint().height(), box->height()) << box->text().toStdString();
      EXPECT_TRUE(client.contains(box->geometry())) << box->text().toStdString() << " sticks out";
    }
  });
}

// Frames stacked in one column end at one edge, also when a list in one of
// them had to grow.
TEST_P(DialogLayoutTest, FramesInOneColumnEndTogether) {
  AtEveryScale([](CSmartphoneDialog& dialog) {
    std::map<int, int> rightOfColumn;
    for (QGroupBox* frame : Shown<QGroupBox>(dialog)) {
      const auto column = rightOfColumn.try_emplace(frame->x(), frame->geometry().right()).first;
      EXPECT_EQ(column->second, frame->geometry().right()) << frame->title().toStdString();
    }
  });
}

// Any entry of a list may be the chosen one that the closed list shows.
using ListLayoutTest = LayoutTest;

TEST_P(ListLayoutTest, EveryEntryFitsTheClosedList) {
  AtEveryScale([](CSmartphoneDialog& dialog) {
    for (QComboBox* box : Shown<QComboBox>(dialog)) EXPECT_EQ(ComboProblem(*box), "");
  });
}

const DialogMaker& Maker(std::string_view label) {
  for (const DialogMaker& maker : DIALOGS) {
    if (maker.label == label) return maker;
  }
  return DIALOGS[0];
}

INSTANTIATE_TEST_SUITE_P(TaskEditor, ListLayoutTest,
                         testing::Combine(testing::Values(Maker("TaskEditor"),
                                                          Maker("TaskEditorInMiles"),
                                                          Maker("TaskEditorInKnots")),
                                          testing::Values(Device::Handset, Device::Desktop),
                                          BOTH_LANGUAGES),
                         CaseName);

// The templates' lists are narrower than "Системные настройки" and
// "Узлы/морские мили" in the desktop's fonts: they must grow to show them.
INSTANTIATE_TEST_SUITE_P(Settings, ListLayoutTest,
                         testing::Combine(testing::Values(Maker("Settings")),
                                          testing::Values(Device::Handset, Device::Desktop),
                                          BOTH_LANGUAGES),
                         CaseName);

}  // namespace
}  // namespace tovrik
