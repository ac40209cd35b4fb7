/*
 * Checks that CountText picks the Russian noun form that goes with a count and puts the number in
 * place of %1, with one table of counts and expected texts feeding a single test.
 */
#include "ui/count_text.h"

#include <gtest/gtest.h>

namespace tovrik {
namespace {

// The order matters: 21 takes the first form, 22 the second and 25 the third.
constexpr CountForms TASKS{"%1 задачу", "%1 задачи", "%1 задач"};

struct CountCase {
  long long count;
  const char* text;
};

class CountTextTest : public testing::TestWithParam<CountCase> {};

// The last digit alone does not decide: 1 takes the first form but 11 and 111 take the third, and
// 112 follows 12, not 2. 1004 ends in 04 and takes the second.
INSTANTIATE_TEST_SUITE_P(Counts, CountTextTest,
                         testing::Values(CountCase{0, "0 задач"}, CountCase{1, "1 задачу"},
                                         CountCase{2, "2 задачи"}, CountCase{4, "4 задачи"},
                                         CountCase{5, "5 задач"}, CountCase{10, "10 задач"},
                                         CountCase{11, "11 задач"}, CountCase{12, "12 задач"},
                                         CountCase{14, "14 задач"}, CountCase{20, "20 задач"},
                                         CountCase{21, "21 задачу"}, CountCase{22, "22 задачи"},
                                         CountCase{25, "25 задач"}, CountCase{101, "101 задачу"},
                                         CountCase{111, "111 задач"}, CountCase{112, "112 задач"},
                                         CountCase{1004, "1004 задачи"}),
                         [](const auto& info) { return std::to_string(info.param.count); });

TEST_P(CountTextTest, TheFormFollowsTheLastDigits) {
  EXPECT_EQ(CountText(TASKS, GetParam().count).toStdString(), GetParam().text);
}

}  // namespace
}  // namespace tovrik
