#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tovrik {

// The XDG Autostart entry that starts Tovrik in the background when the user
// logs in: $XDG_CONFIG_HOME/autostart/org.quorl.Tovrik.desktop. Tovrik writes
// it whole and knows it by its text: a file whose text differs was edited by
// hand, and is the user's.
class AutostartEntry {
 public:
  enum class State {
    Missing,
    Ours,          // exactly what Write puts there
    EditedByHand,  // anything else, an unreadable file too
  };

  // `command`: the program and its arguments that the entry runs.
  AutostartEntry(QString path, QStringList command);
  // The entry of this user and this program (see AutostartCommand).
  AutostartEntry();

  const QString& Path() const { return path_; }
  // What Write puts in the file.
  QByteArray Text() const;
  State Check() const;
  // Replaces the file at once, so a crash leaves the old file or the new one.
  bool Write();
  bool Remove();
  // Why the last Write or Remove failed.
  const QString& Problem() const { return problem_; }

 private:
  QString path_;
  QStringList command_;
  QString problem_;
};

// What the entry runs: "tovrik --background", the installed program found on
// the PATH of the session, so that an update or a move of the prefix keeps
// the entry right. A program running from its build tree is not installed:
// its entry names that program by its full path.
QStringList AutostartCommand();

// `arguments` as the Exec key of a desktop entry holds them: quoted where the
// Desktop Entry rules reserve a character, '%' doubled, and written with the
// escapes of a string value.
QString ExecValue(const QStringList& arguments);

}  // namespace tovrik
