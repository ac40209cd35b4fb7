#pragma once

#include <string>

namespace tovrik {

// The texts of a reminder in the user's language (text_translation.h) and
// units (domain/display_units.h), read anew each time.

// The row's printf format: place name (%s), distance (%d), task text (%s).
std::string ReminderRowFormat();
// A distance in whole metres in the unit the formats speak of.
int ShownDistance(int metres);
// The caption of the button that marks a task done.
std::string DoneButtonText();

}  // namespace tovrik
