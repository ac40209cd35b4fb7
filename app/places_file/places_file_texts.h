#pragma once

// The texts of reading and writing places files, Russian, with QString::arg
// placeholders.

namespace tovrik {

inline constexpr const char* CANNOT_OPEN_TEXT = "Не удаётся открыть файл: %1";
inline constexpr const char* TOO_LARGE_TEXT = "Файл больше 20 МБ, такой файл мест не читается";
inline constexpr const char* NOT_PLACES_TEXT = "Это не файл мест GPX, KML или GeoJSON";
inline constexpr const char* DTD_TEXT =
    "Файл объявляет свой DTD (сущности), такие файлы не читаются";
inline constexpr const char* TOO_DEEP_TEXT = "Слишком глубокая вложенность, строка %1";
inline constexpr const char* MALFORMED_TEXT = "Ошибка в файле, строка %1: %2";
inline constexpr const char* NO_FEATURES_TEXT = "В файле GeoJSON нет Feature или FeatureCollection";
inline constexpr const char* CANNOT_WRITE_TEXT = "Не удаётся записать файл «%1»: %2";

inline constexpr const char* NO_NAME_TEXT = "нет имени";
inline constexpr const char* NOT_A_POINT_TEXT = "не точка: %1";
inline constexpr const char* NO_GEOMETRY_TEXT = "нет геометрии";
inline constexpr const char* NO_POSITION_TEXT = "нет координат";

}  // namespace tovrik
