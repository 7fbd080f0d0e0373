#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Stateless converters from table text to values. Number converters give 0 on text that is not a
// number of their kind; the list converters split at every character of `separators`.
class CSVHelper {
public:
    static constexpr std::string_view Sysm_Tab = "\t";
    static constexpr std::string_view Sysm_Comma = ",";

    struct Vector4 {
        float x = 0, y = 0, z = 0, w = 0;
        constexpr bool operator==(const Vector4&) const = default;
    };
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
        constexpr bool operator==(const Rect&) const = default;
    };

    // Rows at each line feed; a carriage return stays with the row it ends.
    [[nodiscard]] static std::vector<std::string> StringToLines(std::string_view text);
    [[nodiscard]] static std::vector<std::string> StringToCells(std::string_view line);

    [[nodiscard]] static std::string GetString(std::string_view s) { return std::string(s); }
    [[nodiscard]] static float GetSingle(std::string_view s);
    // Float precision, and unlike GetSingle no white space is allowed around the number.
    [[nodiscard]] static double GetDouble(std::string_view s);
    [[nodiscard]] static std::int32_t GetInt32(std::string_view s);
    [[nodiscard]] static std::uint32_t GetUInt32(std::string_view s);
    [[nodiscard]] static std::int16_t GetInt16(std::string_view s);
    [[nodiscard]] static std::uint16_t GetUInt16(std::string_view s);
    [[nodiscard]] static std::uint8_t GetByte(std::string_view s);
    // False only for exactly "0".
    [[nodiscard]] static bool GetBoolean(std::string_view s) { return s != "0"; }

    // Every separator counts: "" is {0} and "3~~5" is {3, 0, 5}.
    [[nodiscard]] static std::vector<std::int32_t> TransStrToIntList(std::string_view arg,
                                                                     std::string_view separators);
    [[nodiscard]] static std::vector<std::uint32_t> TransStrToUintList(std::string_view arg,
                                                                       std::string_view separators);
    [[nodiscard]] static std::vector<std::uint8_t> TransStrToByteList(std::string_view arg,
                                                                      std::string_view separators);
    [[nodiscard]] static std::vector<float> TransStrToFloatList(std::string_view arg,
                                                                std::string_view separators);
    [[nodiscard]] static std::vector<double> TransStrToDoubleList(std::string_view arg,
                                                                  std::string_view separators);
    // Empty for a blank cell; otherwise the pieces with every double quote removed.
    [[nodiscard]] static std::vector<std::string> TransStrToStringList(std::string_view arg,
                                                                       std::string_view separators);
    // Every whole number from min(a, b) to max(a, b) of "a~b"; ranges longer than
    // MaxRangeLength are refused (empty, with an error) rather than filling memory.
    [[nodiscard]] static std::vector<std::uint32_t> TransRangeStrToUintList(
        std::string_view arg, std::string_view separators);
    static constexpr std::uint64_t MaxRangeLength = 100000;

    [[nodiscard]] static engine::Vector2 TransToVector2(std::string_view arg,
                                                        std::string_view separators);
    // "0" is the zero vector, two pieces leave z at 0; a single other piece has no vector.
    [[nodiscard]] static std::optional<engine::Vector3> TransToVector3(std::string_view arg,
                                                                       std::string_view separators);
    [[nodiscard]] static Vector4 TransToVector4(std::string_view arg, std::string_view separators);
    // Pieces are x, y, height, width in this order.
    [[nodiscard]] static Rect TransToRect(std::string_view arg, std::string_view separators);
    // "r~g~b" of 0-255 components, alpha 0; "0" is opaque white; fewer than three pieces has no
    // colour.
    [[nodiscard]] static std::optional<engine::Color> TransStrToColor(std::string_view arg,
                                                                      std::string_view separators);
    // Six hexadecimal digits "RRGGBB", opaque, further characters ignored; a blank cell or "0" is
    // opaque white; anything else has no colour.
    [[nodiscard]] static std::optional<engine::Color> TransHexToColor(std::string_view s);

    // The pieces of `arg` between the separators, as views into it.
    [[nodiscard]] static std::vector<std::string_view> Split(std::string_view arg,
                                                             std::string_view separators);
};
