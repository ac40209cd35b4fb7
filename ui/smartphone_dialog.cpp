#include "ui/smartphone_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QShortcut>
#include <QStyleOptionComboBox>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "res/menus.h"
#include "res/string_table.h"
#include "ui/cap_edit.h"
#include "ui/combo_box_accessible.h"
#include "ui/device_class.h"
#include "ui/list_view.h"
#include "ui/menu_builder.h"
#include "ui/picture.h"
#include "ui/press_and_hold.h"
#include "ui/soft_key_bar.h"
#include "ui/tasks_list_ctrl.h"

namespace tovrik {
namespace {

// Where the background picture sits and how large it is, in device pixels.
constexpr QRect BACKGROUND_PLACE{135, 100, 111, 133};
constexpr int HANDSET_FIXED_FONT_PX = 14;
constexpr int OTHER_FIXED_FONT_PX = 12;
// Room kept between a list grown to fit and the dialog's edge, in dialog units.
constexpr int LIST_MARGIN_DU = 4;
// What a screen reader calls the button that opens the comment on the whole screen.
constexpr const char* EXPAND_BUTTON_NAME = QT_TRANSLATE_NOOP("Tovrik", "Открыть на весь экран");
// The keys that open the menu of the right soft key, as a desktop's menu bar opens.
constexpr Qt::Key MENU_KEYS[]{Qt::Key_F10, Qt::Key_Menu};

// The controls' area: paints the dialog's background picture behind them.
class DialogClientArea : public QWidget {
 public:
  explicit DialogClientArea(CSmartphoneDialog& dialog) : QWidget(&dialog), dialog_(dialog) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (dialog_.background.isNull()) return;
    const DialogMetrics& metrics = dialog_.Metrics();
    QPainter(this).drawPixmap(metrics.Pixels(BACKGROUND_PLACE.x()),
                              metrics.Pixels(BACKGROUND_PLACE.y()), dialog_.background);
  }

 private:
  CSmartphoneDialog& dialog_;
};

// The text the back key looks at: what the control shows as its own text.
QString WindowText(const QWidget* widget) {
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (auto* text = qobject_cast<const QPlainTextEdit*>(widget)) return text->toPlainText();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->currentText();
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  return {};
}

// What an edit does with the back key: delete the character before the caret.
// Other controls ignore it.
void SendBackTo(QWidget* widget) {
  if (auto* combo = qobject_cast<QComboBox*>(widget)) widget = combo->lineEdit();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    if (!edit->isReadOnly()) edit->backspace();
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
    if (!text->isReadOnly()) text->textCursor().deletePreviousChar();
  }
}

Qt::FocusPolicy FocusPolicyOf(const ControlTemplate& control) {
  return (control.style & STYLE_TAB_STOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus;
}

// The controls a label placed just before them in a template names.
bool IsField(ControlKind kind) {
  switch (kind) {
    case ControlKind::CapEdit:
    case ControlKind::MultiLineEdit:
    case ControlKind::PickList:
    case ControlKind::EditableList:
    case ControlKind::ListView:
      return true;
    default:
      return false;
  }
}

// A screen reader names a field by its label. Lists and combo boxes do not look
// for their label themselves, and an editable combo box's field is what has the
// focus, so every one of them gets the label's text as its name.
void NameByLabel(QLabel& label) {
  QWidget* field = label.buddy();
  if (field == nullptr) return;
  field->setAccessibleName(label.text());
  if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) {
    combo->lineEdit()->setAccessibleName(label.text());
  }
}

}  // namespace

CSmartphoneDialog::CSmartphoneDialog(int templateId, QWidget* parent)
    : QDialog(parent), templateId_(templateId) {
  NameComboBoxesByLabels();
}

CSmartphoneDialog::~CSmartphoneDialog() = default;

