// The real store on storage that fails: writes, syncs and reads that fail on
// demand (disk full, I/O error), and power cuts that drop every unsynced write.
// TOVRIK_FAULT_CHANGES and TOVRIK_POWER_CUTS ask for longer runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <string>

#include "store/store.h"
#include "tests/support/fault_vfs.h"
#include "tests/support/scratch_folder.h"
#include "tests/store/random_changes.h"
#include "tests/store/stored_fields.h"

namespace tovrik {
namespace {

using testing_support::AcknowledgedState;
using testing_support::Change;
using testing_support::FaultVfs;
using testing_support::ReadWholeFile;
using testing_support::ScratchFolder;
using testing_support::StateOf;
using testing_support::StoredState;
using Operation = FaultVfs::Operation;

int EnvNumber(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atoi(value) : fallback;
}

class StorageFaultTest : public testing::Test {
 protected:
  void SetUp() override {
    vfs_.Clear();
    vfs_.PowerOn();
  }
  void TearDown() override {
    vfs_.Clear();
    vfs_.PowerOn();
  }

  // A store of a few places and tasks, written without faults.
  void MakeStore() {
    Store store(path_);
    ASSERT_TRUE(store.IsOpen()) << store.Problem();
    std::mt19937 random(7);
    for (int n = 0; n < 12; ++n) ASSERT_TRUE(testing_support::PickChange(store, random, n).make());
  }

