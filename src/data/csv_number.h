#pragma once

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

// Strict readers of the number syntaxes of the tables. The lenient converters of CSVHelper fall
// back to 0 on nullopt; the row reader also notes the fallback so the table checker can report it.
// The Read* forms answer through `out` (left unchanged on failure): the table parser calls them
// per cell, and an optional returned by value costs a store-to-load stall each time.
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
[[nodiscard]] inline bool ReadInteger(std::string_view s, T& out) {
    static_assert(std::is_integral_v<T>);
    s = TrimCell(s);
    if constexpr (std::is_signed_v<T>) {
        if (s.size() > 1 && s.front() == '+' && s[1] != '-') {
            s.remove_prefix(1);
        }
    }
    if (s.empty()) {
        return false;
    }
    // Most cells are a few plain digits; anything else goes to the general reader.
    if (s.size() <= 9) {
        const bool negative = std::is_signed_v<T> && s.front() == '-';
        std::size_t i = negative ? 1 : 0;
        bool plain = i < s.size();
        std::uint32_t digits = 0;
        for (; plain && i < s.size(); ++i) {
            const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(s[i])) - '0';
            plain = digit <= 9;
            digits = digits * 10 + digit;
        }
        if (plain) {
            const std::int64_t value = negative ? -std::int64_t{digits} : std::int64_t{digits};
            if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                value > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
                return false;
            }
            out = static_cast<T>(value);
            return true;
        }
    }
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    if (ec != std::errc{} || end != s.data() + s.size()) {
        return false;
    }
    out = value;
    return true;
}

template <class T>
[[nodiscard]] std::optional<T> ParseInteger(std::string_view s) {
    T value{};
    return ReadInteger(s, value) ? std::optional<T>(value) : std::nullopt;
}

// "[-]digits[.digits]" with at most seven digits, read without the general parser; false for any
// other text. Such a mantissa and its power of ten are exact floats, so one division, which IEEE
// arithmetic rounds correctly, gives the very float that the general parser gives.
[[nodiscard]] inline bool ReadShortDecimal(std::string_view s, float& out) {
    static_assert(std::numeric_limits<float>::is_iec559 && FLT_EVAL_METHOD == 0);
    constexpr std::size_t kMaxDigits = 7;  // 9999999 < 2^24
    constexpr float kPowers[kMaxDigits + 1] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    const bool negative = !s.empty() && s.front() == '-';
    std::size_t i = negative ? 1 : 0;
    std::uint32_t mantissa = 0;
    std::size_t digits = 0;
    std::size_t fraction = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + static_cast<std::uint32_t>(c - '0');
            ++digits;
            fraction += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
        if (digits > kMaxDigits) {
            return false;
        }
    }
    if (digits == fraction || (point && fraction == 0)) {
        return false;
    }
    const float value = static_cast<float>(mantissa) / kPowers[fraction];
    out = negative ? -value : value;
    return true;
}

// Digits with "." as the decimal point and an optional sign, whatever the locale; only finite
// values within float's range.
[[nodiscard]] inline bool ReadDecimal(std::string_view s, float& out, bool trim = true) {
    if (trim) {
        s = TrimCell(s);
    }
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') {
        s.remove_prefix(1);
    }
    std::string_view digits = s.substr(!s.empty() && s.front() == '-' ? 1 : 0);
    if (digits.empty() ||
        !(digits.front() == '.' || (digits.front() >= '0' && digits.front() <= '9'))) {
        return false;
    }
    if (ReadShortDecimal(s, out)) {
        return true;
    }
    float value = 0;
    auto [end, ec] =
        std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

[[nodiscard]] inline std::optional<float> ParseDecimal(std::string_view s, bool trim = true) {
    float value = 0;
    return ReadDecimal(s, value, trim) ? std::optional<float>(value) : std::nullopt;
}

}  // namespace CSV