bool CSmartphoneDialog::Create() {
  if (created_) return true;
  const DialogTemplate* dialog = FindDialogTemplate(templateId_);
  if (dialog == nullptr) return false;
  created_ = true;
  metrics_ = std::make_unique<DialogMetrics>(dialog->font);
  setFont(metrics_->Font());
  setWindowTitle(Translated(dialog->caption));
  client_ = new DialogClientArea(*this);
  client_->setMinimumSize(metrics_->ToPixels(dialog->width, dialog->height));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(client_, 1);
  client_->installEventFilter(this);
  BuildControls(*dialog);
  OnInitDialog();
  FitControls();
  BindKeyboard();
  adjustSize();
  layout->activate();
  OnSize(client_->width(), client_->height());
  return true;
}

int CSmartphoneDialog::DoModal() {
  if (!Create()) return IDCANCEL;
  if (isSmartphone) setWindowState(windowState() | Qt::WindowMaximized);
  return exec();
}

void CSmartphoneDialog::ShowForDevice() {
  Create();
  if (isSmartphone) {
    showMaximized();
  } else {
    showNormal();
  }
}

void CSmartphoneDialog::BuildControls(const DialogTemplate& dialog) {
  QLabel* label = nullptr;  // the label just before, which names a field
  for (const ControlTemplate& control : dialog.controls) {
    QWidget* widget = CreateControl(control, client_);
    QRect place = metrics_->ToPixels(control.x, control.y, control.width, control.height);
    if (qobject_cast<QComboBox*>(widget) != nullptr) {
      // The template's height includes the open list.
      place.setHeight(std::min(place.height(), widget->sizeHint().height()));
    }
    widget->setGeometry(place);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget); edit && place.height() < 3 * edit->fontMetrics().height()) {
      // A box of a line or so shows its text, not scroll bars.
      edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    if (control.kind == ControlKind::UpDown && !controls_.empty()) {
      AttachToBuddy(*widget, *controls_.back().second);
    }
    if ((control.style & STYLE_HIDDEN) != 0) widget->hide();
    if (label != nullptr && IsField(control.kind)) label->setBuddy(widget);
    label = control.kind == ControlKind::Label ? qobject_cast<QLabel*>(widget) : nullptr;
    controls_.emplace_back(control.id, widget);
  }
}

