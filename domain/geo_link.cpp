/*
 * Reads a geo: link by cutting it into views that remember their offset in the original text, so
 * that a refusal can quote the part at fault and say where it stands. Read goes through the
 * coordinates, then the ';' parameters, then the query, each filling reading_ or refusing. The
 * order matters: a position in q replaces the earlier one, so the coordinates must be read before
 * the query, and the range check comes last, on whichever position was kept. A refusal clears what
 * was read so far.
 */
#include "domain/geo_link.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "domain/coordinate_parser.h"
#include "domain/utf8_text.h"

namespace tovrik {
namespace {

constexpr std::string_view SCHEME = "geo:";
constexpr std::string_view WHITE_SPACE = " \t\r\n";
constexpr double MAX_LATITUDE = 90.0;
constexpr double MAX_LONGITUDE = 180.0;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return (x | 0x20) == (y | 0x20); });
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// RFC 5870's number: [-]digits[.digits].
std::optional<double> ReadDecimal(std::string_view text, bool signAllowed) {
  std::string_view digits = text;
  if (signAllowed && digits.starts_with('-')) digits.remove_prefix(1);
  std::size_t point = digits.find('.');
  std::string_view whole = digits.substr(0, point);
  // With no point, a dummy "1" passes the digit check, so "55" is accepted, while "55." and ".5"
  // have an empty part and are refused.
  std::string_view fraction = point == std::string_view::npos ? "1" : digits.substr(point + 1);
  auto allDigits = [](std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), IsDigit);
  };
  // Has to come before from_chars, which by itself would accept "1e5" or "inf" and stop quietly at
  // trailing text.
  if (!allDigits(whole) || !allDigits(fraction)) return std::nullopt;
  double value = 0.0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars sets no value here. Too large a magnitude becomes infinity without its sign, which
  // the later checks on absolute value or finiteness refuse.
  if (result.ec == std::errc::result_out_of_range) {
    value = whole.find_first_not_of('0') == std::string_view::npos ? 0.0 : HUGE_VAL;
  }
  return value;
}

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A piece of the link: its text and where it starts in the link.
struct Piece {
  std::string_view text;
  std::size_t offset = 0;

  // `from` must not pass the end of the text, or substr throws; too long a `length` is cut at the
  // end.
  Piece Sub(std::size_t from, std::size_t length = std::string_view::npos) const {
    return {text.substr(from, length), offset + std::min(from, text.size())};
  }
};

// Splits off the text before the first `separator`; `rest` keeps what follows it.
Piece TakeUntil(Piece& rest, char separator) {
  // For "u=12;a=b" and ';' this returns "u=12" and leaves "a=b" in `rest`. Without a separator it
  // returns everything and leaves `rest` empty, which ends the callers' loops.
  std::size_t at = rest.text.find(separator);
  Piece taken = rest.Sub(0, at);
  rest = at == std::string_view::npos ? rest.Sub(rest.text.size()) : rest.Sub(at + 1);
  return taken;
}

class GeoLinkReader {
 public:
  explicit GeoLinkReader(std::string_view uri) : uri_(uri) {}

  GeoLinkReading Read() {
    if (uri_.size() > GEO_LINK_MAX_BYTES) return Refuse(PositionProblemCode::LINK_TOO_LONG, {});
    whole_ = Trimmed();
    if (!LooksLikeGeoLink(whole_.text)) return Refuse(PositionProblemCode::NOT_GEO_LINK, whole_);
    Piece link = whole_;
    link = link.Sub(SCHEME.size());
    // Drops the fragment. From "geo:55.7,37.6;u=12?z=17#x" the cuts leave "55.7,37.6" in
    // coordinates, "u=12" in path and "z=17" in link.
    link = TakeUntil(link, '#');
    Piece path = TakeUntil(link, '?');
    Piece coordinates = TakeUntil(path, ';');
    if (!ReadCoordinates(coordinates) || !ReadParameters(path) || !ReadQuery(link)) {
      return reading_;
    }
    return CheckRange();
  }

