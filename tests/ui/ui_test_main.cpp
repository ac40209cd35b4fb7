// The widgets need one QApplication for the whole run, and a run must never
// open windows on the developer's screen: the offscreen platform draws into
// memory, with the same window, focus and activation logic. The tests assert
// Russian texts unless they choose another language themselves.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>

#include "tests/ui/ui_test_support.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  tovrik::InstallLanguage(tovrik::testing_support::SUITE_LANGUAGE);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
