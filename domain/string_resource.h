#pragma once

namespace tovrik {

// An entry of the string table: its number and its text (UTF-8). Texts that
// take values name them %1, %2... as QString::arg does.
struct StringResource {
  int id;
  const char* text;
};

}  // namespace tovrik
