#include "res/string_table.h"

#include <algorithm>
#include <array>

#include "domain/position_problem.h"
#include "reminder/reminder_strings.h"
#include "res/resource_ids.h"

namespace tovrik {
namespace {

// Sorted by number. The notifier's strings are defined with the notifier.
constexpr std::array STRINGS{
    StringResource{IDS_OK, "OK"},
    StringResource{IDS_CANCEL, "Отмена"},
    StringResource{IDS_MENU, "Меню"},
    StringResource{IDS_GPS_UNAVAILABLE, "GPS недоступен"},
    StringResource{IDS_SEARCHING, "Определение положения..."},
    StringResource{IDS_GPS_STARTED, "Старт GPS"},
    DONE_BUTTON_STRING,
    StringResource{IDS_UNDONE, "Включить"},
    StringResource{IDS_PLACE, "Место"},
    StringResource{IDS_TASK, "Задача"},
    StringResource{IDS_PLACES, "Места:"},
    StringResource{IDS_ENTER_NAME, "Введите имя"},
    StringResource{IDS_HINT_POCKETPC, "Выберите, чтобы доб. задание"},
    StringResource{IDS_HINT_SMARTPHONE, "Добавить задание сюда"},
    StringResource{IDS_METRES, "Метры"},
    StringResource{IDS_MILES, "Мили"},
    StringResource{IDS_KNOTS, "Узлы/морские мили"},
    StringResource{IDS_SECONDS_AGO, "секунд назад"},
    REMINDER_ROW_STRING,
    StringResource{IDS_CHOOSE_PLACE, "Выберите хотя бы одно место"},
    StringResource{IDS_SYSTEM_GPS, "Системные настройки"},
    StringResource{IDS_NO_POSITION_YET, "Положение по GPS пока неизвестно: введите координаты."},
    StringResource{IDS_NO_PLACES_YET, "Мест пока нет. Нажмите «Новое место...», чтобы добавить место."},
    StringResource{IDS_CHOOSE_PLACES, "Выбрать места"},
    StringResource{IDS_DELETE_PLACE, "Удалить место «%1»?"},
    StringResource{IDS_DELETE_PLACE_IN_USE, "Удалить место «%1»?\nЕго используют задачи: %2."},
    StringResource{IDS_DELETE_PLACES, "Удалить выбранные места (%1)?"},
    StringResource{IDS_DELETE_PLACES_IN_USE, "Удалить выбранные места (%1)?\nИх используют задачи: %2."},
    StringResource{IDS_TASK_WITHOUT_PLACE, "Задача не привязана ни к одному месту и не напомнит. Откройте её, чтобы выбрать места."},
    APPLICATION_TITLE_STRING,
};

static_assert(std::is_sorted(STRINGS.begin(), STRINGS.end(),
                             [](auto a, auto b) { return a.id < b.id; }));
static_assert(DONE_BUTTON_STRING.id == IDS_DONE && REMINDER_ROW_STRING.id == IDS_REMINDER_ROW &&
              APPLICATION_TITLE_STRING.id == IDS_APPLICATION_TITLE);

}  // namespace

std::string_view LoadString(int id) {
  auto found = std::lower_bound(STRINGS.begin(), STRINGS.end(), id,
                                [](const StringResource& s, int wanted) { return s.id < wanted; });
  if (found != STRINGS.end() && found->id == id) return found->text;
  // The engine keeps its own texts beside the code that uses them.
  for (const StringResource& text : PositionProblemTexts()) {
    if (text.id == id) return text.text;
  }
  return {};
}

}  // namespace tovrik
