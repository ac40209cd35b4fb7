#include "tests/app/test_application.h"

#include <stdlib.h>

#include "res/language.h"

// Fontconfig keeps its configuration for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

namespace tovrik::testing_support {

QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "tovrik-test";
  static char* argv[] = {name, nullptr};
  static QApplication* application = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    auto* made = new QApplication(argc, argv);
    // The tests assert Russian texts unless they choose otherwise.
    InstallLanguage(Language::Russian);
    return made;
  }();
  return *application;
}

}  // namespace tovrik::testing_support
