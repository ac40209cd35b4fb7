#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace tovrik {

// One running Tovrik per user: the first start holds a lock and listens on an
// owner-only local socket in $XDG_RUNTIME_DIR; a later start asks it to show
// its window and ends, so that two processes never write one store file or
// read one receiver.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // `name` tells instances apart (the demo runs beside the real one).
  explicit SingleInstance(const QString& name);

  // True when this process is the first: it then calls `onShowRequest`
  // whenever a later start asks. False after it told the running instance.
  bool Claim(std::function<void()> onShowRequest);

 private:
  bool AskRunningInstance();

  QString socketPath_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer server_;
};

}  // namespace tovrik
