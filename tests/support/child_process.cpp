/*
 * Starts a program with its output on a pipe, hands that output out line by line within a time
 * limit, and ends the program with a signal. What ReadLine has read past a newline waits in
 * pending_ for the next call.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

extern char** environ;

namespace tovrik::testing_support {

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
  int pipeEnds[2];
  // O_CLOEXEC closes both ends in the started program; the copy that dup2 makes on standard output
  // does not carry the flag and stays open.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const int error = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the write end still open here, the pipe would not report its end when the program exits.
  close(pipeEnds[1]);
  output_ = pipeEnds[0];
  if (error != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + strerror(error));
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) Stop(SIGKILL);
  close(output_);
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const std::size_t newline = pending_.find('\n');
    if (newline != std::string::npos) {
      std::string line = pending_.substr(0, newline);
      pending_.erase(0, newline + 1);
      return line;
    }
    // Counted anew on each pass, so output arriving in pieces cannot stretch the timeout.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{output_, POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) != 1) return {};
    char buffer[512];
    const ssize_t count = read(output_, buffer, sizeof buffer);
    // At the end of the output, a last piece without a newline stays in pending_ and is not
    // returned.
    if (count <= 0) return {};
    pending_.append(buffer, static_cast<std::size_t>(count));
  }
}

int ChildProcess::Stop(int signal) {
  kill(pid_, signal);
  int status = 0;
  waitpid(pid_, &status, 0);
  // Keeps the destructor from signalling a process already reaped.
  pid_ = -1;
  return status;
}

}  // namespace tovrik::testing_support
