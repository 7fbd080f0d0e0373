#pragma once

#include <string_view>

// Keys of the preference store owned by the loader.
struct PlayerPrefName {
    // 1 when the shipped resources count as copied to the writable folder.
    static constexpr std::string_view RESOURCES_COPIED = "Resources_Copied";
};