// Once the dialog has set its texts: the fields take their labels' names; F10,
// the Menu key and a keyboard's request for a context menu open the menu of
// the right soft key.
void CSmartphoneDialog::BindKeyboard() {
  for (const auto& [id, widget] : controls_) {
    if (auto* label = qobject_cast<QLabel*>(widget)) NameByLabel(*label);
  }
  for (Qt::Key key : MENU_KEYS) {
    connect(new QShortcut(key, this), &QShortcut::activated, this, [this] {
      if (menuBar_ != nullptr) menuBar_->OpenMenu();
    });
  }
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// An up-down control takes the right end of the control before it.
void CSmartphoneDialog::AttachToBuddy(QWidget& upDown, QWidget& buddy) {
  QRect place = buddy.geometry();
  int side = place.height();
  buddy.setGeometry(place.adjusted(0, 0, -side, 0));
  upDown.setGeometry(place.right() - side + 1, place.top(), side, side);
}

QWidget* CSmartphoneDialog::CreateControl(const ControlTemplate& control, QWidget* parent) {
  QString text = *control.text != 0 ? Translated(control.text) : QString();
  switch (control.kind) {
    case ControlKind::Label: {
      auto* label = new QLabel(text, parent);
      label->setWordWrap(true);
      label->setAlignment(Qt::AlignTop |
                          ((control.style & STYLE_RIGHT) != 0 ? Qt::AlignRight : Qt::AlignLeft));
      return label;
    }
    case ControlKind::CapEdit: {
      auto* edit = new CapEdit(parent);
      edit->setReadOnly((control.style & STYLE_READ_ONLY) != 0);
      edit->setFocusPolicy(FocusPolicyOf(control));
      return edit;
    }
    case ControlKind::MultiLineEdit: {
      auto* edit = new QPlainTextEdit(parent);
      edit->setTabChangesFocus(true);
      // A one-line box has no room for the usual margin around the text.
      edit->document()->setDocumentMargin(1);
      if ((control.style & STYLE_AUTO_HSCROLL) != 0) {
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
      } else {
        // Wrapped lines never need one, yet Qt shows it as soon as a line wraps.
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      }
      return edit;
    }
    case ControlKind::PickList:
    case ControlKind::EditableList: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(control.kind == ControlKind::EditableList);
      // What is typed stays as typed: "10" must not become "100" from the list.
      if (combo->isEditable()) combo->setCompleter(nullptr);
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setFocusPolicy(FocusPolicyOf(control));
      return combo;
    }
    case ControlKind::ListView: {
      auto* list = new CTasksListCtrl(parent);
      list->setSelectionMode((control.style & STYLE_SINGLE_SELECTION) != 0
                                 ? QAbstractItemView::SingleSelection
                                 : QAbstractItemView::ExtendedSelection);
      list->setFocusPolicy(FocusPolicyOf(control));
      return list;
    }
    case ControlKind::PushButton: {
      auto* button = new QPushButton(text, parent);
      button->setAutoDefault(false);
      int command = control.id;
      connect(button, &QPushButton::clicked, this, [this, command] { SendCommand(command); });
      return button;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(text, parent);
      box->setFocusPolicy(FocusPolicyOf(control));
      return box;
    }
    case ControlKind::GroupBox: {
      auto* frame = new QGroupBox(text, parent);
      frame->setFocusPolicy(Qt::NoFocus);
      return frame;
    }
    case ControlKind::Icon: {
      auto* icon = new QLabel(parent);
      QSize size = metrics_->ToPixels(control.width, control.height);
      int side = std::min(size.width(), size.height());
      icon->setPixmap(RenderPicture(IDI_APPLICATION_ICON, {side, side}, devicePixelRatioF()));
      return icon;
    }
    case ControlKind::UpDown: {
      auto* button = new QToolButton(parent);
      button->setText("…");
      button->setAccessibleName(Translated(EXPAND_BUTTON_NAME));
      button->setFocusPolicy(Qt::NoFocus);
      return button;
    }
  }
  return new QWidget(parent);
}

// A label whose text is wider than the template allows grows to the side its
// text is aligned to, as far as the client area allows, then downwards, so no
// text is cut where the desktop's font is wider than the one the templates
// were drawn with.
void CSmartphoneDialog::FitLabel(QLabel& label) const {
  if (label.text().isEmpty() || label.text().contains('\n')) return;
  QRect place = label.geometry();
  int needed = label.fontMetrics().horizontalAdvance(label.text()) + 2;
  if (needed > place.width()) {
    if ((label.alignment() & Qt::AlignRight) != 0) {
      place.setLeft(std::max(0, place.right() + 1 - needed));
    } else {
      place.setRight(std::min(client_->minimumWidth(), place.left() + needed) - 1);
    }
  }
  place.setHeight(std::max(place.height(), label.heightForWidth(place.width())));
  label.setGeometry(place);
}

// A closed list shows its longest entry whole: it grows to the right, and the
// dialog with it when the list would leave it.
void CSmartphoneDialog::FitList(QComboBox& list) {
  int longest = 0;
  for (int i = 0; i < list.count(); ++i) {
    longest = std::max(longest, list.fontMetrics().horizontalAdvance(list.itemText(i)));
  }
  // The style's measure counts the margins it paints around the text.
  QStyleOptionComboBox option;
  option.initFrom(&list);
  option.editable = list.isEditable();
  QSize text(longest, list.fontMetrics().height());
  Widen(list, list.style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, &list).width() -
                  list.width());
}

