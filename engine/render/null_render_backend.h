#pragma once

#include "engine/render/render_backend.h"

namespace engine {

// Draws nothing and keeps the last frame, so a test can see what would have been drawn.
class NullRenderBackend final : public RenderBackend {
public:
    explicit NullRenderBackend(Vector2 screenSize = {CameraView::kDefaultScreenWidth,
                                                     CameraView::kDefaultScreenHeight})
        : m_screenSize(screenSize) {}

    [[nodiscard]] Vector2 ScreenSize() const override { return m_screenSize; }
    void Draw(const DrawList& list) override {
        m_last = list;
        ++m_frames;
    }

    [[nodiscard]] const DrawList& LastFrame() const { return m_last; }
    [[nodiscard]] int FramesDrawn() const { return m_frames; }

private:
    Vector2 m_screenSize;
    DrawList m_last;
    int m_frames = 0;
};

}  // namespace engine
