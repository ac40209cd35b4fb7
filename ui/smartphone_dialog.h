#pragma once

#include <QDialog>
#include <QFont>
#include <QPixmap>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "ui/dialog_metrics.h"

class QComboBox;
class QLabel;
class QListWidget;
class QMenu;

namespace tovrik {

class SoftKeyBar;

// The base of every dialog: built from its template, with a two-key soft-key
// bar from its menu-bar resource, the back key (Back, and Escape on a handset)
// deleting a character in a field with text and cancelling elsewhere, Escape
// cancelling on a desktop, F10 and the Menu key opening the soft keys' menu,
// the window's close button as Cancel, three fonts derived from the template
// font, a background picture, and commands dispatched by number as the menus
// and keys send them. A label placed just before a field in the template names
// it (its buddy, and its name for screen readers).
class CSmartphoneDialog : public QDialog {
  Q_OBJECT

 public:
  CSmartphoneDialog(int templateId, QWidget* parent = nullptr);
  ~CSmartphoneDialog() override;

  // Builds the window from the template and initialises it, once; false when
  // the template is missing. DoModal does this itself.
  bool Create();
  // Runs the dialog modally: IDOK or IDCANCEL.
  int DoModal();
  // Shows the window as the device shows dialogs: full screen on a handset.
  void ShowForDevice();

  // The menu-bar resource of the soft keys.
  virtual int GetMenuBarId() const { return IDR_DIALOG_MENU_BAR; }

  int TemplateId() const { return templateId_; }
  // The control with id `id` (the first one for IDC_STATIC); nullptr if none.
  QWidget* GetDlgItem(int id) const;
  template <typename Widget>
  Widget* Item(int id) const {
    return qobject_cast<Widget*>(GetDlgItem(id));
  }
  // The soft keys; nullptr when the menu bar could not be built.
  SoftKeyBar* MenuBar() const { return menuBar_; }
  const DialogMetrics& Metrics() const { return *metrics_; }
  // The area the template's controls sit in, above the soft keys.
  QWidget* ClientArea() const { return client_; }

  // Routes a command as a key, a menu or a button sends it.
  void SendCommand(int command);
  // Whether a handler is bound to `command` (OK and Cancel always are).
  bool HandlesCommand(int command) const;
  // Brings a popup's items up to date: an item opening a submenu is enabled
  // exactly when the dialog handles the submenu's first command, unless an
  // update handler decides; other items change only through update handlers.
  void UpdateMenuItems(QMenu& menu) const;

  // The back key: in a field with text, deletes the character before the
  // caret and keeps the dialog; with an empty field (or none, or a soft key),
  // Cancel.
  void OnBackKey();

  QFont boldFont;         // the dialog font, bold
  QFont boldFixedFont;    // bold, 14 device pixels high on a handset, 12 elsewhere
  QFont normalFixedFont;  // the same height, regular
  QPixmap background;
  int popupMenuId = 0;    // menu popped up by tap-and-hold in a list

 protected:
  // Runs once when the window is built: fonts, picture, soft keys. Dialogs
  // call the base first, then fill their controls.
  virtual bool OnInitDialog();
  // Makes the widget for a template control; dialogs return their own classes
  // for the controls they refine.
  virtual QWidget* CreateControl(const ControlTemplate& control, QWidget* parent);
  // The client area was resized to `cx` × `cy` pixels.
  virtual void OnSize(int /*cx*/, int /*cy*/) {}
  virtual void OnOK() { done(IDOK); }
  virtual void OnCancel() { done(IDCANCEL); }

  // The message map: `handler` runs for `command`.
  void OnCommand(int command, std::function<void()> handler);
  // Decides the enabled state of `command`'s menu item before a popup opens.
  void OnUpdateCommand(int command, std::function<bool()> isEnabled);

  // Check boxes, full-row selection, one column, the picture showing through,
  // `boldFixedFont`; tap-and-hold pops menu `popupMenuId` once bound.
  void InitListView(QListWidget& list, int popupMenuId);
  // Binds right-click and tap-and-hold on `list` to OnListContextMenu.
  void BindListContextMenu(QListWidget& list);
  // Pops menu `popupMenuId` at `globalPoint` when the list has a selection.
  // The popup is returned (nullptr when none opened) and closes by itself.
  QMenu* OnListContextMenu(QListWidget& list, QPoint globalPoint);

  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls(const DialogTemplate& dialog);
  void BuildMenuBar();
  void BindKeyboard();
  void CreateFonts();
  void AttachToBuddy(QWidget& upDown, QWidget& buddy);
  void FitControls();
  void FitLabel(QLabel& label) const;
  void FitList(QComboBox& list);
  void Widen(QWidget& control, int missing);
  void AlignFrames();

  int templateId_;
  bool created_ = false;
  std::unique_ptr<DialogMetrics> metrics_;
  QWidget* client_ = nullptr;
  SoftKeyBar* menuBar_ = nullptr;
  std::vector<std::pair<int, QWidget*>> controls_;
  std::map<int, std::function<void()>> commands_;
  std::map<int, std::function<bool()>> updates_;
};

}  // namespace tovrik
