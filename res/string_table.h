#pragma once

#include <string_view>

namespace tovrik {

// The text of string `id` (UTF-8); empty for a number the table does not hold.
std::string_view LoadString(int id);

}  // namespace tovrik
