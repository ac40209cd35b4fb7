#pragma once

#include <QString>
#include <string_view>

#include "res/translated.h"

namespace tovrik {

// The source text of string `id` (UTF-8); empty for a number the table does not hold.
std::string_view LoadString(int id);

// String `id` in the user's language; empty for a number the table does not hold.
QString Text(int id);

}  // namespace tovrik
