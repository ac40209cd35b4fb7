/*
 * Puts a layer between SQLite and its default file system that can make chosen operations fail and
 * can act out a power cut. Reads, writes, truncations and syncs of the tracked files ask Admit
 * first; changes that succeed are queued per path, and a sync folds the queue into the content
 * held as durable. RestoreAfterPowerCut then puts that durable content back on the disk, so
 * unsynced changes are lost. All open files share the one FaultVfs that Install creates, and
 * Install has to run before the connections it should affect are opened.
 */
#include "tests/support/fault_vfs.h"

#include <cstring>
#include <filesystem>

#include "tests/support/scratch_folder.h"

namespace tovrik::testing_support {

namespace {

// Set once by Install before the layer is registered; the pass-through functions below rely on it.
sqlite3_vfs* real = nullptr;

// Our file: the real one lives in the bytes after it.
struct File {
  // Must stay the first member: SQLite hands out a pointer to it, and AsFile casts that pointer
  // back to the whole File.
  sqlite3_file base;
  sqlite3_file* real;
  bool tracked;
  // Owned through a raw pointer because SQLite supplies plain memory for the file and runs no
  // constructor or destructor on it. Open allocates the string; Close deletes it.
  std::string* name;
};

File* AsFile(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
FaultVfs& Vfs() { return FaultVfs::Install(); }

// A missing file gives nullopt and an empty one an empty string; the restore needs the difference
// to know whether to remove the file or write it.
std::optional<std::string> ContentOf(const std::string& path) {
  if (!std::filesystem::exists(path)) return std::nullopt;
  return ReadWholeFile(path);
}

int Close(sqlite3_file* file) {
  File* ours = AsFile(file);
  // The real file may have no methods, and then there is nothing to close.
  int result = ours->real->pMethods != nullptr ? ours->real->pMethods->xClose(ours->real) : SQLITE_OK;
  delete ours->name;
  return result;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  File* ours = AsFile(file);
  if (ours->tracked) {
    if (int refused = Vfs().Admit(FaultVfs::Operation::Read); refused != SQLITE_OK) return refused;
  }
  return ours->real->pMethods->xRead(ours->real, buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  File* ours = AsFile(file);
  if (ours->tracked) {
    if (int refused = Vfs().Admit(FaultVfs::Operation::Write); refused != SQLITE_OK) return refused;
  }
  int result = ours->real->pMethods->xWrite(ours->real, buffer, amount, offset);
  // Noted only after the real write has succeeded, so a refused or failed write does not enter the
  // model of what a sync makes durable.
  if (ours->tracked && result == SQLITE_OK) Vfs().NoteWritten(*ours->name, offset, buffer, amount);
  return result;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  File* ours = AsFile(file);
  if (ours->tracked) {
    // A truncation counts as a write, both for faults and for the countdown to a power cut.
    if (int refused = Vfs().Admit(FaultVfs::Operation::Write); refused != SQLITE_OK) return refused;
  }
  int result = ours->real->pMethods->xTruncate(ours->real, size);
  if (ours->tracked && result == SQLITE_OK) Vfs().NoteTruncated(*ours->name, size);
  return result;
}

// Durability is modelled here, so a sync need not wait for the disk.
int Sync(sqlite3_file* file, int) {
  File* ours = AsFile(file);
  if (!ours->tracked) return SQLITE_OK;
  if (int refused = Vfs().Admit(FaultVfs::Operation::Sync); refused != SQLITE_OK) return refused;
  Vfs().NoteSynced(*ours->name);
  return SQLITE_OK;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  return AsFile(file)->real->pMethods->xFileSize(AsFile(file)->real, size);
}
int Lock(sqlite3_file* file, int level) { return AsFile(file)->real->pMethods->xLock(AsFile(file)->real, level); }
int Unlock(sqlite3_file* file, int level) {
  return AsFile(file)->real->pMethods->xUnlock(AsFile(file)->real, level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
  return AsFile(file)->real->pMethods->xCheckReservedLock(AsFile(file)->real, out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
  return AsFile(file)->real->pMethods->xFileControl(AsFile(file)->real, op, arg);
}
int SectorSize(sqlite3_file* file) { return AsFile(file)->real->pMethods->xSectorSize(AsFile(file)->real); }
int DeviceCharacteristics(sqlite3_file* file) {
  return AsFile(file)->real->pMethods->xDeviceCharacteristics(AsFile(file)->real);
}
int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
  return AsFile(file)->real->pMethods->xShmMap(AsFile(file)->real, page, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return AsFile(file)->real->pMethods->xShmLock(AsFile(file)->real, offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) { AsFile(file)->real->pMethods->xShmBarrier(AsFile(file)->real); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
  return AsFile(file)->real->pMethods->xShmUnmap(AsFile(file)->real, deleteFlag);
}
// Pages are read through Read only, so that read faults reach every read.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  // A null pointer with SQLITE_OK tells SQLite that no mapping is available, and it falls back to
  // xRead.
  return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Version 3 tells SQLite that the table goes on past the shared-memory methods to Fetch and
// Unfetch.
const sqlite3_io_methods METHODS = {
    3,         Close,     Read,     Write,  Truncate, Sync,     FileSize,  Lock, Unlock, CheckReservedLock,
    FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch,
};

// Other files, such as temporary ones, pass through without faults and are not restored after a
// cut.
constexpr int TRACKED_FILES = SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL;

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  File* ours = AsFile(file);
  // SQLite allocates szOsFile bytes, which Install sets to sizeof(File) plus the size of the real
  // file, so the real one fits right behind ours.
  ours->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(File));
  ours->tracked = name != nullptr && (flags & TRACKED_FILES) != 0;
  ours->name = new std::string(name != nullptr ? name : "");
  // Has to come before the real open, which may create the file: a new file is then noted as
  // missing, and a cut before its first sync removes it again.
  if (ours->tracked) Vfs().NoteOpened(*ours->name);
  int result = real->xOpen(real, name, ours->real, flags, outFlags);
  file->pMethods = ours->real->pMethods != nullptr ? &METHODS : nullptr;
  // SQLite does not call xClose on a file without methods, so the name has to be freed here.
  if (file->pMethods == nullptr) {
    delete ours->name;
    ours->name = nullptr;
  }
  return result;
}

// A deletion does not pass through Admit: it is neither counted nor failed by Fail, only refused
// once the power is cut. It is taken as durable at once, without waiting for a sync.
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  if (Vfs().PowerIsCut()) return SQLITE_IOERR_DELETE;
  int result = real->xDelete(real, name, syncDir);
  if (result == SQLITE_OK) Vfs().NoteDeleted(name);
  return result;
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return real->xAccess(real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return real->xFullPathname(real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return real->xDlOpen(real, name); }
void DlError(sqlite3_vfs*, int size, char* out) { real->xDlError(real, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return real->xDlSym(real, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { real->xDlClose(real, handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return real->xRandomness(real, size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return real->xSleep(real, microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return real->xCurrentTime(real, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return real->xGetLastError(real, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return real->xCurrentTimeInt64(real, out); }

}  // namespace

FaultVfs& FaultVfs::Install() {
  static FaultVfs* vfs = [] {
    // Looked up before the registration below, after which the default would be this layer itself
    // and each call would end in itself.
    real = sqlite3_vfs_find(nullptr);
    static sqlite3_vfs ours{};
    ours.iVersion = 2;
    ours.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    ours.mxPathname = real->mxPathname;
    ours.zName = "tovrik-faults";
    ours.xOpen = Open;
    ours.xDelete = Delete;
    ours.xAccess = Access;
    ours.xFullPathname = FullPathname;
    ours.xDlOpen = DlOpen;
    ours.xDlError = DlError;
    ours.xDlSym = DlSym;
    ours.xDlClose = DlClose;
    ours.xRandomness = Randomness;
    ours.xSleep = Sleep;
    ours.xCurrentTime = CurrentTime;
    ours.xGetLastError = GetLastError;
    ours.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes this the default, so connections that name no VFS go through it. SQLite keeps
    // the pointer, which is why `ours` is static.
    sqlite3_vfs_register(&ours, 1);
    return new FaultVfs();
  }();
  return *vfs;
}

// Lets `skip` operations pass and then fails `count` of them with `code`: skip 2 and count 1 fail
// the third only. A negative count is never used up, so the failure lasts until Clear. A second
// call for the same operation replaces the first.
void FaultVfs::Fail(Operation operation, int skip, int count, int code) {
  faults_[operation] = {skip, count, code};
}

void FaultVfs::Clear() { faults_.clear(); }

// Decides on one operation before it reaches the real file. The power cut comes first and does not
// touch reads. With untilCut_ at 2, two writes or syncs are admitted, and the third finds 0 and
// sets cut_, which refuses all later ones until PowerOn. A value of -1 means that no cut is
// planned.
int FaultVfs::Admit(Operation operation) {
  if (operation != Operation::Read) {
    if (untilCut_ == 0) cut_ = true;
    if (cut_) return operation == Operation::Sync ? SQLITE_IOERR_FSYNC : SQLITE_IOERR_WRITE;
    if (untilCut_ > 0) --untilCut_;
    // The hook gets the number of the operation, from 0, before it is carried out, and is called
    // even if a fault below then refuses it.
    if (hook_) hook_(writesOrSyncs_);
    ++writesOrSyncs_;
  }
  auto fault = faults_.find(operation);
  if (fault == faults_.end() || fault->second.count == 0) return SQLITE_OK;
  if (fault->second.skip > 0) {
    --fault->second.skip;
    return SQLITE_OK;
  }
  if (fault->second.count > 0) --fault->second.count;
  return fault->second.code;
}

void FaultVfs::NoteOpened(const std::string& path) {
  // Only the first open counts. Later ones must not take the file's present content, which may
  // hold unsynced changes, for durable.
  if (!synced_.contains(path)) synced_[path] = ContentOf(path);
}

void FaultVfs::NoteWritten(const std::string& path, std::int64_t offset, const void* bytes, int size) {
  // The bytes are copied because the buffer belongs to SQLite and may be used again after the
  // call.
  pending_[path].push_back({offset, std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size))});
}

void FaultVfs::NoteTruncated(const std::string& path, std::int64_t size) {
  // An entry without bytes stands for a truncation, and its offset is the new size.
  pending_[path].push_back({size, std::nullopt});
}

// What was written since the last sync is now on the disk.
void FaultVfs::NoteSynced(const std::string& path) {
  // The changes are replayed in the order they were made, and gaps are filled with zero bytes.
  // From "abcd", a truncation to 2 and then "x" written at 3 give "ab", a zero byte and "x".
  std::string content = synced_[path].value_or(std::string());
  for (const Pending& change : pending_[path]) {
    auto offset = static_cast<std::size_t>(change.offset);
    if (!change.bytes) {
      content.resize(offset);
      continue;
    }
    if (content.size() < offset + change.bytes->size()) content.resize(offset + change.bytes->size());
    content.replace(offset, change.bytes->size(), *change.bytes);
  }
  synced_[path] = std::move(content);
  pending_.erase(path);
}

void FaultVfs::NoteDeleted(const std::string& path) {
  // The path stays in the map with no content, so that a restore removes the file instead of
  // leaving it alone.
  if (synced_.contains(path)) synced_[path] = std::nullopt;
  pending_.erase(path);
}

// Forgets the model, so the next open takes what is on the disk as durable. No tracked file should
// be open across this call: its next sync would start from an empty string. Faults set by Fail
// stay in force.
void FaultVfs::PowerOn() {
  synced_.clear();
  pending_.clear();
  cut_ = false;
  untilCut_ = -1;
}

void FaultVfs::CutPowerAfter(int writesOrSyncs) {
  untilCut_ = writesOrSyncs;
  // With 0 the cut holds at once; otherwise it sets in only when the first write or sync beyond
  // the number arrives.
  cut_ = writesOrSyncs == 0;
}

void FaultVfs::RestoreAfterPowerCut() {
  for (const auto& [path, content] : synced_) {
    // Removed first in either case; a path without durable content then stays absent.
    std::filesystem::remove(path);
    if (content) WriteWholeFile(path, *content);
    // The shared memory belongs to the database path, so a log has none of its own to remove.
    if (path.ends_with("-wal")) continue;
    std::filesystem::remove(path + "-shm");  // shared memory does not outlive a reboot
  }
  PowerOn();
}

}  // namespace tovrik::testing_support