  FaultVfs& vfs_ = FaultVfs::Install();
  ScratchFolder folder_;
  std::string path_ = folder_.File("gpsstore");
};

// A fault armed at random before a change: some operation of one kind, a few
// operations in, fails once, a few times, or until cleared.
void ArmRandomFault(FaultVfs& vfs, std::mt19937& random) {
  static const struct {
    Operation operation;
    int code;
  } FAULTS[] = {
      {Operation::Write, SQLITE_FULL},
      {Operation::Write, SQLITE_IOERR_WRITE},
      {Operation::Sync, SQLITE_IOERR_FSYNC},
      {Operation::Read, SQLITE_IOERR_READ},
      {Operation::Read, SQLITE_IOERR_SHORT_READ},
  };
  const auto& fault = FAULTS[random() % std::size(FAULTS)];
  int count = random() % 4 == 0 ? -1 : static_cast<int>(1 + random() % 3);
  vfs.Fail(fault.operation, static_cast<int>(random() % 4), count, fault.code);
}

// Every change that fails says so by its result and Problem(); once the faults
// are gone, the file holds every acknowledged change, and it differs from the
// tables in memory only in records of changes that failed.
TEST_F(StorageFaultTest, FailedChangesAreReportedAndTheFileDiffersByExactlyThose) {
  MakeStore();
  std::mt19937 random(static_cast<std::mt19937::result_type>(EnvNumber("TOVRIK_FAULT_SEED", 11)));
  int changes = EnvNumber("TOVRIK_FAULT_CHANGES", 200);
  auto store = std::make_unique<Store>(path_);
  AcknowledgedState acknowledged(StateOf(*store));
  std::set<std::string> failedIds;
  int failed = 0;
  for (int n = 0; n < changes; ++n) {
    Change change = testing_support::PickChange(*store, random, 100 + n);
    if (random() % 2 == 0) ArmRandomFault(vfs_, random);
    bool made = change.make();
    vfs_.Clear();
    SCOPED_TRACE("change " + std::to_string(n) + ": " + change.what);
    if (made) {
      acknowledged.Acknowledge(change, StateOf(*store));
      for (const auto& [id, after] : change.after) failedIds.erase(id);
    } else {
      ++failed;
      EXPECT_NE(store->Problem(), "");
      acknowledged.Unsure(change);
      for (const auto& [id, after] : change.after) failedIds.insert(id);
    }
    if (n % 50 != 49 && n != changes - 1) continue;
    StoredState memory = StateOf(*store);
    Store file(path_);
    ASSERT_TRUE(file.IsOpen()) << file.Problem();
    StoredState onFile = StateOf(file);
    ASSERT_EQ(acknowledged.Difference(onFile), "");
    for (const auto& [id, fields] : onFile) {
      bool same = memory.contains(id) && memory[id] == fields;
      EXPECT_TRUE(same || failedIds.contains(id)) << id << ": " << fields;
    }
    for (const auto& [id, fields] : memory) {
      EXPECT_TRUE(onFile.contains(id) || failedIds.contains(id)) << id << ": " << fields;
    }
  }
  EXPECT_GT(failed, changes / 10) << "the faults hardly ever struck";
  std::cout << changes << " changes, " << failed << " failed and reported" << std::endl;
}

// A fault while the file is being opened either does not strike or leaves the
// store closed with a reason and the file as it was; without it the file opens.
TEST_F(StorageFaultTest, AFaultWhileOpeningLeavesTheFileAsItWas) {
  MakeStore();
  std::string before = ReadWholeFile(path_);
  StoredState state = StateOf(Store(path_));
  for (Operation operation : {Operation::Read, Operation::Write, Operation::Sync}) {
    for (int skip = 0; skip < 40; ++skip) {
      SCOPED_TRACE("operation " + std::to_string(static_cast<int>(operation)) + ", skip " + std::to_string(skip));
      vfs_.Fail(operation, skip, 1, operation == Operation::Read ? SQLITE_IOERR_READ : SQLITE_IOERR_WRITE);
      {
        Store store(path_);
        if (!store.IsOpen()) {
          EXPECT_NE(store.Problem(), "");
          EXPECT_EQ(store.Tasks().Size(), 0u);
        } else {
          EXPECT_EQ(StateOf(store), state);
        }
      }
      vfs_.Clear();
      EXPECT_TRUE(ReadWholeFile(path_) == before) << "the file changed";
      Store again(path_);
      ASSERT_TRUE(again.IsOpen()) << again.Problem();
      ASSERT_EQ(StateOf(again), state);
    }
  }
}

// A change that the disk refuses (full, or failing) leaves the tables as the
// file holds them; once there is room again, the next changes go through. The
// failed delete of the last task left its key taken in the file while memory
// handed it out again.
TEST_F(StorageFaultTest, AFailedChangeLeavesMemoryAsTheFileHoldsIt) {
  const struct {
    const char* what;
    std::function<bool(Store& store)> change;
  } CHANGES[] = {
      {"delete the last task",
       [](Store& store) { return store.Tasks().Remove(store.Tasks().Size() - 1); }},
      {"delete the first task", [](Store& store) { return store.Tasks().Remove(0); }},
      {"update a task",
       [](Store& store) {
         Task changed = store.Tasks().At(1);
         changed.text = "переписано";
         changed.done = !changed.done;
         return store.Tasks().Update(store.Tasks().At(1), changed);
       }},
      {"insert a task",
       [](Store& store) {
         Task task;
         task.text = "новая";
         return store.Tasks().Insert(task);
       }},
      {"update a place",
       [](Store& store) {
         Location changed = store.Locations().At(0);
         changed.name = "переименовано";
         return store.Locations().Update(store.Locations().At(0), changed);
       }},
      {"delete a place and unbind it", [](Store& store) { return store.RemoveLocation(0); }},
  };
  for (int code : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
    for (const auto& c : CHANGES) {
      SCOPED_TRACE(std::string(c.what) + ", code " + std::to_string(code));
      ScratchFolder folder;
      path_ = folder.File("gpsstore");
      MakeStore();
      Store store(path_);
      std::size_t places = store.Locations().Size();
      ASSERT_GT(places, 0u);
      StoredState before = StateOf(store);
      vfs_.Fail(Operation::Write, 0, -1, code);
      EXPECT_FALSE(c.change(store));
      EXPECT_NE(store.Problem(), "");
      vfs_.Clear();
      EXPECT_EQ(StateOf(store), before) << "memory took the failed change";
      EXPECT_EQ(StateOf(Store(path_)), before) << "the file took the failed change";
      Task next;
      next.text = "после";
      EXPECT_TRUE(store.Tasks().Insert(next)) << store.Problem();
      EXPECT_TRUE(c.change(store)) << store.Problem();
      EXPECT_EQ(StateOf(Store(path_)), StateOf(store));
    }
  }
}

// Power fails at a random write or sync, in the middle of a change or between
// two; when it returns, the file opens and holds every change acknowledged
// before, and the one under way either whole or not at all.
TEST_F(StorageFaultTest, APowerCutLosesNoAcknowledgedChange) {
  MakeStore();
  std::mt19937 random(static_cast<std::mt19937::result_type>(EnvNumber("TOVRIK_POWER_SEED", 5)));
  int cuts = EnvNumber("TOVRIK_POWER_CUTS", 40);
  AcknowledgedState acknowledged(StateOf(Store(path_)));
  int n = 0;
  int madeBeforeCuts = 0;
  for (int round = 0; round < cuts; ++round) {
    SCOPED_TRACE("power cut " + std::to_string(round));
    vfs_.PowerOn();
    {
      Store store(path_);
      ASSERT_TRUE(store.IsOpen()) << store.Problem();
      vfs_.CutPowerAfter(static_cast<int>(random() % 40));
      for (;;) {
        Change change = testing_support::PickChange(store, random, ++n);
        if (change.make()) {
          acknowledged.Acknowledge(change, StateOf(store));
          ++madeBeforeCuts;
          continue;
        }
        ASSERT_TRUE(vfs_.PowerIsCut()) << store.Problem();
        EXPECT_NE(store.Problem(), "");
        acknowledged.Unsure(change);
        break;
      }
    }
    vfs_.RestoreAfterPowerCut();
    Store after(path_);
    ASSERT_TRUE(after.IsOpen()) << after.Problem();
    StoredState onFile = StateOf(after);
    ASSERT_EQ(acknowledged.Difference(onFile), "");
    acknowledged.Settle(onFile);
  }
  std::cout << cuts << " power cuts, " << madeBeforeCuts << " changes acknowledged before them, "
            << acknowledged.State().size() << " records at the end" << std::endl;
}

}  // namespace
}  // namespace tovrik
