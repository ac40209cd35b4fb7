#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace tovrik::testing_support {

// What /proc shows of a process's threads: how often each was switched in and
// out (voluntary and not; every wake-up counts), its name, and the process's
// resident size.
struct ThreadActivity {
  std::string name;
  long switches = 0;
};

// The number after `field:` in a /proc status file; 0 when it is not there.
inline long ProcStatusField(const std::filesystem::path& status, const std::string& field) {
  std::ifstream in(status);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return 0;
}

inline std::map<pid_t, ThreadActivity> ThreadsOf(pid_t pid = getpid()) {
  std::map<pid_t, ThreadActivity> threads;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    ThreadActivity thread;
    std::getline(std::ifstream(task.path() / "comm"), thread.name);
    const auto status = task.path() / "status";
    thread.switches = ProcStatusField(status, "voluntary_ctxt_switches") +
                      ProcStatusField(status, "nonvoluntary_ctxt_switches");
    threads[std::stoi(task.path().filename())] = thread;
  }
  return threads;
}

inline long ResidentKb(pid_t pid) {
  return ProcStatusField("/proc/" + std::to_string(pid) + "/status", "VmRSS");
}

}  // namespace tovrik::testing_support
