#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"

#include <array>
#include <string_view>

// Values shared across the game: sprite names indexed by item kind, item id or obstructive type,
// the home planet positions, and a few fixed numbers.
struct Constants {
    // The seven planets of the home galaxy, about 533.285 from the centre, unevenly spaced.
    static constexpr std::array<engine::Vector3, 7> HOME_CENTERPOS = {{
        {531.5868f, -42.52699f, 0},
        {313.0912f, 431.7025f, 0},
        {-132.7138f, 516.5076f, 0},
        {-480.0054f, 232.3532f, 0},
        {-487.3757f, -216.4674f, 0},
        {-155.0152f, -510.2581f, 0},
        {245.0034f, -473.6733f, 0},
    }};

    static constexpr std::array<std::string_view, 4> BACKGROUND = {"03-06", "03-07", "03-11",
                                                                   "03-12"};
    static constexpr std::array<std::string_view, 3> COUNTDOWN_TEXT = {
        "P-1_countnumber03", "P-1_countnumber02", "P-1_countnumber01"};
    // Indexed by eObstructiveType; no obstructive has no icon.
    static constexpr std::array<std::string_view, 5> OBSTRUCTIVE_ICON = {
        "", "H-1_enemyitem_01", "H-1_enemyitem_02", "H-1_enemyitem_03", "H-1_enemyitem_04"};

    // Indexed by eItemKind.
    static constexpr std::array<std::string_view, 3> ACQUIRED_ICON_SPRITE = {
        "H-3_itemget_item01", "H-3_itemget_item02", "H-3_itemget_item03"};
    // The fourth entry is the second sprite of the colour-glass effect in play.
    static constexpr std::array<std::string_view, 4> EFFECT_ACQUIRED_SPRITE = {
        "HI-01_01_01", "HI-01_02_01", "HI-01_03_02", "HI-02_02_03"};

    // Indexed by item id - 1.
    static constexpr std::array<std::string_view, 3> ACQUIRED_WINDOW_SPRITE = {
        "H-3_itemget_box01", "H-3_itemget_box02", "H-3_itemget_box03"};
    static constexpr std::array<std::string_view, 3> ACQUIRED_BUBBLE_SPRITE = {
        "H-3_itemget01_s1", "H-3_itemget01_s2", "H-3_itemget01_s3"};
    static constexpr std::array<std::string_view, 3> ACQUIRED_TTTLE_SPRITE = {
        "H-3_itemget_title_s1", "H-3_itemget_title_s2", "H-3_itemget_title_s3"};
    static constexpr std::array<engine::Color, 3> ACQUIRED_COLOR_NAME = {{
        {239 / 255.0f, 151 / 255.0f, 54 / 255.0f, 1},
        {27 / 255.0f, 164 / 255.0f, 154 / 255.0f, 1},
        {197 / 255.0f, 65 / 255.0f, 134 / 255.0f, 1},
    }};

    static constexpr std::string_view MONO_BACKGROUND = "03charecter_01back";
    static constexpr int TIME_OVER = 5;
    static constexpr float TIME_WAIT_CLEAR = 2.5f;
    static constexpr std::string_view HOME_BUBBLE_DISABLE = "H-1_score02";
    static constexpr int MAX_ITEM = 9;
};
