/*
 * Builds the address only when the path and its terminating null both fit in sun_path; `>=`
 * reserves that last byte.
 */
#include "app/core/instance_socket.h"

#include <sys/socket.h>

#include <cstring>

namespace tovrik {

std::optional<sockaddr_un> SocketAddress(const std::string& path) {
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return std::nullopt;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

}  // namespace tovrik
