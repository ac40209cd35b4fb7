// Makes write-through changes to the tasks of a store file without end, and
// announces each on standard output before the call ("will insert 4 t17") and
// after it returned ("done"), for a test that kills it at any moment.
#include <iostream>
#include <random>
#include <string>

#include "store/store.h"

namespace {

using tovrik::Store;
using tovrik::Task;

bool Change(Store& store, std::mt19937& random, int n) {
  auto& tasks = store.Tasks();
  unsigned choice = tasks.Size() < 3 ? 0 : random() % 3;
  if (choice == 0) {
    Task task;
    task.text = "t" + std::to_string(n);
    task.key = tasks.Size() == 0 ? 1 : tasks.At(tasks.Size() - 1).key + 1;
    std::cout << "will insert " << task.key << ' ' << task.text << std::endl;
    return tasks.Insert(task);
  }
  std::size_t position = random() % tasks.Size();
  Task& task = tasks.At(position);
  if (choice == 1) {
    task.text = "u" + std::to_string(n);
    std::cout << "will update " << task.key << ' ' << task.text << std::endl;
    return tasks.Update(task);
  }
  std::cout << "will remove " << task.key << " -" << std::endl;
  return tasks.Remove(position);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: store_crash_writer FILE SEED\n";
    return 2;
  }
  Store store(argv[1]);
  std::mt19937 random(static_cast<std::mt19937::result_type>(std::stoul(argv[2])));
  for (int n = 0; store.IsOpen(); ++n) {
    if (!Change(store, random, n)) break;
    std::cout << "done" << std::endl;
  }
  std::cout << "failed " << store.Problem() << std::endl;
  return 1;
}
