#pragma once

#include <string>
#include <string_view>

#include "platform/shell/notification_shell.h"

namespace tovrik {

// The text without control characters other than tab and newline: servers
// show them raw or choke on them, and a task text may hold any.
std::string DropControlCharacters(std::string_view text);

// A reminder's row as a notification body, in the row's own words. With
// `markup` (the server announces "body-markup") the place name is bold and the
// values are escaped, so nothing typed can become markup; without, it is text.
std::string ReminderBody(const ReminderRow& row, bool markup);

}  // namespace tovrik
