#pragma once

#include <string>
#include <string_view>

// The names of the game's sounds, which are also their asset names.
class Sound_Name {
public:
    Sound_Name() = delete;

    static constexpr std::string_view SE_06_B = "SE_06_B";
    static constexpr std::string_view SE_17_B = "SE_17_B";

    // "SE-" and the id with at least two digits: 5 gives "SE-05".
    [[nodiscard]] static std::string GetSoundName(int id);
    // "BGM-" and the id with at least two digits: 1 gives "BGM-01".
    [[nodiscard]] static std::string GetBGMName(int id);
};
