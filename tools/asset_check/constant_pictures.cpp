#include "tools/asset_check/constant_pictures.h"

#include "core/constants.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>

namespace {

// Pictures of screens that are not built yet. Each entry leaves the list when its screen is
// drawn, so that every other constant is checked from the start.
constexpr std::array<std::string_view, 18> kScreensNotBuilt = {
    // The item acquisition screen at home.
    "H-3_itemget_item01",
    "H-3_itemget_item02",
    "H-3_itemget_item03",
    "H-3_itemget_box01",
    "H-3_itemget_box02",
    "H-3_itemget_box03",
    "H-3_itemget01_s1",
    "H-3_itemget01_s2",
    "H-3_itemget01_s3",
    "H-3_itemget_title_s1",
    "H-3_itemget_title_s2",
    "H-3_itemget_title_s3",
    // The battle backgrounds, drawn by the HUD screen.
    "03-06",
    "03-07",
    "03-11",
    "03-12",
    // The plain background (MONO_BACKGROUND), which no screen draws yet.
    "03charecter_01back",
    // The home screen's disabled stage bubble.
    "H-1_score02",
};

struct PictureConstant {
    std::string_view constant;
    std::span<const std::string_view> names;
};

}  // namespace

bool IsForScreenNotBuilt(std::string_view name) {
    return std::find(kScreensNotBuilt.begin(), kScreensNotBuilt.end(), name) !=
           kScreensNotBuilt.end();
}

NameReferences ConstantPictures() {
    const std::array<PictureConstant, 8> constants = {{
        {"BACKGROUND", Constants::BACKGROUND},
        {"COUNTDOWN_TEXT", Constants::COUNTDOWN_TEXT},
        {"OBSTRUCTIVE_ICON", Constants::OBSTRUCTIVE_ICON},
        {"ACQUIRED_ICON_SPRITE", Constants::ACQUIRED_ICON_SPRITE},
        {"EFFECT_ACQUIRED_SPRITE", Constants::EFFECT_ACQUIRED_SPRITE},
        {"ACQUIRED_WINDOW_SPRITE", Constants::ACQUIRED_WINDOW_SPRITE},
        {"ACQUIRED_BUBBLE_SPRITE", Constants::ACQUIRED_BUBBLE_SPRITE},
        {"ACQUIRED_TTTLE_SPRITE", Constants::ACQUIRED_TTTLE_SPRITE},
    }};
    NameReferences out;
    const auto add = [&out](std::string_view constant, std::string_view name) {
        // OBSTRUCTIVE_ICON's first entry stands for "no obstructive", which shows no icon.
        if (!name.empty() && !IsForScreenNotBuilt(name)) {
            out.push_back(
                {fmt::format("src/core/constants.h: Constants::{}", constant), std::string(name)});
        }
    };
    for (const auto& [constant, names] : constants) {
        for (std::string_view name : names) {
            add(constant, name);
        }
    }
    add("MONO_BACKGROUND", Constants::MONO_BACKGROUND);
    add("HOME_BUBBLE_DISABLE", Constants::HOME_BUBBLE_DISABLE);
    return out;
}
