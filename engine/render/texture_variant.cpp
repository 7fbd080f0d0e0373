/*
 * Cuts a box of texels out of a texture and applies greying and dissolving on the CPU. TexelBoxOf
 * turns a bottom-up pixel rectangle into a top-down box inside the picture, and
 * BuildTextureVariant walks such a box row by row into a new buffer. The source is only read, and
 * the box must lie within it, as the copy does no range checks.
 */
#include "engine/render/texture_variant.h"

#include <algorithm>
#include <cmath>

namespace engine {

TexelBox TexelBoxOf(const Texture& texture, const PixelRect& rect) {
    const int width = texture.Width();
    const int height = texture.Height();
    // Edges round outward, so partly covered texels are included. In a 100 x 100 picture, the
    // rectangle (10.5, 20, 30, 10.25) spans x 10 to 41 and y 20 to 31, giving the box (10, 69, 31,
    // 11). A rectangle wholly outside gives an empty box, never a negative size.
    int left = std::clamp(static_cast<int>(std::floor(rect.x)), 0, width);
    int right = std::clamp(static_cast<int>(std::ceil(rect.x + rect.width)), left, width);
    int bottom = std::clamp(static_cast<int>(std::floor(rect.y)), 0, height);
    int top = std::clamp(static_cast<int>(std::ceil(rect.y + rect.height)), bottom, height);
    return {left, height - top, right - left, top - bottom};
}

std::vector<std::uint8_t> BuildTextureVariant(const Texture& source, TexelBox box, float grayScale,
                                              float cutout, const Texture* dissolve) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(box.width) * box.height * 4);
    const auto pixels = source.Pixels();
    const auto sourceRow = static_cast<std::size_t>(source.Width()) * 4;
    const float grey = std::clamp(grayScale, 0.0f, 1.0f);
    const float cut = std::clamp(cutout, 0.0f, 1.0f);
    const bool dissolving = cut > 0 && dissolve != nullptr;
    const auto noisePixels = dissolving ? dissolve->Pixels() : std::span<const std::uint8_t>{};
    // Noise below this byte value is cut: (value + 0.5) / 256 < cut.
    const float cutByte = cut * 256.0f - 0.5f;

    for (int row = 0; row < box.height; ++row) {
        const std::uint8_t* in = pixels.data() + static_cast<std::size_t>(box.y + row) * sourceRow +
                                 static_cast<std::size_t>(box.x) * 4;
        std::uint8_t* to = out.data() + static_cast<std::size_t>(row) * box.width * 4;
        const std::uint8_t* noiseRow = nullptr;
        if (dissolving) {
            // Nearest-texel stretch: row is below box.height, so the result stays below the noise
            // height. An empty box skips the loop and with it the division.
            int ny = row * dissolve->Height() / box.height;
            noiseRow = noisePixels.data() + static_cast<std::size_t>(ny) * dissolve->Width() * 4;
        }
        for (int column = 0; column < box.width; ++column, in += 4, to += 4) {
            float r = in[0];
            float g = in[1];
            float b = in[2];
            if (grey > 0) {
                // The weights add up to 1, so mixed values stay within 0 to 255. Pure red 200 has
                // luminance 59.8; at half grey it becomes (130, 30, 30).
                float luminance = 0.299f * r + 0.587f * g + 0.114f * b;
                r += (luminance - r) * grey;
                g += (luminance - g) * grey;
                b += (luminance - b) * grey;
            }
            to[0] = static_cast<std::uint8_t>(std::lround(r));
            to[1] = static_cast<std::uint8_t>(std::lround(g));
            to[2] = static_cast<std::uint8_t>(std::lround(b));
            to[3] = in[3];
            if (dissolving) {
                int nx = column * dissolve->Width() / box.width;
                if (static_cast<float>(noiseRow[static_cast<std::size_t>(nx) * 4]) < cutByte) {
                    // Only alpha is cleared; the colour bytes stay.
                    to[3] = 0;
                }
            } else if (cut >= 1) {
                // Without noise a partial cut-out changes nothing; only a full one hides the
                // picture.
                to[3] = 0;
            }
        }
    }
    return out;
}

}  // namespace engine
