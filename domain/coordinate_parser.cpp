/*
 * Turns typed text into a latitude and longitude, or into a problem that quotes the offending
 * piece and its offset, and formats positions back to text. Geo links go to their own parser.
 * Other text is cut into tokens, split into two coordinates, read as degrees, minutes and seconds,
 * and then assigned to axes and checked for range. A refused text gets a second try with its
 * decimal commas turned into points.
 */
#include "domain/coordinate_parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <span>

#include "domain/coordinate_tokens.h"
#include "domain/geo_link.h"

namespace tovrik {
namespace {

using Tokens = std::span<const CoordinateToken>;

constexpr double MAX_LATITUDE = 90.0;
constexpr double MAX_LONGITUDE = 180.0;
constexpr double MINUTES_PER_DEGREE = 60.0;
constexpr double SECONDS_PER_DEGREE = 3600.0;
constexpr std::size_t MAX_PARTS = 3;  // degrees, minutes, seconds

// One coordinate as read, before it is known which axis it is.
struct Coordinate {
  double degrees = 0.0;
  Axis axis = Axis::NONE;
  // The stretch of text the coordinate came from, quoted when a check in Combine fails.
  std::size_t offset = 0;
  std::size_t length = 0;
};

// Reads one text. Split stores where the second coordinate begins in `splitAt_` and `skip_`, and
// ReadTokens uses them only if Split accepted. Each step returns a reading, and a default one
// means "go on".
class CoordinateReader {
 public:
  explicit CoordinateReader(std::string_view text) : text_(text) {}

  CoordinateReading Read() {
    CoordinateTokens tokens = TokenizeCoordinates(text_);
    if (tokens.tokens.empty() && tokens.problem.code == PositionProblemCode::NONE) {
      return Refuse(PositionProblemCode::EMPTY, 0, 0);
    }
    // The tokenizer may report a problem and still deliver tokens, so these are read first. If
    // they already make a full position, the rest is trailing text; if not, the tokenizer's own
    // problem replaces the one found here.
    CoordinateReading reading = ReadTokens(tokens.tokens);
    if (tokens.problem.code == PositionProblemCode::NONE) return reading;
    if (reading.Accepted()) {
      std::size_t from = tokens.problem.offset;
      return Refuse(PositionProblemCode::TRAILING_TEXT, from, TrimmedEnd() - from);
    }
    reading.problem = tokens.problem;
    return reading;
  }

 private:
  CoordinateReading Refuse(PositionProblemCode code, std::size_t offset, std::size_t length) const {
    CoordinateReading reading;
    reading.problem = {code, std::string(text_.substr(offset, length)), offset};
    return reading;
  }

  CoordinateReading Refuse(PositionProblemCode code, Tokens part) const {
    return Refuse(code, part.front().offset, End(part) - part.front().offset);
  }

  static std::size_t End(Tokens part) { return part.back().offset + part.back().length; }

  // The end of the text without trailing blanks, or 0 if it is all blank, so that quoted pieces
  // don't end in white space.
  std::size_t TrimmedEnd() const {
    std::size_t end = text_.find_last_not_of(" \t\r\n");
    return end == std::string_view::npos ? 0 : end + 1;
  }

  CoordinateReading ReadTokens(Tokens tokens) {
    if (tokens.empty()) return Refuse(PositionProblemCode::UNREADABLE, 0, TrimmedEnd());
    CoordinateReading split = Split(tokens);
    if (!split.Accepted()) return split;
    Tokens first = tokens.first(splitAt_);
    // `skip_` is 1 to drop a separator and 0 where the next coordinate starts right at the split.
    Tokens second = tokens.subspan(splitAt_ + skip_);
    if (first.empty()) return Refuse(PositionProblemCode::UNREADABLE, tokens.first(1));
    if (second.empty()) return Refuse(PositionProblemCode::MISSING_LONGITUDE, tokens);
    Coordinate a;
    Coordinate b;
    if (CoordinateReading r = ReadCoordinate(first, false, a); !r.Accepted()) return r;
    if (CoordinateReading r = ReadCoordinate(second, true, b); !r.Accepted()) return r;
    return Combine(a, b);
  }

