/*
 * Maps string numbers to source texts and, through Qt's translation lookup, to texts in the user's
 * language. The table is constant and sorted, which lets LoadString search it by halves, and Text
 * translates what LoadString finds. Static assertions stop the build when the order breaks or when
 * a notifier string differs from its copy here. A number without a row gives an empty result from
 * both functions.
 */
#include "res/string_table.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <string_view>

#include "reminder/reminder_strings.h"
#include "res/resource_ids.h"

namespace tovrik {
namespace {

// Sorted by number. The notifier's strings are defined with the notifier and
// repeated here, checked equal below, so that the translation files find them.
constexpr std::array STRINGS{
    StringResource{IDS_OK, QT_TRANSLATE_NOOP("Tovrik", "OK")},
    StringResource{IDS_CANCEL, QT_TRANSLATE_NOOP("Tovrik", "Отмена")},
    StringResource{IDS_MENU, QT_TRANSLATE_NOOP("Tovrik", "Меню")},
    StringResource{IDS_GPS_UNAVAILABLE, QT_TRANSLATE_NOOP("Tovrik", "GPS недоступен")},
    StringResource{IDS_SEARCHING, QT_TRANSLATE_NOOP("Tovrik", "Определение положения...")},
    StringResource{IDS_GPS_STARTED, QT_TRANSLATE_NOOP("Tovrik", "Старт GPS")},
    StringResource{IDS_DONE, QT_TRANSLATE_NOOP("Tovrik", "Выполнить")},
    StringResource{IDS_UNDONE, QT_TRANSLATE_NOOP("Tovrik", "Включить")},
    StringResource{IDS_PLACE, QT_TRANSLATE_NOOP("Tovrik", "Место")},
    StringResource{IDS_TASK, QT_TRANSLATE_NOOP("Tovrik", "Задача")},
    StringResource{IDS_PLACES, QT_TRANSLATE_NOOP("Tovrik", "Места:")},
    StringResource{IDS_ENTER_NAME, QT_TRANSLATE_NOOP("Tovrik", "Введите имя")},
    StringResource{IDS_HINT_POCKETPC, QT_TRANSLATE_NOOP("Tovrik", "Выберите, чтобы доб. задание")},
    StringResource{IDS_HINT_SMARTPHONE, QT_TRANSLATE_NOOP("Tovrik", "Добавить задание сюда")},
    StringResource{IDS_METRES, QT_TRANSLATE_NOOP("Tovrik", "Метры")},
    StringResource{IDS_MILES, QT_TRANSLATE_NOOP("Tovrik", "Мили")},
    StringResource{IDS_KNOTS, QT_TRANSLATE_NOOP("Tovrik", "Узлы/морские мили")},
    StringResource{IDS_SECONDS_AGO, QT_TRANSLATE_NOOP("Tovrik", "секунд назад")},
    StringResource{IDS_REMINDER_ROW, QT_TRANSLATE_NOOP("Tovrik", "<b>%s</b> в %d метрах - %s")},
    StringResource{IDS_CHOOSE_PLACE, QT_TRANSLATE_NOOP("Tovrik", "Выберите хотя бы одно место")},
    StringResource{IDS_SYSTEM_GPS, QT_TRANSLATE_NOOP("Tovrik", "Системные настройки")},
    StringResource{IDS_REMINDER_ROW_FEET,
                   QT_TRANSLATE_NOOP("Tovrik", "<b>%s</b> в %d футах - %s")},
    StringResource{IDS_FEET, QT_TRANSLATE_NOOP("Tovrik", "футов")},
    StringResource{IDS_MPH, QT_TRANSLATE_NOOP("Tovrik", "миль/ч")},
    StringResource{IDS_KNOTS_UNIT, QT_TRANSLATE_NOOP("Tovrik", "узлов")},
    // The readers of typed positions and geo: links, repeated from the domain.
    StringResource{2301, QT_TRANSLATE_NOOP("Tovrik", "Введите координаты")},
    StringResource{2302, QT_TRANSLATE_NOOP("Tovrik", "Не удаётся прочитать координаты: «%1»")},
    StringResource{2303, QT_TRANSLATE_NOOP("Tovrik", "«%1» не число")},
    StringResource{2304, QT_TRANSLATE_NOOP("Tovrik", "Широта «%1» вне пределов от -90 до 90")},
    StringResource{2305, QT_TRANSLATE_NOOP("Tovrik", "Долгота «%1» вне пределов от -180 до 180")},
    StringResource{2306, QT_TRANSLATE_NOOP("Tovrik", "Минут должно быть меньше 60: «%1»")},
    StringResource{2307, QT_TRANSLATE_NOOP("Tovrik", "Секунд должно быть меньше 60: «%1»")},
    StringResource{2308, QT_TRANSLATE_NOOP("Tovrik", "Нет долготы после «%1»")},
    StringResource{2309, QT_TRANSLATE_NOOP("Tovrik", "Лишний текст после координат: «%1»")},
    StringResource{2310, QT_TRANSLATE_NOOP("Tovrik", "Неясно, где широта, а где долгота: «%1»")},
    StringResource{2311, QT_TRANSLATE_NOOP("Tovrik", "Минус и буква полушария вместе: «%1»")},
    StringResource{2312, QT_TRANSLATE_NOOP("Tovrik", "Это не ссылка geo:")},
    StringResource{2313, QT_TRANSLATE_NOOP("Tovrik", "Ссылка geo: длиннее 2 КБ")},
    StringResource{2314, QT_TRANSLATE_NOOP("Tovrik", "Неверная %-кодировка в ссылке: «%1»")},
    StringResource{2315,
                   QT_TRANSLATE_NOOP("Tovrik", "Система координат «%1» не поддерживается, только wgs84")},
    StringResource{2316, QT_TRANSLATE_NOOP("Tovrik", "Неверная точность в ссылке: «%1»")},
    StringResource{2317, QT_TRANSLATE_NOOP("Tovrik", "В ссылке нет координат: «%1»")},
    StringResource{IDS_NO_POSITION_YET,
                   QT_TRANSLATE_NOOP("Tovrik", "Положение по GPS пока неизвестно: введите координаты.")},
    StringResource{IDS_NO_PLACES_YET,
                   QT_TRANSLATE_NOOP("Tovrik", "Мест пока нет. Нажмите «Новое место...», чтобы добавить место.")},
    StringResource{IDS_CHOOSE_PLACES, QT_TRANSLATE_NOOP("Tovrik", "Выбрать места")},
    StringResource{IDS_DELETE_PLACE, QT_TRANSLATE_NOOP("Tovrik", "Удалить место «%1»?")},
    StringResource{IDS_DELETE_PLACE_IN_USE,
                   QT_TRANSLATE_NOOP("Tovrik", "Удалить место «%1»?\nЕго используют задачи: %2.")},
    StringResource{IDS_DELETE_PLACES, QT_TRANSLATE_NOOP("Tovrik", "Удалить выбранные места (%1)?")},
    StringResource{IDS_DELETE_PLACES_IN_USE,
                   QT_TRANSLATE_NOOP("Tovrik", "Удалить выбранные места (%1)?\nИх используют задачи: %2.")},
    StringResource{IDS_TASK_WITHOUT_PLACE,
                   QT_TRANSLATE_NOOP("Tovrik",
                                     "Задача не привязана ни к одному месту и не напомнит. "
                                     "Откройте её, чтобы выбрать места.")},
    StringResource{IDS_APPLICATION_TITLE, QT_TRANSLATE_NOOP("Tovrik", "Tovrik")},
};

// The binary search in LoadString relies on this order, so a new row goes in at its number's
// place: 2102 would belong between IDS_REMINDER_ROW_FEET (2101) and IDS_FEET (2104). Equal numbers
// pass this check, and the search would then find only the first of them, so give each row a
// number of its own.
static_assert(std::is_sorted(STRINGS.begin(), STRINGS.end(),
                             [](auto a, auto b) { return a.id < b.id; }));

// True only if one and the same row has both the number and the text; a match of the number alone
// is not enough.
constexpr bool Holds(const StringResource& engine) {
  return std::any_of(STRINGS.begin(), STRINGS.end(), [&engine](const StringResource& s) {
    // The string_view makes this compare characters; two plain pointers would be compared by
    // address, which says nothing about the texts.
    return s.id == engine.id && std::string_view(s.text) == engine.text;
  });
}
// The source text is the key by which Qt finds a translation, so a notifier text that differed
// from its row by one character would miss it and appear untranslated. Change such a text in both
// places together. Rows 2301 to 2317, repeated from the domain, are outside this check.
static_assert(Holds(DONE_BUTTON_STRING) && Holds(REMINDER_ROW_STRING) &&
              Holds(REMINDER_ROW_FEET_STRING) && Holds(APPLICATION_TITLE_STRING));

}  // namespace

std::string_view LoadString(int id) {
  // Finds the first row whose number is not below `id`, which need not be the row asked for: 2003
  // has no row, so the search stops at IDS_MENU (2004).
  auto found = std::lower_bound(STRINGS.begin(), STRINGS.end(), id,
                                [](const StringResource& s, int wanted) { return s.id < wanted; });
  // The end must be tested before the row is read, since a number above the last row's leaves
  // `found` past the table. The comparison of numbers then turns away a neighbour such as 2004
  // found for 2003.
  if (found != STRINGS.end() && found->id == id) return found->text;
  return {};
}

// Placeholders such as %1 or %d are still in the result; filling them in is left to the caller.
QString Text(int id) {
  std::string_view source = LoadString(id);
  // Translated() expects a zero-terminated string. data() provides one because LoadString returns
  // the view of a whole literal; a view of part of a text would run on past its end. An empty view
  // may have no characters behind it at all, so it is answered before this call.
  return source.empty() ? QString() : Translated(source.data());
}

}  // namespace tovrik
