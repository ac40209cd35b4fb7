#include "tools/tool_language.h"

namespace tovrik {

// A build without the user interface holds no translations.
void UseSystemLanguage() {}

}  // namespace tovrik
