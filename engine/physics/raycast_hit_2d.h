#pragma once

#include "engine/math/vector.h"

namespace engine {

class Collider2D;

// What a cast met. `collider` is null when it met nothing, and, like any raw pointer, good for
// the current call only.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    // Where the cast entered the collider (its start when it started inside).
    Vector2 point;
    // The outward normal of the collider there (against the cast when it started inside).
    Vector2 normal;
    // From the cast's start to `point`.
    float distance = 0;
    // `distance` as a part of the distance (or segment) asked for.
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
