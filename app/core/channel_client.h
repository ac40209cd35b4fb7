#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/channel_message.h"
#include "reminder/text_translation.h"

namespace tovrik {

// Why an exchange failed when the running instance gave no answer, a source
// text for TranslatedText.
inline constexpr const char* SILENT_INSTANCE_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "the running instance did not answer");

// A connection to the running instance's socket. Connecting, sending and each
// read give up after the timeout it was made with: a running instance that
// never accepts or never answers cannot hold the caller.
class ChannelConnection {
 public:
  ChannelConnection(ChannelConnection&& other) noexcept;
  ChannelConnection& operator=(ChannelConnection&& other) noexcept;
  ~ChannelConnection();

  // Nothing (errno set) when no instance listens at `socketPath`.
  static std::optional<ChannelConnection> Connect(const std::string& socketPath,
                                                  std::chrono::milliseconds timeout);

  // Sends `line` and reads the one line that answers it (without its
  // newline); nothing, with `problem` set, when the exchange failed.
  std::optional<std::string> Exchange(std::string_view line, std::string& problem);

 private:
  explicit ChannelConnection(int fd) : fd_(fd) {}
  int fd_;
};

struct ChannelAnswer {
  bool answered = false;
  ChannelReply reply;   // when answered
  std::string problem;  // else why not
};

// One versioned request on `connection` and its reply.
ChannelAnswer SendRequest(ChannelConnection& connection, std::string_view body);

}  // namespace tovrik
