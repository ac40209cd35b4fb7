#pragma once

#include <string>

struct sqlite3;

namespace tovrik {

// A volume file of property databases, on SQLite (the layout is described in
// store/gpsstore_format.md). Every write to it is one durable transaction.
class PropertyVolume {
 public:
  // Layout of the file that this build reads and writes.
  static constexpr int FORMAT_VERSION = 1;
  static constexpr int APPLICATION_ID = 0x546F7672;

  PropertyVolume() = default;
  ~PropertyVolume();
  PropertyVolume(const PropertyVolume&) = delete;
  PropertyVolume& operator=(const PropertyVolume&) = delete;

  // Opens the volume file at `path`, creating it when it does not exist (an empty
  // file counts as not existing). A file that is not a volume of this layout, is
  // of a newer layout or cannot be written is left exactly as it is: the result
  // is false and Problem() says why. A volume and its databases serve one thread
  // at a time (their owner serialises its changes), so the connection takes no
  // locks of its own.
  bool Mount(const std::string& path);
  void Unmount();
  bool IsMounted() const { return db_ != nullptr; }
  const std::string& Path() const { return path_; }
  // Why the last Mount failed; empty after a successful one.
  const std::string& Problem() const { return problem_; }

  // The open connection, for the volume's databases.
  sqlite3* Connection() const { return db_; }

 private:
  bool Fail(const std::string& why);
  bool CheckIdentity();
  bool Configure();

  sqlite3* db_ = nullptr;
  std::string path_;
  std::string problem_;
};

}  // namespace tovrik
