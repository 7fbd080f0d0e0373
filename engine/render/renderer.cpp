/*
 * Fills in the part of a draw item that comes from the object, the renderer's settings and its
 * material.
 */
#include "engine/render/renderer.h"

#include <algorithm>

namespace engine {

DrawItem Renderer::MakeItem(DrawKind kind, std::string name) const {
    DrawItem item;
    item.kind = kind;
    item.name = std::move(name);
    item.object = gameObject().GetId();
    item.queue = m_queue;
    item.sortingOrder = m_sortingOrder;
    // Clamped here, so a material value of 1.5 reaches the backend as 1.
    item.grayScale = std::clamp(m_material.GetFloat(Material::kGrayScale), 0.0f, 1.0f);
    item.cutout = std::clamp(m_material.GetFloat(Material::kCutout), 0.0f, 1.0f);
    item.dissolve = m_material.GetTexture(Material::kDissolveTex);
    item.color = m_material.GetTint();
    return item;
}

}  // namespace engine
