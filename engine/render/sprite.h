#pragma once

#include "engine/math/vector.h"
#include "engine/render/pixel_rect.h"
#include "engine/render/texture.h"

#include <memory>
#include <string>

namespace engine {

// Pixels kept unscaled at each edge when a sprite is stretched (nine-slice).
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;

    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A part of a texture shown as a quad: its rectangle in pixels (from the picture's bottom-left),
// its pivot (0..1 within the rectangle; the object's origin), and its pixels per unit.
class Sprite {
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    Sprite(Key, std::shared_ptr<Texture> texture, PixelRect rect, Vector2 pivot,
           float pixelsPerUnit, SpriteBorder border);

    // Null with a logged error when there is no texture, the rectangle is empty or leaves the
    // picture, or the pixels per unit are not positive. Named after the texture.
    [[nodiscard]] static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                                        PixelRect rect, Vector2 pivot,
                                                        float pixelsPerUnit = kDefaultPixelsPerUnit,
                                                        SpriteBorder border = {});
    // The whole picture, pivot at its centre.
    [[nodiscard]] static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);

    [[nodiscard]] const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    [[nodiscard]] const PixelRect& Rect() const { return m_rect; }
    [[nodiscard]] Vector2 Pivot() const { return m_pivot; }
    [[nodiscard]] float PixelsPerUnit() const { return m_pixelsPerUnit; }
    [[nodiscard]] const SpriteBorder& Border() const { return m_border; }

    // Width and height in world units.
    [[nodiscard]] Vector2 Size() const;
    // The quad's corners relative to the pivot, in world units.
    [[nodiscard]] Vector2 Min() const;
    [[nodiscard]] Vector2 Max() const;

private:
    std::string m_name;
    std::shared_ptr<Texture> m_texture;
    PixelRect m_rect;
    Vector2 m_pivot;
    float m_pixelsPerUnit;
    SpriteBorder m_border;
};

}  // namespace engine
