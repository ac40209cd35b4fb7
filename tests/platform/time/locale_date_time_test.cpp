#include "platform/time/locale_date_time.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "tests/support/compiled_locales.h"

// glibc's newlocale never frees the search path it builds from LOCPATH, which
// only the compiled locales of this test set. Without libc's debug symbols the
// frame reads argz_add_sep, with them __argz_add_sep; the pattern matches both.
extern "C" const char* __lsan_default_suppressions() { return "leak:argz_add_sep"; }

namespace tovrik {
namespace {

struct LocaleCase {
  const char* locale;
  const char* text;
};

// The user's locale decides the forms; the seconds and the separator before
// them go, also from a 12-hour time with its AM/PM after the seconds.
class FormatShortDateTimeTest : public testing::TestWithParam<LocaleCase> {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(testing_support::CompileLocales({"en_US", "de_DE", "ru_RU"}));
  }
  static void TearDownTestSuite() { unsetenv("LOCPATH"); }

  void SetUp() override {
    const char* previous = getenv("LC_ALL");
    if (previous != nullptr) previous_ = previous;
    setenv("LC_ALL", GetParam().locale, 1);
  }
  void TearDown() override {
    if (previous_.empty()) {
      unsetenv("LC_ALL");
    } else {
      setenv("LC_ALL", previous_.c_str(), 1);
    }
  }

 private:
  std::string previous_;
};

TEST_P(FormatShortDateTimeTest, ShortDateAndTimeOfDayWithoutSeconds) {
  EXPECT_EQ(FormatShortDateTime({2024, 3, 5, 14, 7, 9}), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, FormatShortDateTimeTest,
    testing::Values(LocaleCase{"C", "03/05/24 14:07"},
                    LocaleCase{"en_US.UTF-8", "03/05/2024 02:07 PM"},
                    LocaleCase{"de_DE.UTF-8", "05.03.2024 14:07"},
                    LocaleCase{"ru_RU.UTF-8", "05.03.2024 14:07"}),
    [](const auto& info) {
      std::string name = info.param.locale;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace tovrik
