#pragma once

#include <string>
#include <string_view>

namespace tovrik {

// The text with &, <, >, " and ' replaced by character references, so that user
// text placed in markup shows as typed and cannot add elements or attributes.
std::string EscapeHtml(std::string_view text);

}  // namespace tovrik