  // Where the first coordinate ends: at a separator, else by the hemisphere
  // letters, else by the degree marks, else by counting plain numbers.
  CoordinateReading Split(Tokens tokens) {
    // The order of the tests matters: a separator outranks letters, and letters outrank degree
    // marks. Only the first separator splits; a further one lands in the second part and is
    // refused there.
    auto separator = std::find_if(tokens.begin(), tokens.end(), [](const CoordinateToken& t) {
      return t.kind == CoordinateTokenKind::SEPARATOR;
    });
    if (separator != tokens.end()) return SplitAt(separator - tokens.begin(), 1);
    std::vector<std::size_t> letters = Positions(tokens, [](const CoordinateToken& t) {
      return t.kind == CoordinateTokenKind::HEMISPHERE;
    });
    if (!letters.empty()) return SplitByLetters(tokens, letters);
    std::vector<std::size_t> degrees = Positions(tokens, [](const CoordinateToken& t) {
      return t.mark == CoordinateMark::DEGREES;
    });
    // The marks are trusted only if the first number has one. In 55° 45' 37° 37' they stand at 0
    // and 2, so the second coordinate starts at 2.
    if (!degrees.empty() && degrees.front() == 0) {
      return degrees.size() > 1 ? SplitAt(degrees[1], 0)
                                : Refuse(PositionProblemCode::MISSING_LONGITUDE, tokens);
    }
    return SplitByCount(tokens);
  }

  CoordinateReading SplitAt(std::size_t at, std::size_t skip) {
    splitAt_ = at;
    skip_ = skip;
    return {};
  }

  template <typename Predicate>
  static std::vector<std::size_t> Positions(Tokens tokens, Predicate predicate) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      if (predicate(tokens[i])) found.push_back(i);
    }
    return found;
  }

  // Letters before the numbers ("N 55 E 37") or after them ("55 N 37 E").
  CoordinateReading SplitByLetters(Tokens tokens, const std::vector<std::size_t>& letters) {
    // "N 55 E 37" has letters at 0 and 2 and splits at the second letter. "55 N 37 E" has them at
    // 1 and 3 and splits just after the first, at 2 as well.
    bool before = letters.front() == 0;
    if (before && letters.size() > 1) return SplitAt(letters[1], 0);
    if (!before && letters.front() + 1 < tokens.size()) return SplitAt(letters.front() + 1, 0);
    // One letter at an end: one coordinate, or two that the letter cannot tell apart.
    Tokens numbers = before ? tokens.subspan(1) : tokens.first(tokens.size() - 1);
    // `numbers` holds neither letters nor separators by now, so this call to Split cannot come
    // back here. "N 55" leaves one number and lacks a longitude; "55 37 N" leaves two, and the
    // letter could belong to either order.
    bool single = !numbers.empty() &&
                  Split(numbers).problem.code == PositionProblemCode::MISSING_LONGITUDE;
    return Refuse(single ? PositionProblemCode::MISSING_LONGITUDE
                         : PositionProblemCode::AMBIGUOUS_ORDER,
                  tokens);
  }

  // Plain numbers: two, four or six of them split in halves.
  CoordinateReading SplitByCount(Tokens tokens) {
    std::size_t count = tokens.size();
    if (count == 1) return Refuse(PositionProblemCode::MISSING_LONGITUDE, tokens);
    if (count > 2 * MAX_PARTS) {
      return Refuse(PositionProblemCode::TRAILING_TEXT, tokens.subspan(2 * MAX_PARTS));
    }
    // Three or five numbers could be divided in more than one way, so no guess is made.
    if (count % 2 != 0) return Refuse(PositionProblemCode::AMBIGUOUS_ORDER, tokens);
    return SplitAt(count / 2, 0);
  }

