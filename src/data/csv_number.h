#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

// Strict readers of the number syntaxes of the tables. The lenient converters of CSVHelper fall
// back to 0 on nullopt; the row reader also notes the fallback so the table checker can report it.
namespace CSV {

[[nodiscard]] constexpr bool IsCellSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

[[nodiscard]] constexpr std::string_view TrimCell(std::string_view s) {
    while (!s.empty() && IsCellSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsCellSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Decimal digits with surrounding white space; signed types also take one leading sign.
template <class T>
[[nodiscard]] std::optional<T> ParseInteger(std::string_view s) {
    static_assert(std::is_integral_v<T>);
    s = TrimCell(s);
    if constexpr (std::is_signed_v<T>) {
        if (s.size() > 1 && s.front() == '+' && s[1] != '-') {
            s.remove_prefix(1);
        }
    }
    if (s.empty()) {
        return std::nullopt;
    }
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    if (ec != std::errc{} || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return value;
}

// Digits with "." as the decimal point and an optional sign, whatever the locale; only finite
// values within float's range.
[[nodiscard]] inline std::optional<float> ParseDecimal(std::string_view s, bool trim = true) {
    if (trim) {
        s = TrimCell(s);
    }
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') {
        s.remove_prefix(1);
    }
    std::string_view digits = s.substr(!s.empty() && s.front() == '-' ? 1 : 0);
    if (digits.empty() ||
        !(digits.front() == '.' || (digits.front() >= '0' && digits.front() <= '9'))) {
        return std::nullopt;
    }
    float value = 0;
    auto [end, ec] =
        std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace CSV
