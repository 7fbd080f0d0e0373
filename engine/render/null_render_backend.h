#pragma once

#include "engine/render/render_backend.h"

namespace engine {

// Draws nothing and keeps the last frame, so a test can see what would have been drawn. Made
// with eFrames::Skip it asks for no frames at all, for headless runs that never look at them.
class NullRenderBackend final : public RenderBackend {
public:
    enum class eFrames { Keep, Skip };

    [[nodiscard]] static constexpr Vector2 DefaultScreenSize() {
        return {CameraView::kDefaultScreenWidth, CameraView::kDefaultScreenHeight};
    }

    explicit NullRenderBackend(Vector2 screenSize = DefaultScreenSize(),
                               eFrames frames = eFrames::Keep)
        : m_screenSize(screenSize), m_frames(frames) {}

    [[nodiscard]] Vector2 ScreenSize() const override { return m_screenSize; }
    [[nodiscard]] bool WantsDrawList() const override { return m_frames == eFrames::Keep; }
    void Draw(const DrawList& list) override {
        m_last = list;
        ++m_framesDrawn;
    }

    [[nodiscard]] const DrawList& LastFrame() const { return m_last; }
    [[nodiscard]] int FramesDrawn() const { return m_framesDrawn; }

private:
    Vector2 m_screenSize;
    eFrames m_frames;
    DrawList m_last;
    int m_framesDrawn = 0;
};

}  // namespace engine
