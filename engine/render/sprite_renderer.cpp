/*
 * Turns a sprite into one quad of two triangles: its pixel rectangle becomes uv, its Min and Max
 * become local corners, and the world matrix places them. Without a sprite no item is added.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"

namespace engine {

void SpriteRenderer::AppendDrawItems(std::vector<DrawItem>& out) const {
    if (!m_sprite) {
        return;
    }
    DrawItem item = MakeItem(DrawKind::Sprite, m_sprite->Name());
    const Texture& texture = *m_sprite->GetTexture();
    const PixelRect& rect = m_sprite->Rect();
    item.texture = m_sprite->GetTexture();
    item.texelBox = rect;
    // Must come before the corners are built, as each vertex copies item.color.
    item.color = m_color * item.color;

    Vector2 min = m_sprite->Min();
    Vector2 max = m_sprite->Max();
    float sx = m_flipX ? -1.0f : 1.0f;
    float sy = m_flipY ? -1.0f : 1.0f;
    auto width = static_cast<float>(texture.Width());
    auto height = static_cast<float>(texture.Height());
    // A rectangle at x 32, 32 wide, in a 128-wide picture gives u from 0.25 to 0.5.
    float u0 = rect.x / width;
    float u1 = (rect.x + rect.width) / width;
    float v0 = rect.y / height;
    float v1 = (rect.y + rect.height) / height;

    const Matrix4x4& world = transform().LocalToWorldMatrix();
    auto corner = [&](float x, float y, float u, float v) {
        // A flip negates the position and leaves uv alone, which mirrors about the pivot; a single
        // flip also reverses the triangles' winding.
        return DrawVertex{world.MultiplyPoint({x * sx, y * sy, 0}), {u, v}, item.color};
    };
    // Bottom-left, bottom-right, top-right, top-left of the unflipped picture.
    item.vertices = {corner(min.x, min.y, u0, v0), corner(max.x, min.y, u1, v0),
                     corner(max.x, max.y, u1, v1), corner(min.x, max.y, u0, v1)};
    item.indices = {0, 1, 2, 0, 2, 3};
    out.push_back(std::move(item));
}

}  // namespace engine
