/*
 * Talks to the running instance over a Unix stream socket. Connect opens the socket and sets its
 * time limits, Exchange sends one line and reads one back, and SendRequest wraps both directions
 * in the versioned format. A ChannelConnection owns its descriptor and closes it when destroyed;
 * -1 marks one that has been moved from. Failures come back as values with a text for the user,
 * not as exceptions.
 */
#include "app/core/channel_client.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "app/core/instance_socket.h"
#include "reminder/text_translation.h"

namespace tovrik {
namespace {

// A reply line longer than this is not one of ours.
constexpr std::size_t MAX_REPLY_BYTES = 64 * 1024 * 1024;
constexpr const char* NOT_SENT_TEXT = QT_TRANSLATE_NOOP("Tovrik", "the request could not be sent: %1");

// Splits the limit into seconds and microseconds: 1500 ms is 1500000 µs, so 1 s and 500000 µs. On
// Linux the send limit also bounds connect().
void SetTimeouts(int fd, std::chrono::milliseconds timeout) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(timeout).count();
  timeval limit{static_cast<time_t>(micros / 1000000), static_cast<suseconds_t>(micros % 1000000)};
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a closed peer into an error return; without it SIGPIPE would end the
    // program. One send may take only part of the bytes, hence the loop.
    const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

}  // namespace

ChannelConnection::ChannelConnection(ChannelConnection&& other) noexcept : fd_(other.fd_) {
  other.fd_ = -1;
}

ChannelConnection& ChannelConnection::operator=(ChannelConnection&& other) noexcept {
  // The swap hands the old descriptor to the other object, whose destructor closes it.
  std::swap(fd_, other.fd_);
  return *this;
}

ChannelConnection::~ChannelConnection() {
  if (fd_ >= 0) close(fd_);
}

std::optional<ChannelConnection> ChannelConnection::Connect(const std::string& socketPath,
                                                            std::chrono::milliseconds timeout) {
  const std::optional<sockaddr_un> address = SocketAddress(socketPath);
  if (!address) {
    // No system call has failed at this point, so errno is set by hand to tell the caller why.
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  ChannelConnection connection(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (connection.fd_ < 0) return std::nullopt;
  // A limit of zero means waiting for ever to the socket options, so a zero or negative timeout is
  // raised to 1 ms.
  SetTimeouts(connection.fd_, std::max(timeout, std::chrono::milliseconds(1)));
  if (connect(connection.fd_, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
    return std::nullopt;
  }
  return connection;
}

std::optional<std::string> ChannelConnection::Exchange(std::string_view line,
                                                       std::string& problem) {
  // The line must bring its own newline, as RequestLine's does; nothing is added here.
  if (!WriteAll(fd_, line)) {
    problem = TranslatedText(NOT_SENT_TEXT, {std::strerror(errno)});
    return std::nullopt;
  }
  std::string answer;
  char buffer[4096];
  // The size is tested before a read, so the answer can pass the limit by one buffer, 4096 bytes,
  // at most.
  while (answer.size() <= MAX_REPLY_BYTES) {
    const ssize_t count = read(fd_, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    // Zero means the peer closed before finishing its line, and a negative count includes a read
    // that ran out of time. Both are reported as no answer.
    if (count <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(count));
    const std::size_t end = answer.find('\n');
    if (end != std::string::npos) return answer.substr(0, end);
  }
  problem = TranslatedText(SILENT_INSTANCE_TEXT);
  return std::nullopt;
}

// A refusal still counts as answered: the caller has to read reply.ok as well.
ChannelAnswer SendRequest(ChannelConnection& connection, std::string_view body) {
  ChannelAnswer answer;
  const std::optional<std::string> line = connection.Exchange(RequestLine(body), answer.problem);
  if (!line) return answer;
  const std::optional<ChannelReply> reply = ParseReplyLine(*line);
  if (!reply) {
    answer.problem = TranslatedText(SILENT_INSTANCE_TEXT);
    return answer;
  }
  answer.answered = true;
  answer.reply = *reply;
  return answer;
}

}  // namespace tovrik