// A control that needs `missing` more pixels grows to the right, with a frame
// around it, and the dialog with them when they would leave it.
void CSmartphoneDialog::Widen(QWidget& control, int missing) {
  if (missing <= 0) return;
  int margin = metrics_->ToPixels(LIST_MARGIN_DU, 0).width();
  int right = control.geometry().right() + missing + margin;
  for (const auto& [id, widget] : controls_) {
    if (qobject_cast<QGroupBox*>(widget) && widget->geometry().contains(control.geometry())) {
      widget->setGeometry(widget->geometry().adjusted(0, 0, missing, 0));
      right = std::max(right, widget->geometry().right() + margin);
    }
  }
  control.setGeometry(control.geometry().adjusted(0, 0, missing, 0));
  client_->setMinimumWidth(std::max(client_->minimumWidth(), right + 1));
}

void CSmartphoneDialog::FitControls() {
  for (const auto& [id, widget] : controls_) {
    if (auto* label = qobject_cast<QLabel*>(widget)) FitLabel(*label);
    if (auto* list = qobject_cast<QComboBox*>(widget)) FitList(*list);
    // A check box shows its whole text on one line.
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
      Widen(*box, box->sizeHint().width() - box->width());
    }
  }
  AlignFrames();
}

// Frames stacked in one column keep a common right edge when one of them grew.
void CSmartphoneDialog::AlignFrames() {
  std::map<int, int> rightOfColumn;
  for (const auto& [id, widget] : controls_) {
    if (!qobject_cast<QGroupBox*>(widget)) continue;
    int& right = rightOfColumn[widget->x()];
    right = std::max(right, widget->geometry().right());
  }
  for (const auto& [id, widget] : controls_) {
    if (!qobject_cast<QGroupBox*>(widget)) continue;
    QRect frame = widget->geometry();
    frame.setRight(rightOfColumn[frame.x()]);
    widget->setGeometry(frame);
  }
}

bool CSmartphoneDialog::OnInitDialog() {
  background = RenderPicture(IDB_BACKGROUND,
                             {metrics_->Pixels(BACKGROUND_PLACE.width()),
                              metrics_->Pixels(BACKGROUND_PLACE.height())},
                             devicePixelRatioF());
  CreateFonts();
  BuildMenuBar();
  return menuBar_ != nullptr;
}

void CSmartphoneDialog::CreateFonts() {
  boldFont = metrics_->Font();
  boldFont.setWeight(QFont::Bold);
  normalFixedFont = metrics_->Font();
  normalFixedFont.setPixelSize(
      metrics_->Pixels(isSmartphone ? HANDSET_FIXED_FONT_PX : OTHER_FIXED_FONT_PX));
  normalFixedFont.setWeight(QFont::Normal);
  boldFixedFont = normalFixedFont;
  boldFixedFont.setWeight(QFont::Bold);
}

void CSmartphoneDialog::BuildMenuBar() {
  const MenuBarTemplate* bar = FindMenuBar(GetMenuBarId());
  if (bar == nullptr) return;
  menuBar_ = new SoftKeyBar(
      *bar, this, [this](int command) { SendCommand(command); },
      [this](QMenu& menu) { UpdateMenuItems(menu); });
  menuBar_->setFont(boldFont);
  layout()->addWidget(menuBar_);
}

QWidget* CSmartphoneDialog::GetDlgItem(int id) const {
  for (const auto& [controlId, widget] : controls_) {
    if (controlId == id) return widget;
  }
  return nullptr;
}

void CSmartphoneDialog::OnCommand(int command, std::function<void()> handler) {
  commands_[command] = std::move(handler);
}

void CSmartphoneDialog::OnUpdateCommand(int command, std::function<bool()> isEnabled) {
  updates_[command] = std::move(isEnabled);
}

void CSmartphoneDialog::SendCommand(int command) {
  if (auto handler = commands_.find(command); handler != commands_.end()) {
    handler->second();
  } else if (command == IDOK) {
    OnOK();
  } else if (command == IDCANCEL) {
    OnCancel();
  }
}

