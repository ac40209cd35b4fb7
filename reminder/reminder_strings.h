#pragma once

#include "domain/string_resource.h"
#include "domain/unit_system.h"

namespace tovrik {

// The reminder's row: place name, distance in whole metres, task text.
inline constexpr StringResource REMINDER_ROW_STRING{2026, "<b>%s</b> в %d метрах - %s"};
// The same with the distance in whole feet, for users of miles.
inline constexpr StringResource REMINDER_ROW_FEET_STRING{2101, "<b>%s</b> в %d футах - %s"};
// The caption of the button that marks a task done.
inline constexpr StringResource DONE_BUTTON_STRING{2008, "Выполнить"};
// The application title.
inline constexpr StringResource APPLICATION_TITLE_STRING{57344, "Tovrik"};

// One row's button cell: entry id, button caption.
inline constexpr const char* BUTTON_CELL_FORMAT =
    "<td><input type=button name='cmd:%d' value='%s'></td></tr>";

// The row's format for the distance unit of `units`.
constexpr const StringResource& ReminderRowString(UnitSystem units) {
  return units == UnitSystem::Miles ? REMINDER_ROW_FEET_STRING : REMINDER_ROW_STRING;
}

}  // namespace tovrik
