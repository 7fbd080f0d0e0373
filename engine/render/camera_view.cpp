/*
 * Converts points between world, view and screen space, keeping view-space z as the screen point's
 * z.
 */
#include "engine/render/camera_view.h"

namespace engine {

Vector3 CameraView::WorldToView(Vector3 world) const {
    return rotation.Inverse() * (world - position);
}

Vector3 CameraView::WorldToScreenPoint(Vector3 world) const {
    Vector3 local = WorldToView(world);
    float scale = PixelsPerUnit();
    // With a 800 by 600 screen and a scale of 50, local (1, 2) lands at (450, 400).
    return {screenWidth * 0.5f + local.x * scale, screenHeight * 0.5f + local.y * scale, local.z};
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 screen) const {
    float scale = PixelsPerUnit();
    Vector3 local{(screen.x - screenWidth * 0.5f) / scale, (screen.y - screenHeight * 0.5f) / scale,
                  screen.z};
    // Rotates before moving, undoing WorldToView in reverse order.
    return position + rotation * local;
}

}  // namespace engine
