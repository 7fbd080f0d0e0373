#pragma once

#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

#include <memory>

namespace engine {

// Draws a sprite as a quad around the object's origin (the sprite's pivot), in the object's
// world transform, tinted by its colour.
class SpriteRenderer : public Renderer {
public:
    [[nodiscard]] const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    // Null shows nothing.
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    [[nodiscard]] Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    // Mirror the quad about the pivot.
    [[nodiscard]] bool FlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    [[nodiscard]] bool FlipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }

    void AppendDrawItems(std::vector<DrawItem>& out) const override;

private:
    std::shared_ptr<Sprite> m_sprite;
    Color m_color;
    bool m_flipX = false;
    bool m_flipY = false;
};

}  // namespace engine
