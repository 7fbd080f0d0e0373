#include "screens/score_position.h"

engine::Vector3 GetWorldPosOfScore() {
    // Top centre of the play screen, above the grid (whose top row is at y = 2.92).
    return {0.0f, 4.1f, 0.0f};
}
