#pragma once

#include <string>

struct sqlite3;

namespace tovrik {

// A volume file of property databases, on SQLite (the layout is described in
// store/gpsstore_format.md). Every write to it is one durable transaction.
//
// A volume opens in two steps, so that a file that turns out to be unusable is
// never written: Inspect opens it read-only and checks that it is a volume of
// this layout, its owner then reads and checks every row, and only then does
// OpenForWriting reopen it for changes.
class PropertyVolume {
 public:
  // Layout of the file that this build reads and writes.
  static constexpr int FORMAT_VERSION = 1;
  static constexpr int APPLICATION_ID = 0x546F7672;

  PropertyVolume() = default;
  ~PropertyVolume();
  PropertyVolume(const PropertyVolume&) = delete;
  PropertyVolume& operator=(const PropertyVolume&) = delete;

  // Opens the volume file at `path` read-only, first creating a new volume when
  // there is no file or an empty one. A path that names anything else (a
  // folder, a FIFO, a device, a link to nothing) or lies in a folder that is
  // missing or cannot be written is refused before anything is opened. A file that is not a volume of this layout
  // or is of a newer layout is left exactly as it is (no side file stays behind
  // either): the result is false and Problem() says why. A volume and its
  // databases serve one thread at a time (their owner serialises its changes),
  // so the connection takes no locks of its own.
  bool Inspect(const std::string& path);
  // Reopens the inspected file for writing; false when it cannot be written.
  // Databases opened before must be opened again.
  bool OpenForWriting();
  // Both steps at once, for a file whose rows need no checking first.
  bool Mount(const std::string& path) { return Inspect(path) && OpenForWriting(); }
  // Closes the file. After a failed check, removes the side files that the
  // read-only look created.
  void Unmount();
  bool IsMounted() const { return db_ != nullptr; }
  bool IsWritable() const { return db_ != nullptr && writable_; }
  const std::string& Path() const { return path_; }
  // Why the last Inspect or OpenForWriting failed; empty after a success.
  const std::string& Problem() const { return problem_; }
  // Marks the inspected file as unusable, for a fault its owner found in the
  // rows; it is closed and left as it was found.
  void Reject();

  // The open connection, for the volume's databases.
  sqlite3* Connection() const { return db_; }

 private:
  bool Fail(const std::string& why);
  bool CheckPath();
  bool Create();
  bool CheckHeader();
  bool CheckIdentity();
  bool CheckLayout();
  bool Configure();
  void RemoveOwnSideFiles();

  sqlite3* db_ = nullptr;
  bool writable_ = false;
  std::string path_;
  std::string problem_;
  // Side files of a write-ahead log that the read-only look may leave behind.
  bool hadLog_ = false;
  bool hadShared_ = false;
};

}  // namespace tovrik
