/*
 * Defines the text lines that two copies of the program exchange: a magic word, the channel
 * version, a space, the content and a newline. RequestLine and ReplyLine build them through
 * Versioned, and the two parsers take them apart through SplitVersion. The parsers expect the line
 * without its newline. A request that cannot be accepted becomes a Refused value with a text to
 * send back, while an unusable reply becomes nothing.
 */
#include "app/core/channel_message.h"

#include <algorithm>
#include <charconv>

#include "app/core/instance_socket.h"
#include "reminder/text_translation.h"

namespace tovrik {
namespace {

// The trailing space is part of the match, so a longer word that merely starts the same way is
// refused.
constexpr std::string_view MAGIC = "tovrik ";
constexpr std::string_view OK_WORD = "ok";
constexpr std::string_view REFUSED_WORD = "refused";

// Refusals by the channel itself; the running instance adds its own.
constexpr const char* NOT_UNDERSTOOD_TEXT = QT_TRANSLATE_NOOP("Tovrik", "Запрос не понят");
constexpr const char* OTHER_VERSION_TEXT = QT_TRANSLATE_NOOP(
    "Tovrik", "Запрос другой версии Tovrik: обновите обе программы до одной версии");
constexpr const char* TOO_LONG_TEXT = QT_TRANSLATE_NOOP("Tovrik", "Запрос слишком длинный");

// "<version> <rest>" after the magic word; nothing when the version is not a number.
std::optional<std::pair<int, std::string_view>> SplitVersion(std::string_view line) {
  // For example "tovrik 3 list" gives 3 and "list", "tovrik 3" gives 3 and an empty rest, and
  // "tovrik 3x" gives nothing. The rest is a view into the caller's line and must not outlive it.
  if (!line.starts_with(MAGIC)) return std::nullopt;
  line.remove_prefix(MAGIC.size());
  int version = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), version);
  if (error != std::errc() || end == line.data()) return std::nullopt;
  std::string_view rest(end, static_cast<std::size_t>(line.data() + line.size() - end));
  if (!rest.empty() && rest.front() != ' ') return std::nullopt;
  if (!rest.empty()) rest.remove_prefix(1);
  return std::pair{version, rest};
}

// A newline inside would end the line early and leave the rest as a second message.
std::string OneLine(std::string_view text) {
  // Line breaks in the text are lost for good: the receiver gets spaces and cannot tell them from
  // others.
  std::string line(text);
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line;
}

std::string Versioned(std::string_view rest) {
  return std::string(MAGIC) + std::to_string(CHANNEL_VERSION) + " " + OneLine(rest) + "\n";
}

}  // namespace

std::string RequestLine(std::string_view body) { return Versioned(body); }

std::string ReplyLine(const ChannelReply& reply) {
  return Versioned(std::string(reply.ok ? OK_WORD : REFUSED_WORD) + " " + reply.text);
}

ChannelRequest ParseRequestLine(std::string_view line) {
  // Compared without its last character and before the version is looked at, so a show request is
  // accepted whatever version sent it.
  if (line == SHOW_REQUEST.substr(0, SHOW_REQUEST.size() - 1)) return {ChannelRequest::Kind::Show, {}};
  const auto versioned = SplitVersion(line);
  if (!versioned) return {ChannelRequest::Kind::Refused, TranslatedText(NOT_UNDERSTOOD_TEXT)};
  if (versioned->first != CHANNEL_VERSION) {
    return {ChannelRequest::Kind::Refused, TranslatedText(OTHER_VERSION_TEXT)};
  }
  // Copied into a string, since the view ends with the caller's line.
  return {ChannelRequest::Kind::Body, std::string(versioned->second)};
}

std::optional<ChannelReply> ParseReplyLine(std::string_view line) {
  const auto versioned = SplitVersion(line);
  // A reply of another version is dropped whole, and SendRequest then reports it like a missing
  // answer.
  if (!versioned || versioned->first != CHANNEL_VERSION) return std::nullopt;
  std::string_view rest = versioned->second;
  const std::size_t space = rest.find(' ');
  // Without a space the whole rest is the word and the text is empty. With version 3 in use,
  // "tovrik 3 refused No place" gives false and "No place"; a word such as "okay" matches neither
  // and gives nothing.
  const std::string_view word = rest.substr(0, space);
  const std::string text(space == std::string_view::npos ? std::string_view() : rest.substr(space + 1));
  if (word == OK_WORD) return ChannelReply{true, text};
  if (word == REFUSED_WORD) return ChannelReply{false, text};
  return std::nullopt;
}

ChannelReply OversizeRefusal() { return {false, TranslatedText(TOO_LONG_TEXT)}; }

ChannelReply NotUnderstoodRefusal() { return {false, TranslatedText(NOT_UNDERSTOOD_TEXT)}; }

}  // namespace tovrik
