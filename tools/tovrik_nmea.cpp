// tovrik-nmea: decodes NMEA text as Tovrik does and prints every fix as JSON.

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "gps/gps_fix.h"
#include "gps/rmc_decoder.h"
#include "tools/tool_language.h"

namespace {

using tovrik::GpsFix;

constexpr const char* TOOL = "tovrik-nmea";
// QT_TRANSLATE_NOOP only marks a text for translation and leaves it as it is; the lookup happens
// where the text is used, after UseSystemLanguage has run.
constexpr const char* USAGE = QT_TRANSLATE_NOOP(
    "Tovrik",
    "Usage: tovrik-nmea [--all] [FILE]...\n"
    "Decodes NMEA 0183 text as Tovrik does and prints one JSON object per line that\n"
    "gives a fix. Reads standard input when no FILE (or \"-\") is named.\n"
    "\n"
    "  --all    also print {\"line\":N,\"fix\":false} for lines that give no fix\n"
    "  --help   show this text\n"
    "\n"
    "lat and lon are signed degrees, speed km/h, course degrees, utcTime seconds\n"
    "since 1970 (-1 when unknown). Lines longer than 65536 bytes never give a fix\n"
    "(a receiver's line is at most 201). Exit status 2 when a file cannot be read.\n");
constexpr const char* CANNOT_OPEN_TEXT = QT_TRANSLATE_NOOP("Tovrik", "cannot open %1: %2");
constexpr const char* CANNOT_READ_TEXT = QT_TRANSLATE_NOOP("Tovrik", "cannot read %1: %2");
constexpr const char* STANDARD_INPUT_TEXT = QT_TRANSLATE_NOOP("Tovrik", "standard input");
constexpr const char* UNKNOWN_OPTION_TEXT = QT_TRANSLATE_NOOP("Tovrik", "unknown option %1");
constexpr const char* TOTALS_TEXT = QT_TRANSLATE_NOOP("Tovrik", "lines read: %1, fixes decoded: %2");
constexpr const char* CANNOT_WRITE_OUTPUT_TEXT = QT_TRANSLATE_NOOP("Tovrik", "cannot write the output: %1");

// Only the head of an absurdly long line is kept; such a line is no fix.
constexpr std::size_t MAX_LINE_BYTES = 65536;

// Sums over all the inputs of one run, for the closing message.
struct Totals {
  long long lines = 0;
  long long fixes = 0;
};

// A fix holds finite numbers only, which JSON can show.
void AppendNumber(std::string& out, double value) {
  // The shortest form of a double that reads back exactly takes at most 24 characters, so 32
  // suffice and the error code need not be looked at. to_chars ignores the locale, so the decimal
  // sign is a point, as JSON demands.
  std::array<char, 32> digits;
  auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), result.ptr);
}

// A hemisphere letter is whatever byte the receiver sent; any byte is escaped
// so that the output stays valid JSON.
void AppendLetter(std::string& out, char letter) {
  out += '"';
  const auto byte = static_cast<unsigned char>(letter);
  if (byte == '"' || byte == '\\') {
    out += '\\';
    out += letter;
  } else if (byte != 0 && (byte < 0x20 || byte >= 0x7F)) {
    std::array<char, 8> escaped;
    std::snprintf(escaped.data(), escaped.size(), "\\u%04x", byte);
    out += escaped.data();
  } else if (byte != 0) {
    out += letter;
  }
  out += '"';
}

void AppendFix(std::string& out, long long lineNumber, const GpsFix& fix) {
  const auto [latitude, longitude] = tovrik::SignedPosition(fix);
  out += "{\"line\":" + std::to_string(lineNumber) + ",\"lat\":";
  AppendNumber(out, latitude);
  out += ",\"lon\":";
  AppendNumber(out, longitude);
  out += ",\"latHemisphere\":";
  AppendLetter(out, fix.latHemisphere);
  out += ",\"lonHemisphere\":";
  AppendLetter(out, fix.lonHemisphere);
  out += ",\"speed\":";
  AppendNumber(out, fix.speed);
  out += ",\"course\":";
  AppendNumber(out, fix.course);
  out += ",\"utcTime\":" + std::to_string(fix.utcTime) + "}\n";
}

// Cuts a stream into lines whatever the size of the pieces it arrives in: the unfinished end of
// one piece waits in line_ for the next. Call Feed for the pieces in order, then Finish once. One
// decoder serves one input.
class LineDecoder {
 public:
  LineDecoder(bool all, Totals& totals) : all_(all), totals_(totals) {}