  // [letter] [-]degrees [minutes [seconds]] [letter]
  CoordinateReading ReadCoordinate(Tokens part, bool last, Coordinate& coordinate) {
    coordinate.offset = part.front().offset;
    coordinate.length = End(part) - coordinate.offset;
    Tokens numbers = part;
    const CoordinateToken* letter = nullptr;
    if (numbers.front().kind == CoordinateTokenKind::HEMISPHERE) {
      letter = &numbers.front();
      numbers = numbers.subspan(1);
    } else if (std::size_t at = FindNot(numbers, CoordinateTokenKind::NUMBER);
               at < numbers.size() && numbers[at].kind == CoordinateTokenKind::HEMISPHERE) {
      letter = &numbers[at];
      if (at + 1 < numbers.size()) return RefuseAfter(numbers.subspan(at + 1), last);
      numbers = numbers.first(at);
    }
    if (std::size_t at = FindNot(numbers, CoordinateTokenKind::NUMBER); at < numbers.size()) {
      return RefuseAfter(numbers.subspan(at), last);
    }
    // A letter with no number, such as the "E" in "55 N E".
    if (numbers.empty()) {
      return Refuse(last ? PositionProblemCode::MISSING_LONGITUDE : PositionProblemCode::UNREADABLE,
                    part);
    }
    if (CoordinateReading r = ReadNumbers(numbers, last, coordinate.degrees); !r.Accepted()) {
      return r;
    }
    if (letter == nullptr) return {};
    // "-55 S" would state the direction twice. Checking the first number is enough, as ReadNumbers
    // refuses a minus on the others.
    if (numbers.front().negative) return Refuse(PositionProblemCode::SIGN_AND_HEMISPHERE, part);
    coordinate.axis = letter->axis;
    if (letter->southOrWest) coordinate.degrees = -coordinate.degrees;
    return {};
  }

  // Returns the size of `tokens` if all are of this kind, so callers compare the result with the
  // size before using it as an index.
  static std::size_t FindNot(Tokens tokens, CoordinateTokenKind kind) {
    auto found = std::find_if(tokens.begin(), tokens.end(),
                              [kind](const CoordinateToken& t) { return t.kind != kind; });
    return found - tokens.begin();
  }

  // What follows a complete coordinate is trailing text after the second one,
  // and unreadable inside the first.
  CoordinateReading RefuseAfter(Tokens extra, bool last) const {
    return Refuse(last ? PositionProblemCode::TRAILING_TEXT : PositionProblemCode::UNREADABLE,
                  extra);
  }

  // Adds up degrees, minutes and seconds: 55° 45' 20.88" gives 55 + 0.75 + 0.0058 = 55.7558. A
  // number's place in the sequence decides its unit, and a mark may only confirm it.
  CoordinateReading ReadNumbers(Tokens numbers, bool last, double& degrees) const {
    if (numbers.size() > MAX_PARTS) return RefuseAfter(numbers.subspan(MAX_PARTS), last);
    static constexpr std::array<CoordinateMark, MAX_PARTS> EXPECTED{
        CoordinateMark::DEGREES, CoordinateMark::MINUTES, CoordinateMark::SECONDS};
    static constexpr std::array<PositionProblemCode, MAX_PARTS> RANGE{
        PositionProblemCode::NONE, PositionProblemCode::MINUTES_OUT_OF_RANGE,
        PositionProblemCode::SECONDS_OUT_OF_RANGE};
    static constexpr std::array<double, MAX_PARTS> SCALE{1.0, MINUTES_PER_DEGREE,
                                                         SECONDS_PER_DEGREE};
    double sum = 0.0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const CoordinateToken& number = numbers[i];
      // Three things are refused: a mark that belongs to another place, a minus after the first
      // number, and a fraction followed by a smaller unit, as in "55.5 30".
      bool misplaced = (number.mark != CoordinateMark::NONE && number.mark != EXPECTED[i]) ||
                       (i > 0 && number.negative) || (number.fraction && i + 1 < numbers.size());
      if (misplaced) return Refuse(PositionProblemCode::UNREADABLE, numbers.subspan(i, 1));
      // Minutes and seconds share the limit of 60, which is itself excluded. Degrees are checked
      // in Combine, once the axis is known.
      if (i > 0 && number.value >= MINUTES_PER_DEGREE) {
        return Refuse(RANGE[i], numbers.subspan(i, 1));
      }
      sum += number.value / SCALE[i];
    }
    // The sign applies to the whole sum: "-55 30" is -55.5, not -54.5. Taking it from the flag
    // also keeps it for "-0 30", which is -0.5.
    degrees = numbers.front().negative ? -sum : sum;
    return {};
  }

  // Letters decide which is which; without them latitude comes first.
  CoordinateReading Combine(Coordinate a, Coordinate b) const {
    if (a.axis != Axis::NONE && a.axis == b.axis) {
      return Refuse(PositionProblemCode::AMBIGUOUS_ORDER, b.offset, b.length);
    }
    // One letter is enough to settle the order. The offsets are swapped along with the degrees, so
    // a range problem still quotes the right piece. Exactly 90 and 180 degrees pass.
    if (a.axis == Axis::LONGITUDE || b.axis == Axis::LATITUDE) std::swap(a, b);
    if (std::abs(a.degrees) > MAX_LATITUDE) {
      return Refuse(PositionProblemCode::LATITUDE_OUT_OF_RANGE, a.offset, a.length);
    }
    if (std::abs(b.degrees) > MAX_LONGITUDE) {
      return Refuse(PositionProblemCode::LONGITUDE_OUT_OF_RANGE, b.offset, b.length);
    }
    CoordinateReading reading;
    reading.position = {a.degrees, b.degrees};
    return reading;
  }

  std::string_view text_;
  std::size_t splitAt_ = 0;
  std::size_t skip_ = 0;
};

