#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/camera_view.h"

#include <string_view>

namespace engine {

// An orthographic camera at its object's position and rotation, looking along its forward axis
// (+z). The main camera is the first enabled one on an active object tagged "MainCamera".
class Camera : public Component {
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    // For the current call only, like any raw pointer; null when there is none.
    [[nodiscard]] static Camera* Main();

    [[nodiscard]] bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // Half the height shown, in world units.
    [[nodiscard]] float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    [[nodiscard]] Color BackgroundColor() const { return m_background; }
    void SetBackgroundColor(Color color) { m_background = color; }

    // The screen in logical pixels; the render module keeps it at its target's size.
    [[nodiscard]] Vector2 ScreenSize() const { return m_screenSize; }
    void SetScreenSize(Vector2 size) { m_screenSize = size; }

    [[nodiscard]] CameraView View() const;
    // Screen points count pixels from the bottom-left with y up; z is the distance in front.
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const {
        return View().ScreenToWorldPoint(screen);
    }
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const {
        return View().WorldToScreenPoint(world);
    }

private:
    float m_orthographicSize = CameraView::kDefaultOrthographicSize;
    Color m_background = Color::Black();
    Vector2 m_screenSize{CameraView::kDefaultScreenWidth, CameraView::kDefaultScreenHeight};
    bool m_enabled = true;
};

}  // namespace engine
