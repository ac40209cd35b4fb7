/*
 * Holds the messages that the places-file sources share, marked for translation here and
 * translated where they are used. Those up to CANNOT_WRITE_TEXT concern a file as a whole; the
 * ones after it give the reason a single entry was skipped.
 */
#pragma once

#include "res/translated.h"

// The texts of reading and writing places files, Russian, with QString::arg
// placeholders.

namespace tovrik {

inline constexpr const char* CANNOT_OPEN_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Не удаётся открыть файл: %1");
// The size is written out by hand, so it has to change together with PLACES_FILE_MAX_BYTES.
inline constexpr const char* TOO_LARGE_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Файл больше 20 МБ, такой файл мест не читается");
inline constexpr const char* NOT_PLACES_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Это не файл мест GPX, KML или GeoJSON");
inline constexpr const char* DTD_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Файл объявляет свой DTD (сущности), такие файлы не читаются");
inline constexpr const char* TOO_DEEP_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Слишком глубокая вложенность, строка %1");
// %1 is the line and %2 the parser's own message, so the arguments must be given in that order.
inline constexpr const char* MALFORMED_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Ошибка в файле, строка %1: %2");
inline constexpr const char* NO_FEATURES_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "В файле GeoJSON нет Feature или FeatureCollection");
inline constexpr const char* CANNOT_WRITE_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Не удаётся записать файл «%1»: %2");

// Short and in lower case, because an import prints it after the line number.
inline constexpr const char* NO_NAME_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "нет имени");
// %1 is the geometry type found in the file, such as LineString.
inline constexpr const char* NOT_A_POINT_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "не точка: %1");
inline constexpr const char* NO_GEOMETRY_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "нет геометрии");
inline constexpr const char* NO_POSITION_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "нет координат");

}  // namespace tovrik
