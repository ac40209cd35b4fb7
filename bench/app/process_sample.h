#pragma once

#include <sys/types.h>

#include <map>
#include <string>

#include "tests/support/thread_activity.h"

namespace tovrik::bench {

// A process's threads at one moment, and its resident size.
struct ProcessSample {
  std::map<pid_t, testing_support::ThreadActivity> threads;
  long residentKb = 0;
};

ProcessSample SampleProcess(pid_t pid);

// Context switches per thread between two samples, keyed by "name/tid"; a
// thread that began in between counts from zero.
std::map<std::string, long> SwitchesBetween(const ProcessSample& before, const ProcessSample& after);

}  // namespace tovrik::bench