 private:
  Piece Trimmed() const {
    std::size_t begin = std::min(uri_.find_first_not_of(WHITE_SPACE), uri_.size());
    // When there is nothing but white space, npos + 1 wraps to 0, so end is not above begin and
    // the piece is empty.
    std::size_t end = uri_.find_last_not_of(WHITE_SPACE) + 1;
    return Piece{uri_, 0}.Sub(begin, end > begin ? end - begin : 0);
  }

  GeoLinkReading Refuse(PositionProblemCode code, Piece part) {
    reading_ = {};
    reading_.problem = {code, std::string(part.text), part.offset};
    return reading_;
  }

  bool Fail(PositionProblemCode code, Piece part) {
    Refuse(code, part);
    return false;
  }

  // LAT,LON[,ALT]
  bool ReadCoordinates(Piece coordinates) {
    auto commas = std::count(coordinates.text.begin(), coordinates.text.end(), ',');
    // "geo:55.7" is refused for its longitude; "geo:" has no coordinates to quote, so the next
    // check quotes the whole link.
    if (commas == 0 && !coordinates.text.empty()) {
      return Fail(PositionProblemCode::MISSING_LONGITUDE, coordinates);
    }
    if (commas == 0) return Fail(PositionProblemCode::UNREADABLE, whole_);
    if (commas > 2) return Fail(PositionProblemCode::UNREADABLE, coordinates);
    // After two cuts `rest` holds the altitude, if any. The other two pieces go into members
    // because CheckRange may have to quote them.
    Piece rest = coordinates;
    latitude_ = TakeUntil(rest, ',');
    longitude_ = TakeUntil(rest, ',');
    std::optional<double> latitude = ReadDecimal(latitude_.text, true);
    if (!latitude) return Fail(PositionProblemCode::UNREADABLE, latitude_);
    std::optional<double> longitude = ReadDecimal(longitude_.text, true);
    if (!longitude) return Fail(PositionProblemCode::UNREADABLE, longitude_);
    reading_.link.position = {*latitude, *longitude};
    if (commas == 1) return true;
    reading_.link.altitude = ReadDecimal(rest.text, true);
    // Altitude gets no range check later, so infinity is refused here; for latitude and longitude
    // CheckRange does that.
    bool finite = reading_.link.altitude && std::isfinite(*reading_.link.altitude);
    return finite ? true : Fail(PositionProblemCode::UNREADABLE, rest);
  }

  // ;crs=wgs84 ;u=12.5 and parameters of no interest here.
  bool ReadParameters(Piece path) {
    while (!path.text.empty()) {
      Piece value = TakeUntil(path, ';');
      // `value` keeps what follows '='; a bare "crs" or "u" leaves it empty and is refused.
      Piece name = TakeUntil(value, '=');
      if (EqualsIgnoringCase(name.text, "crs") && !EqualsIgnoringCase(value.text, "wgs84")) {
        return Fail(PositionProblemCode::UNSUPPORTED_CRS, value);
      }
      if (EqualsIgnoringCase(name.text, "u")) {
        reading_.link.uncertainty = ReadDecimal(value.text, false);
        if (!reading_.link.uncertainty || std::isinf(*reading_.link.uncertainty)) {
          return Fail(PositionProblemCode::BAD_UNCERTAINTY, value);
        }
      }
    }
    return true;
  }

  // ?z=17&q=55.7558,37.6173(Label)
  bool ReadQuery(Piece query) {
    while (!query.text.empty()) {
      Piece value = TakeUntil(query, '&');
      Piece name = TakeUntil(value, '=');
      if (EqualsIgnoringCase(name.text, "z")) ReadZoom(value.text);
      if (EqualsIgnoringCase(name.text, "q") && !ReadSearch(value)) return false;
    }
    return true;
  }

