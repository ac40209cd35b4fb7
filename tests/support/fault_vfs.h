#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tovrik::testing_support {

// A SQLite file system of the tests' own, installed as the default so that the
// real store runs on it. It passes every call to the system's file system and,
// on demand, makes the storage fail as a disk would:
// - an operation of one kind (write, sync or read of a database or its log)
//   fails with a given SQLite error, from the n-th one on, for a number of them
//   (disk full, I/O error);
// - a power cut at the n-th write or sync: from then on nothing is written or
//   synced any more, and RestoreAfterPowerCut() puts every file back as it was
//   at its last sync (what a disk holds after power returns), dropping the
//   shared-memory index as a reboot would;
// - a hook called before each write or sync (a test program kills itself there).
// Only files named by the store (the database and its write-ahead log) are
// counted and tracked. Syncs are not passed to the disk: what a sync makes
// durable is modelled here, and tests need not wait for the disk. One instance
// serves the whole process.
class FaultVfs {
 public:
  enum class Operation { Write, Sync, Read };

  // Registers the file system as the default once and returns it.
  static FaultVfs& Install();

  // Makes `count` operations of this kind fail with `code`, starting with the
  // one after `skip` more have succeeded. A count below 0 fails them until
  // Clear().
  void Fail(Operation operation, int skip, int count, int code);
  // Ends every fault that Fail armed.
  void Clear();

  // Starts a new stretch of power: every file's content now counts as synced.
  void PowerOn();
  // Cuts power when `writesOrSyncs` more writes or syncs have been done; 0 cuts
  // at once.
  void CutPowerAfter(int writesOrSyncs);
  bool PowerIsCut() const { return cut_; }
  // Puts the files back as they were at their last sync and turns power on.
  void RestoreAfterPowerCut();

  // Called before every write or sync of a tracked file, with the number of
  // such operations done so far.
  void OnWriteOrSync(std::function<void(long done)> hook) { hook_ = std::move(hook); }

  // The SQLite result for an operation about to run on a tracked file:
  // SQLITE_OK to let it run.
  int Admit(Operation operation);
  void NoteOpened(const std::string& path);
  void NoteWritten(const std::string& path, std::int64_t offset, const void* bytes, int size);
  void NoteTruncated(const std::string& path, std::int64_t size);
  void NoteSynced(const std::string& path);
  void NoteDeleted(const std::string& path);

 private:
  struct Fault {
    int skip = 0;
    int count = 0;
    int code = SQLITE_OK;
  };

  FaultVfs() = default;

  // A write (or, without bytes, a truncation) not yet synced.
  struct Pending {
    std::int64_t offset;
    std::optional<std::string> bytes;
  };

  std::map<Operation, Fault> faults_;
  // Each tracked file's content at its last sync (nothing for a file that did
  // not exist then), and what was done to it since.
  std::map<std::string, std::optional<std::string>> synced_;
  std::map<std::string, std::vector<Pending>> pending_;
  bool cut_ = false;
  long untilCut_ = -1;
  long writesOrSyncs_ = 0;
  std::function<void(long)> hook_;
};

}  // namespace tovrik::testing_support
