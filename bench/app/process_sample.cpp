#include "bench/app/process_sample.h"

#include <filesystem>
#include <fstream>

namespace tovrik::bench {
namespace {

// The number after `field:` in a /proc status file, 0 when it is missing.
long StatusField(const std::filesystem::path& status, const std::string& field) {
  std::ifstream in(status);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return 0;
}

}  // namespace

ProcessSample SampleProcess(pid_t pid) {
  ProcessSample sample;
  const std::filesystem::path process = "/proc/" + std::to_string(pid);
  sample.residentKb = StatusField(process / "status", "VmRSS");
  for (const auto& task : std::filesystem::directory_iterator(process / "task")) {
    ProcessSample::Thread thread;
    std::getline(std::ifstream(task.path() / "comm"), thread.name);
    const auto status = task.path() / "status";
    thread.switches = StatusField(status, "voluntary_ctxt_switches") +
                      StatusField(status, "nonvoluntary_ctxt_switches");
    sample.threads[std::stoi(task.path().filename())] = thread;
  }
  return sample;
}

std::map<std::string, long> SwitchesBetween(const ProcessSample& before, const ProcessSample& after) {
  std::map<std::string, long> switches;
  for (const auto& [tid, thread] : after.threads) {
    const auto earlier = before.threads.find(tid);
    const long start = earlier == before.threads.end() ? 0 : earlier->second.switches;
    switches[thread.name + "/" + std::to_string(tid)] = thread.switches - start;
  }
  return switches;
}

}  // namespace tovrik::bench
