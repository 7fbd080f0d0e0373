#pragma once

#include "engine/math/vector.h"

// The world position of the play screen's score, where the removal stars fly. The HUD sits at a
// fixed place on the portrait screen, so this is fixed too until the HUD reports its own.
[[nodiscard]] engine::Vector3 GetWorldPosOfScore();
