#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tovrik {

// The lines that travel on the single-instance socket. A request is
// "tovrik <version> <body>\n" and its reply "tovrik <version> ok <body>\n" or
// "tovrik <version> refused <reason>\n"; the bodies (JSON) are the business of
// the two ends, this layer only frames them. The first form, "show\n" answered
// by "shown\n", stays for starts of earlier builds.
inline constexpr int CHANNEL_VERSION = 1;
// A request longer than this is refused unread: import hands over many places
// at once, but nothing a user sends comes near it.
inline constexpr std::size_t MAX_REQUEST_BYTES = 4 * 1024 * 1024;

struct ChannelReply {
  bool ok = false;
  std::string text;  // the body when ok, else the reason, one line
};

struct ChannelRequest {
  enum class Kind { Show, Body, Refused };
  Kind kind = Kind::Refused;
  std::string text;  // the body, or why it is refused
};

std::string RequestLine(std::string_view body);
std::string ReplyLine(const ChannelReply& reply);
// `line` without its newline.
ChannelRequest ParseRequestLine(std::string_view line);
std::optional<ChannelReply> ParseReplyLine(std::string_view line);
// The refusal of a request too long to be read.
ChannelReply OversizeRefusal();
// The refusal of a request that no one here serves.
ChannelReply NotUnderstoodRefusal();

}  // namespace tovrik
