/*
 * Cuts a typed position into numbers, hemisphere letters and separators in one pass from left to
 * right. Run skips white space and calls ReadToken, which tries a separator, a number, a letter
 * and last a word; a word is whatever the others could not read, and it sets the problem that
 * stops the loop. Each step either moves at_ forward or sets that problem, so the loop ends.
 * Whether the tokens make sense together, such as minutes below 60 or a latitude within its range,
 * is not checked here.
 */
#include "domain/coordinate_tokens.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string>

namespace tovrik {
namespace {

struct Spelling {
  std::string_view text;
  CoordinateMark mark;
};

// Longest first, so that two apostrophes are read as seconds, not as minutes.
constexpr std::array<Spelling, 10> MARKS{{
    {"''", CoordinateMark::SECONDS},
    {"\u00B0", CoordinateMark::DEGREES},
    {"\u00BA", CoordinateMark::DEGREES},
    {"\u02DA", CoordinateMark::DEGREES},
    {"'", CoordinateMark::MINUTES},
    {"\u2032", CoordinateMark::MINUTES},
    {"\u2019", CoordinateMark::MINUTES},
    {"\"", CoordinateMark::SECONDS},
    {"\u2033", CoordinateMark::SECONDS},
    {"\u201D", CoordinateMark::SECONDS},
}};

struct Letter {
  std::string_view text;
  Axis axis;
  bool southOrWest;
  std::string_view russianSuffix;  // ".ш." or ".д." may follow a Russian letter
};

// Both cases are listed because matching compares bytes, and ASCII case folding cannot join the
// Russian ones: in UTF-8 capital С is D0 A1 and small с is D1 81.
constexpr std::array<Letter, 16> LETTERS{{
    {"N", Axis::LATITUDE, false, {}},  {"n", Axis::LATITUDE, false, {}},
    {"S", Axis::LATITUDE, true, {}},   {"s", Axis::LATITUDE, true, {}},
    {"E", Axis::LONGITUDE, false, {}}, {"e", Axis::LONGITUDE, false, {}},
    {"W", Axis::LONGITUDE, true, {}},  {"w", Axis::LONGITUDE, true, {}},
    {"С", Axis::LATITUDE, false, "ш"},  {"с", Axis::LATITUDE, false, "ш"},
    {"Ю", Axis::LATITUDE, true, "ш"},   {"ю", Axis::LATITUDE, true, "ш"},
    {"В", Axis::LONGITUDE, false, "д"}, {"в", Axis::LONGITUDE, false, "д"},
    {"З", Axis::LONGITUDE, true, "д"},  {"з", Axis::LONGITUDE, true, "д"},
}};

constexpr std::array<std::string_view, 3> NOT_FINITE_WORDS{"nan", "inf", "infinity"};
constexpr std::string_view UNICODE_MINUS = "\u2212";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsSeparator(char c) { return c == ',' || c == ';'; }

// Setting bit 0x20 turns an ASCII capital into its small letter. Passing both ends to std::equal
// makes texts of different length unequal, so "info" does not match "inf".
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return (x | 0x20) == (y | 0x20);
  });
}

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : text_(text) {}

  CoordinateTokens Run() {
    SkipSpace();
    while (at_ < text_.size() && result_.problem.code == PositionProblemCode::NONE) {
      ReadToken();
      SkipSpace();
    }
    // Moves the result out, so a Tokenizer serves for one Run.
    return std::move(result_);
  }

 private:
  std::string_view Rest() const { return text_.substr(at_); }
  char Peek(std::size_t ahead = 0) const {
    return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
  }

  void SkipSpace() {
    while (at_ < text_.size()) {
      if (IsSpace(text_[at_])) {
        ++at_;
      } else if (Rest().starts_with("\u00A0")) {
        // The no-break space takes two bytes in UTF-8.
        at_ += 2;
      } else {
        return;
      }
    }
  }

  std::size_t SignLength() const {
    if (Peek() == '-' || Peek() == '+') return 1;
    return Rest().starts_with(UNICODE_MINUS) ? UNICODE_MINUS.size() : 0;
  }

  // ".5" starts a number; a lone "." or "-" does not and ends up in ReadWord.
  bool StartsNumber(std::size_t from) const {
    return IsDigit(Peek(from)) || (Peek(from) == '.' && IsDigit(Peek(from + 1)));
  }

  void ReadToken() {
    // A comma ends a number here: "55,7558" becomes 55, a separator and 7558.
    if (IsSeparator(Peek())) {
      result_.tokens.push_back({CoordinateTokenKind::SEPARATOR, at_, 1});
      ++at_;
    } else if (std::size_t sign = SignLength(); StartsNumber(sign)) {
      ReadNumber(sign);
    } else if (!ReadLetter()) {
      ReadWord(sign);
    }
  }

  void ReadNumber(std::size_t signLength) {
    CoordinateToken token{CoordinateTokenKind::NUMBER, at_, 0};
    // Must be read before at_ moves, while Peek still shows the sign; a sign other than '+' is a
    // minus, ASCII or Unicode.
    token.negative = signLength > 0 && Peek() != '+';
    std::size_t begin = at_ + signLength;
    std::size_t end = begin;
    while (end < text_.size() && IsDigit(text_[end])) ++end;
    if (end < text_.size() && text_[end] == '.') {
      token.fraction = true;
      ++end;
      while (end < text_.size() && IsDigit(text_[end])) ++end;
    }
    token.value = ReadMagnitude(text_.substr(begin, end - begin));
    at_ = end;
    if (StartsExponent()) {
      // Goes back to the start of the number, so that ReadWord reports "1e5" whole and not just
      // its tail.
      at_ = token.offset;
      ReadWord(0);
      return;
    }
    ReadMark(token);
    token.length = at_ - token.offset;
    result_.tokens.push_back(token);
  }

  // "1e5": read as a whole and refused, while "55N37E" stays letters.
  bool StartsExponent() const {
    if (Peek() != 'e' && Peek() != 'E') return false;
    // The digit is looked for at 2 in "37E-5" and at 1 in "37E5"; "37E" at the end of the text has
    // none, so its E is left to ReadLetter.
    std::size_t digit = Peek(1) == '-' || Peek(1) == '+' ? 2 : 1;
    return IsDigit(Peek(digit));
  }

  // Too many digits for a double: a huge magnitude stays huge (and is refused
  // for its range), a vanishing one becomes 0.
  static double ReadMagnitude(std::string_view digits) {
    double value = 0.0;
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars leaves value untouched when out of range, so the digits must tell which limit was
    // passed: a non-zero digit before the point means too large, otherwise too small.
    if (result.ec != std::errc::result_out_of_range) return value;
    bool whole = digits.substr(0, digits.find('.')).find_first_not_of('0') != std::string_view::npos;
    return whole ? std::numeric_limits<double>::infinity() : 0.0;
  }

  // A mark may stand apart from its number ("55 °"); 'd' only right after it.
  void ReadMark(CoordinateToken& token) {
    // Without the look at the next character, the first letter of a word such as "deg" would be
    // taken as a mark.
    if ((Peek() == 'd' || Peek() == 'D') && !IsAsciiLetter(Peek(1))) {
      token.mark = CoordinateMark::DEGREES;
      ++at_;
      return;
    }
    std::size_t numberEnd = at_;
    SkipSpace();
    for (const Spelling& spelling : MARKS) {
      if (Rest().starts_with(spelling.text)) {
        token.mark = spelling.mark;
        at_ += spelling.text.size();
        return;
      }
    }
    // No mark found: gives back the skipped spaces, so that the token's length ends with the
    // number.
    at_ = numberEnd;
  }

  bool ReadLetter() {
    for (const Letter& letter : LETTERS) {
      if (!Rest().starts_with(letter.text)) continue;
      std::size_t end = at_ + letter.text.size();
      if (!letter.russianSuffix.empty()) end = AfterRussianSuffix(end, letter.russianSuffix);
      // A letter that runs on into another begins a word: "North" goes to ReadWord and is refused
      // whole, while "N55" passes.
      if (end < text_.size() && (IsAsciiLetter(text_[end]) || IsCyrillicLead(text_[end]))) {
        return false;
      }
      CoordinateToken token{CoordinateTokenKind::HEMISPHERE, at_, end - at_};
      token.axis = letter.axis;
      token.southOrWest = letter.southOrWest;
      result_.tokens.push_back(token);
      at_ = end;
      return true;
    }
    return false;
  }

  // "с.ш." or "сш": the letter with the word for latitude or longitude.
  std::size_t AfterRussianSuffix(std::size_t end, std::string_view suffix) const {
    // For "с.ш." at the start of the text, end is 2; the first point moves `at` to 3, the letter
    // to 5 and the last point to 6. Without the suffix the first point is given back too.
    std::size_t at = end;
    if (at < text_.size() && text_[at] == '.') ++at;
    if (text_.substr(at).starts_with(suffix)) {
      at += suffix.size();
      if (at < text_.size() && text_[at] == '.') ++at;
      return at;
    }
    return end;
  }

  static bool IsCyrillicLead(char c) { return c == '\xD0' || c == '\xD1'; }

  // Anything else up to the next space or separator is at fault as a whole.
  void ReadWord(std::size_t signLength) {
    std::size_t end = at_;
    while (end < text_.size() && !IsSpace(text_[end]) && !IsSeparator(text_[end])) ++end;
    std::string_view word = text_.substr(at_, end - at_);
    // Dropping the sign lets "-inf" match "inf". at_ stays at the start of the word, since the
    // problem set here ends Run's loop.
    std::string_view letters = word.substr(signLength);
    bool notFinite = std::any_of(NOT_FINITE_WORDS.begin(), NOT_FINITE_WORDS.end(),
                                 [&](std::string_view w) { return EqualsIgnoringCase(letters, w); });
    result_.problem = {notFinite ? PositionProblemCode::NOT_FINITE : PositionProblemCode::UNREADABLE,
                       std::string(word), at_};
  }

  // A view of the caller's text, needed only during Run: tokens hold offsets, and the problem
  // keeps its own copy of the word.
  std::string_view text_;
  std::size_t at_ = 0;
  CoordinateTokens result_;
};

}  // namespace

CoordinateTokens TokenizeCoordinates(std::string_view text) { return Tokenizer(text).Run(); }

}  // namespace tovrik