bool CSmartphoneDialog::HandlesCommand(int command) const {
  return command == IDOK || command == IDCANCEL || commands_.contains(command);
}

void CSmartphoneDialog::UpdateMenuItems(QMenu& menu) const {
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) continue;
    if (QMenu* submenu = action->menu()) {
      QList<QAction*> items = submenu->actions();
      if (items.isEmpty() || items.front()->isSeparator() || items.front()->menu()) continue;
      int command = CommandOf(*items.front());
      auto update = updates_.find(command);
      action->setEnabled(update != updates_.end() ? update->second() : HandlesCommand(command));
    } else if (auto update = updates_.find(CommandOf(*action)); update != updates_.end()) {
      action->setEnabled(update->second());
    }
  }
}

void CSmartphoneDialog::InitListView(QListWidget& list, int menuId) {
  SetCheckBoxes(list, true);
  list.setSelectionBehavior(QAbstractItemView::SelectRows);
  QPalette palette = list.palette();
  palette.setColor(QPalette::Base, Qt::transparent);
  list.setPalette(palette);
  list.viewport()->setAutoFillBackground(false);
  popupMenuId = menuId;
  list.setFont(boldFixedFont);
  // Measuring every row's text before the window shows made a long list slow
  // to open; the rows out of sight are measured in the event loop afterwards.
  list.setLayoutMode(QListView::Batched);
}

void CSmartphoneDialog::BindListContextMenu(QListWidget& list) {
  list.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&list, &QWidget::customContextMenuRequested, this, [this, &list](QPoint point) {
    OnListContextMenu(list, list.viewport()->mapToGlobal(point));
  });
  new PressAndHold(&list, [this, &list](QPoint point) { OnListContextMenu(list, point); });
}

QMenu* CSmartphoneDialog::OnListContextMenu(QListWidget& list, QPoint globalPoint) {
  if (list.selectedItems().isEmpty()) return nullptr;
  QMenu* popup = BuildPopupMenu(popupMenuId, this, [this](int command) { SendCommand(command); });
  if (popup == nullptr) return nullptr;
  UpdateMenuItems(*popup);
  popup->setAttribute(Qt::WA_DeleteOnClose);
  popup->popup(globalPoint);
  return popup;
}

void CSmartphoneDialog::OnBackKey() {
  QWidget* focus = QApplication::focusWidget();
  // A soft key is no field: Back there leaves the dialog, as in one with none.
  bool onSoftKey = focus != nullptr && menuBar_ != nullptr && menuBar_->isAncestorOf(focus);
  if (!onSoftKey && (focus == nullptr || !WindowText(focus).isEmpty())) {
    SendBackTo(focus);
    return;
  }
  SendCommand(IDCANCEL);
}

// The Back key keeps the handset's rules everywhere; Escape follows them on a
// handset and cancels the dialog on a desktop, as desktop dialogs do.
void CSmartphoneDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      if (isSmartphone) {
        OnBackKey();
      } else {
        SendCommand(IDCANCEL);
      }
      break;
    case Qt::Key_Back:
      OnBackKey();
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget())) {
        button->click();
      } else {
        SendCommand(IDOK);
      }
      break;
    default:
      QDialog::keyPressEvent(event);
  }
}

void CSmartphoneDialog::closeEvent(QCloseEvent* event) {
  // The window's close button is the Cancel key: the dialog decides what it means.
  event->ignore();
  SendCommand(IDCANCEL);
}

}  // namespace tovrik

namespace tovrik {

bool CSmartphoneDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) {
    QSize size = static_cast<QResizeEvent*>(event)->size();
    OnSize(size.width(), size.height());
  }
  // The Menu key asks the focused control for its context menu (an edit's is
  // Qt's own, in English): where the dialog has a menu, that is the one meant.
  if (event->type() == QEvent::ContextMenu &&
      static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard &&
      menuBar_ != nullptr && menuBar_->OpenMenu()) {
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tovrik
