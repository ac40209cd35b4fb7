/*
 * Picks the plural form from the last two digits of the count, ignoring its sign.
 */
#include "ui/count_text.h"

#include "res/string_table.h"

namespace tovrik {

QString CountText(const CountForms& forms, long long count) {
  const long long lastTwo = (count < 0 ? -count : count) % 100;
  const long long last = lastTwo % 10;
  const char* form = forms.many;
  // 112 leaves 12 and keeps `many`; 122 leaves 22, whose last digit 2 gives `few`.
  if (lastTwo < 11 || lastTwo > 14) {
    if (last == 1) form = forms.one;
    if (last >= 2 && last <= 4) form = forms.few;
  }
  return Translated(form).arg(count);
}

}  // namespace tovrik
