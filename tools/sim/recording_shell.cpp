#include "tools/sim/recording_shell.h"

#include <string_view>
#include <utility>

namespace tovrik::sim {
namespace {

// Rows read "<b>place</b> в N метрах - task" inside "<tr><td>...</td>".
ShownReminders ParseRows(std::string_view html) {
  ShownReminders rows;
  constexpr std::string_view ROW = "<tr><td><b>", NAME_END = "</b>", TASK = " - ", CELL_END = "</td>";
  for (std::size_t at = html.find(ROW); at != std::string_view::npos; at = html.find(ROW, at)) {
    at += ROW.size();
    const std::size_t nameEnd = html.find(NAME_END, at);
    const std::size_t task = html.find(TASK, nameEnd);
    const std::size_t cellEnd = html.find(CELL_END, task);
    if (cellEnd == std::string_view::npos) break;
    const std::size_t taskStart = task + TASK.size();
    rows.insert(std::string(html.substr(at, nameEnd - at)) + "\n" +
                std::string(html.substr(taskStart, cellEnd - taskStart)));
  }
  return rows;
}

}  // namespace

bool RecordingShell::Show(const Bubble& bubble) {
  exists_ = true;
  Display(ParseRows(bubble.html));
  return true;
}

bool RecordingShell::Update(const std::string&, int, const std::string& html, std::uint32_t) {
  if (!exists_) return false;
  Display(ParseRows(html));
  return true;
}

void RecordingShell::Remove(const std::string&, int) {
  exists_ = false;
  Display({});
}

void RecordingShell::Display(ShownReminders rows) {
  if (rows == shown_) return;
  ++changes_;
  watcher_.Changed(shown_, rows, now_);
  shown_ = std::move(rows);
}

}  // namespace tovrik::sim
