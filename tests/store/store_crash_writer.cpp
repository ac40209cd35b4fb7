// Makes random write-through changes to the tasks and places of a store file
// without end, for a test that kills it at any moment. Before each change it
// prints "will" and what the change makes of each record it touches, after it
// "done" and what the records hold now, each field list after a tab ("ready"
// comes first, once the file is open):
//   will<TAB>t5<TAB>task 5 row ? text ...<TAB>p2<TAB>-
//   done<TAB>t5<TAB>task 5 row 17 text ...<TAB>p2<TAB>-
// With a third argument N it kills itself just before its N-th write or sync
// of the file, from inside the file system.
#include <signal.h>

#include <iostream>
#include <random>
#include <string>

#include "store/store.h"
#include "tests/support/fault_vfs.h"
#include "tests/store/random_changes.h"

namespace {

using tovrik::Store;
using tovrik::testing_support::Change;
using tovrik::testing_support::StoredState;

void Announce(const char* word, const Change& change, const StoredState* now) {
  std::cout << word;
  for (const auto& [id, after] : change.after) {
    std::cout << '\t' << id << '\t';
    if (now == nullptr) {
      std::cout << after.value_or("-");
    } else {
      auto held = now->find(id);
      std::cout << (held == now->end() ? "-" : held->second);
    }
  }
  std::cout << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: store_crash_writer FILE SEED [KILL_AT_WRITE]\n";
    return 2;
  }
  if (argc == 4) {
    long killAt = std::stol(argv[3]);
    auto& vfs = tovrik::testing_support::FaultVfs::Install();
    vfs.OnWriteOrSync([killAt](long done) {
      if (done == killAt) raise(SIGKILL);
    });
  }
  Store store(argv[1]);
  std::cout << "ready" << std::endl;
  std::mt19937 random(static_cast<std::mt19937::result_type>(std::stoul(argv[2])));
  for (int n = 0; store.IsOpen(); ++n) {
    Change change = tovrik::testing_support::PickChange(store, random, n);
    Announce("will", change, nullptr);
    if (!change.make()) break;
    StoredState now = tovrik::testing_support::StateOf(store);
    Announce("done", change, &now);
  }
  std::cout << "failed " << store.Problem() << std::endl;
  return 1;
}
