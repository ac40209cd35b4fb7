/*
 * Runs gpsd on a pseudo-terminal and plays the receiver that writes to it. The constructor picks a
 * port and starts the daemon, AwaitReady tries that port until a connection succeeds, and SendRmc
 * then writes framed sentences to the terminal. The framing and the port choice are free functions
 * that other test code can use.
 */
#include "tests/support/gpsd_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace tovrik::testing_support {
namespace {

bool Accepts(const std::string& port) {
  const int sock = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(std::stoi(port)));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected =
      connect(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(sock);
  return connected;
}

}  // namespace

// The checksum is the XOR of the characters between $ and *, as two hex digits: the body AB gives
// 41 xor 42, so $AB*03.
std::string NmeaSentence(const std::string& body) {
  unsigned char sum = 0;
  for (const char c : body) sum ^= static_cast<unsigned char>(c);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
  return "$" + body + tail;
}

std::string FreeLoopbackPort() {
  const int sock = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // The port is still 0 here, which lets the kernel choose a free one; getsockname then reads it
  // back.
  bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  getsockname(sock, reinterpret_cast<sockaddr*>(&address), &size);
  close(sock);
  return std::to_string(ntohs(address.sin_port));
}

GpsdServer::GpsdServer() : port_(FreeLoopbackPort()) {
  // -N foreground, -n read the device without waiting for a client, -b never
  // write to the device.
  gpsd_.emplace(std::vector<std::string>{"gpsd", "-N", "-n", "-b", "-S", port_,
                                         receiver_.DevicePath()});
}

bool GpsdServer::AwaitReady() {
  // 100 tries 50 ms apart, so about 5 seconds.
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (Accepts(port_)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

void GpsdServer::SendRmc(const std::string& latitude, char latHemisphere,
                         const std::string& longitude, char lonHemisphere,
                         const std::string& knots, const std::string& course) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%H%M%S.00,A,", &utc);
  char date[16];
  std::strftime(date, sizeof date, "%d%m%y", &utc);
  // stamp already ends in the status field and a comma, as in 120509.00,A, so the latitude follows
  // it directly.
  receiver_.Write(NmeaSentence(std::string("GPRMC,") + stamp + latitude + "," + latHemisphere +
                               "," + longitude + "," + lonHemisphere + "," + knots + "," +
                               course + "," + date + ",,,A"));
}

}  // namespace tovrik::testing_support