  void Feed(std::string_view bytes) {
    while (!bytes.empty()) {
      const std::size_t newline = bytes.find('\n');
      // Without a newline the position is npos, and substr then takes all that is left.
      Keep(bytes.substr(0, newline));
      if (newline == std::string_view::npos) return;
      EndLine();
      bytes.remove_prefix(newline + 1);
    }
  }

  // A last line without its newline still counts.
  void Finish() {
    // Input that ends with a newline leaves nothing here, so no empty extra line is counted.
    if (!line_.empty() || overlong_) EndLine();
  }

 private:
  // Never lets line_ exceed the limit. A line of exactly 65536 bytes still fits; one more byte
  // marks it as overlong, and the rest is dropped up to the newline.
  void Keep(std::string_view part) {
    const std::size_t room = MAX_LINE_BYTES - line_.size();
    if (part.size() > room) overlong_ = true;
    line_.append(part.substr(0, room));
  }

  // Counts the line whether or not it gives a fix, so the printed number is its place in the
  // input. Then makes line_ and overlong_ ready for the next one.
  void EndLine() {
    ++number_;
    ++totals_.lines;
    GpsFix fix;
    std::string out;
    if (!overlong_ && tovrik::DecodeRmc(line_, fix)) {
      ++totals_.fixes;
      AppendFix(out, number_, fix);
    } else if (all_) {
      out = "{\"line\":" + std::to_string(number_) + ",\"fix\":false}\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    line_.clear();
    overlong_ = false;
  }

  bool all_;
  Totals& totals_;
  std::string line_;
  bool overlong_ = false;
  // Starts anew for each input, unlike the totals.
  long long number_ = 0;
};

// Reads with read(2) so that a live stream (a receiver piped in) is decoded as
// its lines arrive. Returns 0, or the errno of the failed read.
int DecodeStream(int fd, bool all, Totals& totals) {
  LineDecoder decoder(all, totals);
  std::vector<char> buffer(65536);
  for (;;) {
    const ssize_t count = read(fd, buffer.data(), buffer.size());
    // A signal interrupted the read before any byte came; nothing is lost by trying again.
    if (count < 0 && errno == EINTR) continue;
    // Lines completed so far are already printed; an unfinished one is dropped, as Finish is not
    // reached.
    if (count < 0) return errno;
    if (count == 0) break;
    decoder.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
    // Hands on the fixes of this piece before the next read, which may block for long.
    std::fflush(stdout);
  }
  decoder.Finish();
  return 0;
}

bool DecodeNamed(const char* name, bool all, Totals& totals) {
  const bool useStdin = std::strcmp(name, "-") == 0;
  const int fd = useStdin ? STDIN_FILENO : open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    tovrik::Complain(TOOL, CANNOT_OPEN_TEXT, {name, std::strerror(errno)});
    return false;
  }
  const int error = DecodeStream(fd, all, totals);
  // Standard input stays open, as it was not opened here. The read error is held in `error`, so
  // close cannot overwrite it through errno.
  if (!useStdin) close(fd);
  if (error != 0) {
    const std::string what = useStdin ? tovrik::TranslatedText(STANDARD_INPUT_TEXT) : name;
    tovrik::Complain(TOOL, CANNOT_READ_TEXT, {what, std::strerror(error)});
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  tovrik::UseSystemLanguage();
  bool all = false;
  std::vector<const char*> names;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--all") {
      all = true;
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(tovrik::TranslatedText(USAGE).c_str(), stdout);
      return 0;
    } else if (arg.size() > 1 && arg.front() == '-') {
      // A lone "-" does not come here: it names standard input.
      tovrik::Complain(TOOL, UNKNOWN_OPTION_TEXT, {argv[i]});
      std::fputs(tovrik::TranslatedText(USAGE).c_str(), stderr);
      return 2;
    } else {
      names.push_back(argv[i]);
    }
  }
  if (names.empty()) names.push_back("-");

  Totals totals;
  bool readAll = true;
  // DecodeNamed stands on the left of && so that a failed file does not keep the later ones from
  // being read.
  for (const char* name : names) readAll = DecodeNamed(name, all, totals) && readAll;
  // Goes to standard error, which leaves only JSON on standard output.
  tovrik::Complain(TOOL, TOTALS_TEXT, {std::to_string(totals.lines), std::to_string(totals.fixes)});
  // fflush reports a failure of the last write, ferror one of an earlier write. Lost output ends
  // with 1, even if a file could not be read either.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    tovrik::Complain(TOOL, CANNOT_WRITE_OUTPUT_TEXT, {std::strerror(errno)});
    return 1;
  }
  return readAll ? 0 : 2;
}
