/*
 * Builds the template path from an effect's name for its base object.
 */
#include "effects/effect.h"

#include <fmt/format.h>

CEffect::CEffect(std::string_view sName) : CGameObject(PathOf(sName)) {}

std::string CEffect::PathOf(std::string_view sName) {
    return fmt::format("{0}{1}.x", EFFECT_PATH, sName);
}
