#include "tests/support/fake_registry.h"

#include <gtest/gtest.h>

#include <string>

namespace tovrik {
namespace {

TEST(FakeRegistry, OpensOnlyExistingKeysAndCreateKeepsWhatIsThere) {
  FakeRegistry registry;
  EXPECT_EQ(registry.Open("A\\B"), nullptr);
  EXPECT_TRUE(registry.keys.empty());

  registry.Create("A\\B")->SetNumber("n", 1);
  ASSERT_NE(registry.Open("A\\B"), nullptr);
  registry.Create("A\\B")->SetString("", "title");
  registry.Open("A\\B")->SetNumber("n", 2);

  const FakeRegistry::Values expected{{"", std::string("title")}, {"n", 2u}};
  EXPECT_EQ(registry.keys["A\\B"], expected);
  EXPECT_EQ(registry.writes, (std::vector<std::string>{"n", "", "n"}));
}

TEST(FakeRegistry, FailuresOpenOrMakeNothing) {
  FakeRegistry registry;
  registry.keys["K"] = {};
  registry.failOpen = true;
  registry.failCreate = true;
  EXPECT_EQ(registry.Open("K"), nullptr);
  EXPECT_EQ(registry.Create("L"), nullptr);
  EXPECT_EQ(registry.keys.count("L"), 0u);
}

}  // namespace
}  // namespace tovrik
