#pragma once

#include "engine/render/pixel_rect.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <vector>

namespace engine {

// Whole texels of a texture, from its top-left corner as they are stored.
struct TexelBox {
    int x = 0, y = 0, width = 0, height = 0;

    constexpr bool operator==(const TexelBox&) const = default;
};

// The texels covering `rect` (pixels from the bottom-left), clamped to the picture.
[[nodiscard]] TexelBox TexelBoxOf(const Texture& texture, const PixelRect& rect);

// The box of `source` as a picture of its own (RGBA8, top row first) with the material effects
// applied: mixed toward its grey (luminance) by `grayScale`, and made transparent wherever the
// dissolve noise (its red channel stretched over the box) is below `cutout`. A noise texel
// counts as (value + 0.5) / 256, so a cut-out of 0 keeps every pixel and 1 clears them all.
[[nodiscard]] std::vector<std::uint8_t> BuildTextureVariant(const Texture& source, TexelBox box,
                                                            float grayScale, float cutout,
                                                            const Texture* dissolve);

}  // namespace engine
