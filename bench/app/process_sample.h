#pragma once

#include <sys/types.h>

#include <map>
#include <string>

namespace tovrik::bench {

// A process's threads as /proc shows them at one moment: each thread's name
// and its context switches (voluntary and not), and the resident size.
struct ProcessSample {
  struct Thread {
    std::string name;
    long switches = 0;
  };
  std::map<pid_t, Thread> threads;
  long residentKb = 0;
};

ProcessSample SampleProcess(pid_t pid);

// Context switches per thread between two samples, keyed by "name/tid"; a
// thread that began in between counts from zero.
std::map<std::string, long> SwitchesBetween(const ProcessSample& before, const ProcessSample& after);

}  // namespace tovrik::bench