  void ReadZoom(std::string_view text) {
    int zoom = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), zoom);
    // The whole text must be a number: "17.5" stops at the point and is ignored, as is a negative
    // or overflowing zoom. A bad zoom does not refuse the link.
    if (result.ec == std::errc{} && result.ptr == text.data() + text.size() && zoom >= 0) {
      reading_.link.zoom = zoom;
    }
  }

  // q holds coordinates with an optional "(Label)", or a name; a geo:0,0 link
  // with a name alone asks for a search.
  bool ReadSearch(Piece raw) {
    std::optional<std::string> decoded = Decode(raw);
    if (!decoded) return false;
    // q and label are views into `decoded`, which has to outlive them.
    std::string_view q = *decoded;
    std::string_view label;
    std::size_t open = q.find('(');
    if (open != std::string_view::npos && q.ends_with(')')) {
      // For "1,2(Cafe)" open is 3 and the size 9, so the label takes 9 - 3 - 2 = 4 bytes, without
      // the brackets.
      label = q.substr(open + 1, q.size() - open - 2);
      q = q.substr(0, open);
    }
    if (!MeantAsCoordinates(q)) {
      if (reading_.link.position == GeoPosition{}) {
        return Fail(PositionProblemCode::NO_POSITION_IN_LINK, raw);
      }
      reading_.link.name = CleanName(label.empty() ? *decoded : label);
      return true;
    }
    CoordinateReading position = ParsePlainCoordinates(q);
    // Quotes the raw piece, because offsets in the decoded text no longer match the link once an
    // escape has shrunk to one byte.
    if (!position.Accepted()) return Fail(position.problem.code, raw);
    reading_.link.position = position.position;
    // The position now comes from q, so CheckRange must quote q and not the coordinates it
    // replaced.
    latitude_ = longitude_ = raw;
    reading_.link.name = CleanName(label);
    return true;
  }

  static bool MeantAsCoordinates(std::string_view q) {
    // White space is skipped because Decode turns a leading '+' into a space: "+55.7,37.6" arrives
    // as " 55.7,37.6".
    std::size_t first = q.find_first_not_of(WHITE_SPACE);
    return first != std::string_view::npos &&
           (IsDigit(q[first]) || q[first] == '-' || q[first] == '+' || q[first] == '.');
  }

  // Percent-decoded, '+' as a space, and valid UTF-8 once decoded.
  std::optional<std::string> Decode(Piece raw) {
    std::string text;
    for (std::size_t at = 0; at < raw.text.size(); ++at) {
      char c = raw.text[at];
      if (c != '%') {
        text += c == '+' ? ' ' : c;
        continue;
      }
      // Both digits must lie inside the text: "%4" at its end gives -1. "%D0" gives 13 * 16 + 0 =
      // 208.
      int high = at + 2 < raw.text.size() ? HexValue(raw.text[at + 1]) : -1;
      int low = high >= 0 ? HexValue(raw.text[at + 2]) : -1;
      if (low < 0) {
        Fail(PositionProblemCode::BAD_PERCENT_ENCODING, raw.Sub(at, 3));
        return std::nullopt;
      }
      text += static_cast<char>(high * 16 + low);
      at += 2;
    }
    // Checked only after the loop, since one character can span several escapes, as in "%D0%91".
    if (IsValidUtf8(text)) return text;
    Fail(PositionProblemCode::BAD_PERCENT_ENCODING, raw);
    return std::nullopt;
  }

  GeoLinkReading CheckRange() {
    // The limits themselves pass, and an infinity from ReadDecimal is refused here.
    if (std::abs(reading_.link.position.latitude) > MAX_LATITUDE) {
      return Refuse(PositionProblemCode::LATITUDE_OUT_OF_RANGE, latitude_);
    }
    if (std::abs(reading_.link.position.longitude) > MAX_LONGITUDE) {
      return Refuse(PositionProblemCode::LONGITUDE_OUT_OF_RANGE, longitude_);
    }
    return reading_;
  }

  std::string_view uri_;
  Piece whole_;
  GeoLinkReading reading_;
  Piece latitude_;
  Piece longitude_;
};

}  // namespace

GeoLinkReading ParseGeoLink(std::string_view uri) { return GeoLinkReader(uri).Read(); }

bool LooksLikeGeoLink(std::string_view text) {
  std::size_t begin = text.find_first_not_of(WHITE_SPACE);
  if (begin == std::string_view::npos) return false;
  return EqualsIgnoringCase(text.substr(begin, SCHEME.size()), SCHEME);
}

}  // namespace tovrik
