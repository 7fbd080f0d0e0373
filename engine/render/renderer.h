#pragma once

#include "engine/core/component.h"
#include "engine/render/draw_item.h"
#include "engine/render/material.h"
#include "engine/render/render_queue.h"

#include <string>
#include <vector>

namespace engine {

// Base of everything drawn: an enabled flag, a queue, a sorting order and the renderer's own
// material. The render module draws each enabled renderer whose object is active in a scene.
class Renderer : public Component {
public:
    [[nodiscard]] bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // World unless a canvas puts it elsewhere.
    [[nodiscard]] RenderQueue Queue() const { return m_queue; }
    void SetQueue(RenderQueue queue) { m_queue = queue; }
    // Higher draws later (on top) within a queue.
    [[nodiscard]] int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    [[nodiscard]] Material& material() { return m_material; }
    [[nodiscard]] const Material& material() const { return m_material; }
    void SetMaterial(Material material) { m_material = std::move(material); }

    // Appends this frame's triangles in world space. Queue, order and material values are
    // filled in; the depth is the render module's.
    virtual void AppendDrawItems(std::vector<DrawItem>& out) const = 0;

protected:
    [[nodiscard]] DrawItem MakeItem(DrawKind kind, std::string name) const;

private:
    Material m_material;
    RenderQueue m_queue = RenderQueue::World;
    int m_sortingOrder = 0;
    bool m_enabled = true;
};

}  // namespace engine
