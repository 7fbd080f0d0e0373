#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class eDeviceType : std::int32_t { iOS = 0, Android = 1 };

// The value's name as the store keeps it: "iOS" or "Android".
[[nodiscard]] std::string_view DeviceTypeName(eDeviceType type);
// The value of an exact name; none for anything else.
[[nodiscard]] std::optional<eDeviceType> ParseDeviceType(std::string_view name);
