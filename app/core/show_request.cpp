/*
 * Sends the show request over a connection and turns the outcome into a flag and a reason. The
 * path overload connects first, then hands over to the connection overload.
 */
#include "app/core/show_request.h"

#include <cerrno>
#include <cstring>
#include <thread>

#include "app/core/instance_reach.h"
#include "app/core/instance_socket.h"

namespace tovrik {

ShowRequestResult AskToShow(ChannelConnection& connection) {
  ShowRequestResult result;
  const std::optional<std::string> answer = connection.Exchange(SHOW_REQUEST, result.problem);
  if (!answer) return result;
  // The constant ends in a newline, so one is added to the answer: "shown" matches.
  if (*answer + "\n" != SHOWN_ANSWER) {
    result.problem = TranslatedText(SILENT_INSTANCE_TEXT);
    return result;
  }
  result.shown = true;
  return result;
}

ShowRequestResult AskToShow(const std::string& socketPath, std::chrono::milliseconds timeout) {
  std::string problem;
  std::optional<ChannelConnection> connection = ConnectWhileStarting(socketPath, timeout, problem);
  if (!connection) return {false, problem};
  return AskToShow(*connection);
}

}  // namespace tovrik
