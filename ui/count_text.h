#pragma once

#include <QString>

namespace tovrik {

// The three forms a Russian sentence takes with a count, each with %1 for it:
// after 1, 21, 31... (`one`: "%1 задачу"), after 2-4, 22-24... (`few`:
// "%1 задачи") and after 0, 5-20, 25-30... (`many`: "%1 задач"); 11 to 14
// take `many` as the teens do.
struct CountForms {
  const char* one;
  const char* few;
  const char* many;
};

// The form of `forms` that goes with `count`, in the user's language, with the count filled in.
QString CountText(const CountForms& forms, long long count);

}  // namespace tovrik
