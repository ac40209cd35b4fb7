#pragma once

#include "domain/string_resource.h"

namespace tovrik {

// The reminder's row: place name, distance in whole metres, task text.
inline constexpr StringResource REMINDER_ROW_STRING{2026, "<b>%s</b> в %d метрах - %s"};
// The caption of the button that marks a task done.
inline constexpr StringResource DONE_BUTTON_STRING{2008, "Выполнить"};
// The application title.
inline constexpr StringResource APPLICATION_TITLE_STRING{57344, "Tovrik"};

// The text of a reminder dialog: place name, distance in whole metres.
inline constexpr const char* REMINDER_DIALOG_FORMAT = "%s in %d meters";
// One row's button cell: entry id, button caption.
inline constexpr const char* BUTTON_CELL_FORMAT =
    "<td><input type=button name='cmd:%d' value='%s'></td></tr>";

}  // namespace tovrik
