/*
 * Validates a sprite's input once, at creation, so the size and corner methods can divide and
 * scale without checks of their own. The short Create builds a whole-picture rectangle and passes
 * it to the long one, which calls the constructor. Min and Max then place the quad around the
 * pivot, using Size.
 */
#include "engine/render/sprite.h"

#include "engine/log/log.h"

namespace engine {

// The name is read before the texture is moved from only because m_name is declared ahead of
// m_texture; swapping those members would read an emptied pointer.
Sprite::Sprite(Key, std::shared_ptr<Texture> texture, PixelRect rect, Vector2 pivot,
               float pixelsPerUnit, SpriteBorder border)
    : m_name(texture->Name()),
      m_texture(std::move(texture)),
      m_rect(rect),
      m_pivot(pivot),
      m_pixelsPerUnit(pixelsPerUnit),
      m_border(border) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, PixelRect rect,
                                       Vector2 pivot, float pixelsPerUnit, SpriteBorder border) {
    if (!texture) {
        Log::Error("Sprite: no texture");
        return nullptr;
    }
    const auto width = static_cast<float>(texture->Width());
    const auto height = static_cast<float>(texture->Height());
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.width > width || rect.y + rect.height > height) {
        Log::Error("Sprite {}: rectangle ({}, {}, {}, {}) is outside the {} x {} picture",
                   texture->Name(), rect.x, rect.y, rect.width, rect.height, width, height);
        return nullptr;
    }
    // Negated so that NaN is refused along with zero and negatives; Size divides by this value.
    if (!(pixelsPerUnit > 0)) {
        Log::Error("Sprite {}: {} pixels per unit", texture->Name(), pixelsPerUnit);
        return nullptr;
    }
    return std::make_shared<Sprite>(Key{}, std::move(texture), rect, pivot, pixelsPerUnit, border);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    if (!texture) {
        Log::Error("Sprite: no texture");
        return nullptr;
    }
    PixelRect whole{0, 0, static_cast<float>(texture->Width()),
                    static_cast<float>(texture->Height())};
    return Create(std::move(texture), whole, {0.5f, 0.5f});
}

Vector2 Sprite::Size() const {
    return {m_rect.width / m_pixelsPerUnit, m_rect.height / m_pixelsPerUnit};
}

// A 200 x 100 rectangle at 100 pixels per unit is 2 x 1 units; with a centred pivot, Min is (-1,
// -0.5) and Max is (1, 0.5).
Vector2 Sprite::Min() const {
    Vector2 size = Size();
    return {-m_pivot.x * size.x, -m_pivot.y * size.y};
}

Vector2 Sprite::Max() const {
    Vector2 size = Size();
    return {(1 - m_pivot.x) * size.x, (1 - m_pivot.y) * size.y};
}

}  // namespace engine