// Ten decimals keep the position within 5e-11 degrees (about 5 micrometres).
constexpr int EXACT_DECIMALS = 10;

// The decimal comma of Russian texts, "55,7558, 37,6173": every comma between
// two digits made a point. Tried only on a text refused as it stands, so a
// comma that parts two numbers ("55,37") is never read as a decimal comma.
std::string WithDecimalPoints(std::string_view text) {
  std::string pointed(text);
  // The bounds leave out the first and last characters, so both neighbours exist, and `i + 1`
  // keeps an empty text from wrapping around. "55,7558, 37,6173" becomes "55.7558, 37.6173": the
  // middle comma is followed by a space and stays a separator.
  for (std::size_t i = 1; i + 1 < pointed.size(); ++i) {
    bool digits = std::isdigit(static_cast<unsigned char>(pointed[i - 1])) &&
                  std::isdigit(static_cast<unsigned char>(pointed[i + 1]));
    if (pointed[i] == ',' && digits) pointed[i] = '.';
  }
  return pointed;
}

}  // namespace

CoordinateReading ParsePlainCoordinates(std::string_view text) {
  CoordinateReading reading = CoordinateReader(text).Read();
  if (reading.Accepted()) return reading;
  std::string pointed = WithDecimalPoints(text);
  if (pointed == text) return reading;
  CoordinateReading retried = CoordinateReader(pointed).Read();
  // If both attempts fail, the first problem is returned, because it quotes the text as it was
  // typed.
  return retried.Accepted() ? retried : reading;
}

CoordinateReading ParseCoordinates(std::string_view text) {
  // A text that looks like a link is never retried as plain coordinates; the link parser's problem
  // is passed on.
  if (!LooksLikeGeoLink(text)) return ParsePlainCoordinates(text);
  GeoLinkReading link = ParseGeoLink(text);
  return {link.link.position, link.problem};
}

std::string FormatCoordinates(GeoPosition position) {
  return FormatDegrees(position.latitude) + ", " + FormatDegrees(position.longitude);
}

std::string FormatDegrees(double degrees) {
  // Room for any double in fixed notation: at most 309 digits before the point, plus a sign, the
  // point and ten decimals.
  std::array<char, 400> digits;
  auto result = std::to_chars(digits.data(), digits.data() + digits.size(), degrees,
                              std::chars_format::fixed, EXACT_DECIMALS);
  std::string_view written(digits.data(), result.ptr - digits.data());
  // to_chars writes no terminating null, hence the view up to `result.ptr`. Ten decimals are
  // written even for a whole number, so the trimming stops at the point at the latest:
  // "100.0000000000" becomes "100." and then "100".
  written = written.substr(0, written.find_last_not_of('0') + 1);
  if (written.ends_with('.')) written.remove_suffix(1);
  return std::string(written);
}

}  // namespace tovrik
