/*
 * Turns the text of single table cells into numbers, lists, vectors, rectangles and colours. Split
 * cuts a cell into views, and the numeric list and vector converters pass each piece to a parser,
 * with 0 standing in where it yields no value. Converters of composite values check the number of
 * pieces before indexing them; too few give a zero value or an empty optional, depending on the
 * converter. No state is kept between calls.
 */
#include "data/csv_helper.h"

#include "data/csv_number.h"
#include "engine/log/log.h"
#include "engine/math/color_hex.h"

#include <algorithm>

namespace {

// A piece that does not parse becomes 0 instead of being dropped, so later entries keep their
// positions and the list is as long as the number of pieces.
template <class T>
std::vector<T> IntegerList(std::string_view arg, std::string_view separators) {
    std::vector<T> out;
    for (std::string_view piece : CSVHelper::Split(arg, separators)) {
        out.push_back(CSV::ParseInteger<T>(piece).value_or(0));
    }
    return out;
}

}  // namespace

// The result holds one piece more than there are separators, so it is never empty: "3~~5" split at
// "~" gives "3", "" and "5". The pieces point into the text behind arg and must not outlive it.
std::vector<std::string_view> CSVHelper::Split(std::string_view arg, std::string_view separators) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        // One separator is a memchr over the rest; find_first_of would run one per character.
        std::size_t at = separators.size() == 1 ? arg.find(separators.front(), start)
                                                : arg.find_first_of(separators, start);
        if (at == std::string_view::npos) {
            pieces.push_back(arg.substr(start));
            return pieces;
        }
        pieces.push_back(arg.substr(start, at - start));
        // After a trailing separator start equals arg.size(), where substr still validly returns
        // an empty view: "7~" gives "7" and "".
        start = at + 1;
    }
}

// Text that ends in a line feed yields a last, empty line, because Split also returns the piece
// after the final separator.
std::vector<std::string> CSVHelper::StringToLines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::string_view line : Split(text, "\n")) {
        lines.emplace_back(line);
    }
    return lines;
}

std::vector<std::string> CSVHelper::StringToCells(std::string_view line) {
    std::vector<std::string> cells;
    for (std::string_view cell : Split(line, Sysm_Tab)) {
        cells.emplace_back(cell);
    }
    return cells;
}

float CSVHelper::GetSingle(std::string_view s) {
    return CSV::ParseDecimal(s).value_or(0.0f);
}

double CSVHelper::GetDouble(std::string_view s) {
    return CSV::ParseDecimal(s, false).value_or(0.0f);
}

std::int32_t CSVHelper::GetInt32(std::string_view s) {
    return CSV::ParseInteger<std::int32_t>(s).value_or(0);
}

std::uint32_t CSVHelper::GetUInt32(std::string_view s) {
    return CSV::ParseInteger<std::uint32_t>(s).value_or(0);
}

std::int16_t CSVHelper::GetInt16(std::string_view s) {
    return CSV::ParseInteger<std::int16_t>(s).value_or(0);
}

std::uint16_t CSVHelper::GetUInt16(std::string_view s) {
    return CSV::ParseInteger<std::uint16_t>(s).value_or(0);
}

std::uint8_t CSVHelper::GetByte(std::string_view s) {
    return CSV::ParseInteger<std::uint8_t>(s).value_or(0);
}

std::vector<std::int32_t> CSVHelper::TransStrToIntList(std::string_view arg,
                                                       std::string_view separators) {
    return IntegerList<std::int32_t>(arg, separators);
}

std::vector<std::uint32_t> CSVHelper::TransStrToUintList(std::string_view arg,
                                                         std::string_view separators) {
    return IntegerList<std::uint32_t>(arg, separators);
}

std::vector<std::uint8_t> CSVHelper::TransStrToByteList(std::string_view arg,
                                                        std::string_view separators) {
    return IntegerList<std::uint8_t>(arg, separators);
}

std::vector<float> CSVHelper::TransStrToFloatList(std::string_view arg,
                                                  std::string_view separators) {
    std::vector<float> out;
    for (std::string_view piece : Split(arg, separators)) {
        out.push_back(GetSingle(piece));
    }
    return out;
}

std::vector<double> CSVHelper::TransStrToDoubleList(std::string_view arg,
                                                    std::string_view separators) {
    std::vector<double> out;
    for (std::string_view piece : Split(arg, separators)) {
        out.push_back(GetSingle(piece));
    }
    return out;
}

std::vector<std::string> CSVHelper::TransStrToStringList(std::string_view arg,
                                                         std::string_view separators) {
    std::vector<std::string> out;
    // Split would return one empty piece for an empty cell, so a blank cell has to be caught here
    // to give an empty list.
    if (CSV::TrimCell(arg).empty()) {
        return out;
    }
    for (std::string_view piece : Split(arg, separators)) {
        std::string item(piece);
        // Quotes are removed only after the split, so they do not protect a separator: "a,b" in
        // quotes, split at a comma, still gives a and b.
        item.erase(std::remove(item.begin(), item.end(), '"'), item.end());
        out.push_back(std::move(item));
    }
    return out;
}

