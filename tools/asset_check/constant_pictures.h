#pragma once

#include "tools/asset_check/name_reference.h"

#include <string_view>

// The pictures named by the game's constants (core/constants.h), except those of screens that
// are not drawn yet (IsForScreenNotBuilt).
NameReferences ConstantPictures();

// Whether `name` is a picture of a screen that does not exist yet, so it has no art to check.
bool IsForScreenNotBuilt(std::string_view name);
