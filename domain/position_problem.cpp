/*
 * Turns a refusal code into the Russian text shown to the user, using the code's value as an index
 * into one constant table.
 */
#include "domain/position_problem.h"

#include <array>

namespace tovrik {
namespace {

// Indexed by PositionProblemCode; numbers from 2300 in the code's order.
constexpr std::array<StringResource, 18> PROBLEM_TEXTS{{
    {2300, ""},
    {2301, "Введите координаты"},
    {2302, "Не удаётся прочитать координаты: «%1»"},
    {2303, "«%1» не число"},
    {2304, "Широта «%1» вне пределов от -90 до 90"},
    {2305, "Долгота «%1» вне пределов от -180 до 180"},
    {2306, "Минут должно быть меньше 60: «%1»"},
    {2307, "Секунд должно быть меньше 60: «%1»"},
    {2308, "Нет долготы после «%1»"},
    {2309, "Лишний текст после координат: «%1»"},
    {2310, "Неясно, где широта, а где долгота: «%1»"},
    {2311, "Минус и буква полушария вместе: «%1»"},
    {2312, "Это не ссылка geo:"},
    {2313, "Ссылка geo: длиннее 2 КБ"},
    {2314, "Неверная %-кодировка в ссылке: «%1»"},
    {2315, "Система координат «%1» не поддерживается, только wgs84"},
    {2316, "Неверная точность в ссылке: «%1»"},
    {2317, "В ссылке нет координат: «%1»"},
}};

}  // namespace

// Enum values run from 0 without gaps, so LATITUDE_OUT_OF_RANGE is 4 and selects entry 2304. A
// code inserted mid-enum needs its row at the same place; at() throws for an index past the table.
const StringResource& PositionProblemText(PositionProblemCode code) {
  return PROBLEM_TEXTS.at(static_cast<std::size_t>(code));
}

std::span<const StringResource> PositionProblemTexts() { return PROBLEM_TEXTS; }

// Replaces the first %1 only and does not rescan, so a part containing %1 is shown as it stands.
std::string DescribePositionProblem(const PositionProblem& problem) {
  std::string text = PositionProblemText(problem.code).text;
  if (auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, problem.part);
  return text;
}

}  // namespace tovrik
