#pragma once

#include "engine/core/engine_module.h"
#include "engine/render/draw_item.h"
#include "engine/render/render_backend.h"
#include "engine/render/texture.h"

#include <memory>

namespace engine {

// Draws every frame: collects the enabled renderers on active objects of the loaded scenes
// (templates never), sorts them into the queues' order and hands the list to the backend, seen
// through the main camera (or, without one, a default camera at the origin). A backend that
// wants no list gets none, and none is built.
//
// Order: Background, World, Interface, Overlay; within a queue by sorting order, then (in the
// world) the farther first, then hierarchy order.
class RenderModule final : public EngineModule {
public:
    explicit RenderModule(std::unique_ptr<RenderBackend> backend);

    void OnRender() override;

    // The list OnRender would draw now.
    [[nodiscard]] DrawList BuildDrawList() const;

    [[nodiscard]] RenderBackend& Backend() const { return *m_backend; }
    // Cut-out materials without a "_DissolveTex" of their own dissolve by this; until one is
    // set, by a built-in noise.
    void SetDefaultDissolveTexture(std::shared_ptr<Texture> texture);
    [[nodiscard]] const std::shared_ptr<Texture>& DefaultDissolveTexture() const {
        return m_dissolve;
    }

private:
    std::unique_ptr<RenderBackend> m_backend;
    std::shared_ptr<Texture> m_dissolve;
};

}  // namespace engine
