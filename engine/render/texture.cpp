/*
 * Creates, edits, loads and saves pictures held as tightly packed RGBA bytes. Both LoadPng forms
 * decode through SDL_image and meet in FromSurface, which converts to the common layout; that path
 * and CreateFilled both end in Create, where the byte count is checked. Offset maps the bottom-up
 * coordinates of the pixel methods to the top-down storage, and successful edits raise the
 * revision.
 */
#include "engine/render/texture.h"

#include "engine/log/log.h"
#include "engine/render/color_bytes.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// Atomic, so textures created on several threads get different ids. Counting starts at 1, so 0 is
// not handed out.
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::shared_ptr<Texture> FromSurface(std::string name, SDL_Surface* loaded) {
    // Takes ownership at once, so the decoded surface is freed on every return. A failed load
    // arrives as null and is reported here for both LoadPng forms.
    SurfacePtr owned(loaded);
    if (!owned) {
        Log::Error("Texture {}: {}", name, IMG_GetError());
        return nullptr;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on either endianness, which is the order
    // GetPixel and SetPixel use.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        Log::Error("Texture {}: {}", name, SDL_GetError());
        return nullptr;
    }
    int width = rgba->w;
    int height = rgba->h;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    SDL_LockSurface(rgba.get());
    for (int row = 0; row < height; ++row) {
        // Copied row by row because a surface's pitch may be larger than width * 4; one big copy
        // would then shift the later rows.
        std::memcpy(pixels.data() + row * rowBytes,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(row) * rgba->pitch,
                    rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    return Texture::Create(std::move(name), width, height, std::move(pixels));
}

}  // namespace

Texture::Texture(Key, std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : m_name(std::move(name)),
      m_width(width),
      m_height(height),
      m_pixels(std::move(rgba)),
      m_id(NextId()) {}

std::shared_ptr<Texture> Texture::Create(std::string name, int width, int height,
                                         std::vector<std::uint8_t> rgba) {
    // The signs are tested first, then the product is taken in 64 bits: 40000 x 40000 x 4 is 6.4
    // billion, too big for an int, while even two maximal ints times 4 still fit.
    if (width <= 0 || height <= 0 ||
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4 != rgba.size()) {
        Log::Error("Texture {}: {} bytes do not make {} x {} RGBA pixels", name, rgba.size(), width,
                   height);
        return nullptr;
    }
    return std::make_shared<Texture>(Key{}, std::move(name), width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::CreateFilled(std::string name, int width, int height,
                                               Color color) {
    // Tested before the allocation, as a negative size cast to size_t would ask for an enormous
    // vector.
    if (width <= 0 || height <= 0) {
        Log::Error("Texture {}: {} x {} is no size", name, width, height);
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    const std::uint8_t texel[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b),
                                   ToByte(color.a)};
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        std::memcpy(pixels.data() + i, texel, 4);
    }
    return Create(std::move(name), width, height, std::move(pixels));
}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& path) {
    return FromSurface(path.stem().string(), IMG_Load(path.string().c_str()));
}

std::shared_ptr<Texture> Texture::LoadPng(std::string name, std::span<const std::uint8_t> bytes) {
    // SDL takes the length as an int, so a larger span would be cut by the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Error("Texture {}: picture too large", name);
        return nullptr;
    }
    // SDL reads the caller's bytes in place; they need to live only for this call, as decoding
    // finishes within it. The 1 passed to IMG_Load_RW makes it close the source, on failure too.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return FromSurface(std::move(name), IMG_Load_RW(source, 1));
}

// The caller must have checked the range. In a 4 x 3 picture, (1, 0) is on the last stored row: (2
// * 4 + 1) * 4 = 36.
std::size_t Texture::Offset(int x, int y) const {
    // Stored top row first; the API's y counts up from the bottom.
    return (static_cast<std::size_t>(m_height - 1 - y) * m_width + x) * 4;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return Color::Clear();
    }
    const std::uint8_t* p = m_pixels.data() + Offset(x, y);
    return {FromByte(p[0]), FromByte(p[1]), FromByte(p[2]), FromByte(p[3])};
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    std::uint8_t* p = m_pixels.data() + Offset(x, y);
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    // Raised on each call inside the picture, even for an unchanged colour; SetPixels raises it
    // once for a whole picture.
    ++m_revision;
}

bool Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    // The size is fixed for the texture's life, so Offset and the range checks stay valid after
    // the swap.
    if (rgba.size() != m_pixels.size()) {
        Log::Error("Texture {}: {} bytes do not fit {} x {} pixels", m_name, rgba.size(), m_width,
                   m_height);
        return false;
    }
    // The old buffer goes away here, so a span taken earlier from Pixels() must not be used
    // afterwards.
    m_pixels = std::move(rgba);
    ++m_revision;
    return true;
}

bool Texture::SavePng(const std::filesystem::path& path) const {
    // The surface borrows m_pixels without copying, and freeing it leaves them alone. Rows are
    // already top first, so no flip is needed.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(m_pixels.data()),  // SDL only reads it here
        m_width, m_height, 32, m_width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Error("Texture {}: {}", m_name, SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(surface.get(), path.string().c_str()) != 0) {
        Log::Error("Texture {}: cannot save {}: {}", m_name, path.string(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
