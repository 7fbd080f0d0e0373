#pragma once

#include "core/c_game_object.h"

#include <string>
#include <string_view>

// Names of the effect objects, each one template under EFFECT_PATH.
struct EffectName {
    static constexpr std::string_view Effect02 = "Effect_02";
    static constexpr std::string_view Effect03 = "Effect_03";
    static constexpr std::string_view Effect04 = "Effect_04";
    static constexpr std::string_view Effect05 = "Effect_05";
    static constexpr std::string_view Effect06 = "Effect_06";
    static constexpr std::string_view Effect_C_01 = "Effect_C-01";
    static constexpr std::string_view Effect_C_02 = "Effect_C-02";
    static constexpr std::string_view Effect_C_03_Cutout = "Effect_C-03-Cutout";
    static constexpr std::string_view Effect_C_03_OutLine = "Effect_C-03-OutLine";
    static constexpr std::string_view Effect_Hole = "Effect_Hole";
    static constexpr std::string_view Effect_ShuffleChick = "Effect_ShuffleChick";
    static constexpr std::string_view Effect_Zeus = "Effect_Zeus";
    static constexpr std::string_view Effect_ShuffleChicken = "Effect_ShuffleChicken";

    // The effects loaded before play, in this order.
    static constexpr std::string_view EffectList[] = {Effect_C_01, Effect_C_02, Effect_C_03_Cutout,
                                                      Effect_C_03_OutLine, Effect_Hole};
};

// One effect object, made from the template of its name.
class CEffect : public CGameObject {
public:
    // The folder of the effect templates.
    static constexpr std::string_view EFFECT_PATH = "resources/prefab/effects/";

    explicit CEffect(std::string_view sName);

    // EFFECT_PATH + name + ".x".
    [[nodiscard]] static std::string PathOf(std::string_view sName);
};
