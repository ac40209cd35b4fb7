/*
 * Reads a process's threads and resident size through the test support helpers, and subtracts two
 * such samples to get context switches.
 */
#include "bench/app/process_sample.h"

namespace tovrik::bench {

ProcessSample SampleProcess(pid_t pid) {
  return {testing_support::ThreadsOf(pid), testing_support::ResidentKb(pid)};
}

std::map<std::string, long> SwitchesBetween(const ProcessSample& before, const ProcessSample& after) {
  std::map<std::string, long> switches;
  for (const auto& [tid, thread] : after.threads) {
    // Threads are matched by tid; one that ended before `after` was taken gets no entry.
    const auto earlier = before.threads.find(tid);
    const long start = earlier == before.threads.end() ? 0 : earlier->second.switches;
    switches[thread.name + "/" + std::to_string(tid)] = thread.switches - start;
  }
  return switches;
}

}  // namespace tovrik::bench