std::vector<std::uint32_t> CSVHelper::TransRangeStrToUintList(std::string_view arg,
                                                              std::string_view separators) {
    std::vector<std::uint32_t> out;
    auto pieces = Split(arg, separators);
    if (pieces.size() < 2) {
        engine::Log::Error(" Key: TransRangeStrToUintList error,list.count = 0");
        return out;
    }
    // Pieces after the second are ignored, and the ends may come in either order: "7~4" gives 4,
    // 5, 6, 7. An end that does not parse counts as 0.
    std::uint32_t a = GetUInt32(pieces[0]);
    std::uint32_t b = GetUInt32(pieces[1]);
    std::uint32_t low = std::min(a, b);
    std::uint32_t high = std::max(a, b);
    // The length is computed in 64 bits because the full range 0 to 4294967295 has 4294967296
    // values, which would wrap to 0 in 32 bits and pass the check. Both ends count: "1~100000" is
    // accepted, "0~100000" is refused.
    if (std::uint64_t{high} - low + 1 > MaxRangeLength) {
        engine::Log::Error(" Key: TransRangeStrToUintList error,range too long:{}", arg);
        return out;
    }
    out.reserve(high - low + 1);
    // The counter is wider than the values: when high is 4294967295, a 32-bit counter would wrap
    // to 0 and the loop would never end.
    for (std::uint64_t v = low; v <= high; ++v) {
        out.push_back(static_cast<std::uint32_t>(v));
    }
    return out;
}

engine::Vector2 CSVHelper::TransToVector2(std::string_view arg, std::string_view separators) {
    // A lone "0" is the accepted short form of the zero vector; it is tested before the split,
    // since as a single piece it would be logged as an error.
    if (CSV::TrimCell(arg) == "0") {
        return {};
    }
    auto pieces = Split(arg, separators);
    if (pieces.size() != 2) {
        engine::Log::Error(" Key: TransToVector2 error,strs.Length != 2:{}", arg);
        return {};
    }
    return {GetSingle(pieces[0]), GetSingle(pieces[1])};
}

std::optional<engine::Vector3> CSVHelper::TransToVector3(std::string_view arg,
                                                         std::string_view separators) {
    if (CSV::TrimCell(arg) == "0") {
        return engine::Vector3{};
    }
    auto pieces = Split(arg, separators);
    // Unlike TransToVector2 this does not log; the empty optional lets the caller tell a missing
    // vector from a zero one.
    if (pieces.size() < 2) {
        return std::nullopt;
    }
    float z = pieces.size() > 2 ? GetSingle(pieces[2]) : 0.0f;
    return engine::Vector3{GetSingle(pieces[0]), GetSingle(pieces[1]), z};
}

CSVHelper::Vector4 CSVHelper::TransToVector4(std::string_view arg, std::string_view separators) {
    if (CSV::TrimCell(arg) == "0") {
        return {};
    }
    auto pieces = Split(arg, separators);
    if (pieces.size() != 4) {
        engine::Log::Error(" Key: TransToVector4 error,strs.Length != 4:{}", arg);
        return {};
    }
    return {GetSingle(pieces[0]), GetSingle(pieces[1]), GetSingle(pieces[2]), GetSingle(pieces[3])};
}

CSVHelper::Rect CSVHelper::TransToRect(std::string_view arg, std::string_view separators) {
    auto pieces = Split(arg, separators);
    // Any piece count other than four gives the zero rectangle without a log entry.
    if (CSV::TrimCell(arg) == "0" || pieces.size() != 4) {
        return {};
    }
    Rect rect;
    rect.x = GetSingle(pieces[0]);
    rect.y = GetSingle(pieces[1]);
    // Height comes before width in the text: "1,2,30,40" split at commas gives height 30 and width
    // 40.
    rect.height = GetSingle(pieces[2]);
    rect.width = GetSingle(pieces[3]);
    return rect;
}

std::optional<engine::Color> CSVHelper::TransStrToColor(std::string_view arg,
                                                        std::string_view separators) {
    if (CSV::TrimCell(arg) == "0") {
        return engine::Color::White();
    }
    auto pieces = Split(arg, separators);
    if (pieces.size() != 3) {
        engine::Log::Error(" Key: TransStrToColor error,strs.Length != 3:   {}", pieces.size());
        // Extra pieces are logged but tolerated, and the first three still make the colour; only
        // fewer than three leave nothing to index.
        if (pieces.size() < 3) {
            return std::nullopt;
        }
    }
    // Components are scaled from 0-255 to 0-1 without clamping: "255~128~0" gives 1, about 0.502
    // and 0.
    return engine::Color{GetSingle(pieces[0]) / 255.0f, GetSingle(pieces[1]) / 255.0f,
                         GetSingle(pieces[2]) / 255.0f, 0.0f};
}

std::optional<engine::Color> CSVHelper::TransHexToColor(std::string_view s) {
    return engine::ColorFromHex(CSV::TrimCell(s));
}
