#pragma once

#include <cstdint>
#include <span>

namespace tovrik {

// What a control of a dialog template is.
enum class ControlKind {
  Label,
  CapEdit,         // single-line edit that capitalises what is typed first
  MultiLineEdit,   // Enter starts a new line
  PickList,        // combo box: choose from the list only
  EditableList,    // combo box: list with a field that can be typed in
  ListView,        // report view without column header
  PushButton,
  CheckBox,        // a check box with its text to the right
  GroupBox,        // a frame with a title around other controls
  Icon,            // the application icon
  UpDown,          // opens its buddy edit full-screen
};

// Style bits of a control.
enum ControlStyle : std::uint32_t {
  STYLE_NONE = 0,
  STYLE_RIGHT = 1 << 0,             // text right-aligned
  STYLE_READ_ONLY = 1 << 1,
  STYLE_HIDDEN = 1 << 2,
  STYLE_BORDER = 1 << 3,
  STYLE_TAB_STOP = 1 << 4,
  STYLE_SINGLE_SELECTION = 1 << 5,  // list view: one selected item at most
  STYLE_AUTO_HSCROLL = 1 << 6,
};

// One control: position and size in dialog units (a quarter of the font's
// average character width, an eighth of its height).
struct ControlTemplate {
  int id;
  ControlKind kind;
  const char* text;  // UTF-8; "" for none
  std::uint32_t style;
  int x, y, width, height;
};

struct FontTemplate {
  const char* face;
  int pointSize;
};

struct DialogTemplate {
  int id;
  const char* caption;
  FontTemplate font;
  int width, height;  // dialog units
  std::span<const ControlTemplate> controls;
};

// The template with number `id`; nullptr for a number the resources lack.
const DialogTemplate* FindDialogTemplate(int id);

}  // namespace tovrik
