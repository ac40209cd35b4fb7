#pragma once

#include <sys/un.h>

#include <optional>
#include <string>
#include <string_view>

namespace tovrik {

// What a later start says to the running instance, and its answer once the
// window is on its way: one line each.
inline constexpr std::string_view SHOW_REQUEST = "show\n";
inline constexpr std::string_view SHOWN_ANSWER = "shown\n";

// The address of a Unix socket at `path`; nothing when the path is too long.
std::optional<sockaddr_un> SocketAddress(const std::string& path);

}  // namespace tovrik
