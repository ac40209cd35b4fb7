/*
 * Takes both the row format and the shown distance from the current display units, so the two
 * agree unless the units change in between.
 */
#include "reminder/reminder_text.h"

#include "domain/display_units.h"
#include "domain/unit_conversion.h"
#include "reminder/reminder_strings.h"
#include "reminder/text_translation.h"

namespace tovrik {

std::string ReminderRowFormat() {
  return TranslatedText(ReminderRowString(DisplayUnits()).text);
}

int ShownDistance(int metres) { return RangeToShown(metres, DisplayUnits()); }

std::string DoneButtonText() { return TranslatedText(DONE_BUTTON_STRING.text); }

}  // namespace tovrik
