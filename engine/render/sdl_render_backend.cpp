/*
 * Draws a frame through SDL's 2D renderer. Draw clears the target and goes through the items in
 * order, gathering neighbours with the same texture into a batch that Flush sends as one geometry
 * call. Unchanged textures come from a cache of uploads; grey or dissolved ones come from a
 * second, size-limited cache of prepared pictures, kept in order of last use and found through a
 * hash index. Both caches refer to their sources weakly, and Draw begins by dropping entries whose
 * sources are gone. ReadFrame and CaptureFrame copy the picture back.
 */
#include "engine/render/sdl_render_backend.h"

#include "engine/log/log.h"
#include "engine/render/color_bytes.h"

#include <cmath>
#include <functional>

namespace engine {
namespace {

// Triangles smaller than this (in square logical pixels) cover no pixel centre worth drawing; a
// card turned edge-on is made only of them.
constexpr float kMinTriangleArea = 1e-3f;

SDL_Color ToSdl(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

SDL_Texture* CreateTexture(SDL_Renderer* renderer, const std::string& name, int width, int height,
                           const std::uint8_t* pixels) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        Log::Error("Texture {}: cannot upload {} x {}: {}", name, width, height, SDL_GetError());
        return nullptr;
    }
    // The last argument is the length of a row in bytes: four per pixel, with no padding between
    // rows.
    SDL_UpdateTexture(texture, nullptr, pixels, width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// The sign depends on the winding, so callers compare the absolute value. Corners (0,0), (4,0) and
// (0,3) give 12 for an area of 6.
float TwiceArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return (b.position.x - a.position.x) * (c.position.y - a.position.y) -
           (c.position.x - a.position.x) * (b.position.y - a.position.y);
}

}  // namespace

std::size_t SdlRenderBackend::VariantKeyHash::operator()(const VariantKey& key) const noexcept {
    std::size_t seed = 0;
    auto mix = [&seed](std::uint64_t value) {
        seed ^=
            std::hash<std::uint64_t>()(value) + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
    };
    mix(key.texture);
    mix(key.revision);
    mix(key.dissolve);
    mix(key.dissolveRevision);
    // Packs two numbers into one word: x 2 and y 3 give 0x200000003. The 32-bit cast keeps a
    // negative lower number from spreading its sign over the upper half.
    mix(static_cast<std::uint64_t>(key.box.x) << 32 | static_cast<std::uint32_t>(key.box.y));
    mix(static_cast<std::uint64_t>(key.box.width) << 32 |
        static_cast<std::uint32_t>(key.box.height));
    mix(static_cast<std::uint64_t>(key.grayStep) << 32 | static_cast<std::uint32_t>(key.cutStep));
    return seed;
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, bool presentAfterDraw)
    : m_renderer(renderer), m_presentAfterDraw(presentAfterDraw) {}

// The SDL renderer must still exist at this point, since destroying it also frees its textures. It
// is not owned here and is left alone.
SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, upload] : m_uploads) {
        SDL_DestroyTexture(upload.texture);
    }
    for (Variant& variant : m_variants) {
        SDL_DestroyTexture(variant.texture);
    }
}

Vector2 SdlRenderBackend::ScreenSize() const {
    int width = 0;
    int height = 0;
    SDL_RenderGetLogicalSize(m_renderer, &width, &height);
    // SDL reports 0 x 0 when no logical size is set; the output's real pixels are used then.
    if (width <= 0 || height <= 0) {
        SDL_GetRendererOutputSize(m_renderer, &width, &height);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlRenderBackend::SetVariantCapacity(std::size_t capacity) {
    m_variantCapacity = capacity;
    Trim();
}

void SdlRenderBackend::Forget() {
    for (auto it = m_uploads.begin(); it != m_uploads.end();) {
        // Only the source's end matters here. An upload with an old revision stays, because
        // Uploaded rewrites it in place.
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = m_uploads.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_variants.begin(); it != m_variants.end();) {
        auto source = it->source.lock();
        auto dissolve = it->dissolve.lock();
        // The revision is part of a variant's key, so one made from older pixels would never be
        // found again. A dissolve id of 0 means there is no dissolve texture to check.
        bool stale = !source || source->Revision() != it->key.revision ||
                     (it->key.dissolve != 0 &&
                      (!dissolve || dissolve->Revision() != it->key.dissolveRevision));
        if (stale) {
            SDL_DestroyTexture(it->texture);
            // The index entry goes first, while the list node that holds the key still exists.
            m_variantIndex.erase(it->key);
            it = m_variants.erase(it);
        } else {
            ++it;
        }
    }
}

// The back of the list is the variant unused for longest, because VariantFor moves each hit to the
// front and adds new ones there.
void SdlRenderBackend::Trim() {
    while (m_variants.size() > m_variantCapacity) {
        SDL_DestroyTexture(m_variants.back().texture);
        m_variantIndex.erase(m_variants.back().key);
        m_variants.pop_back();
    }
}

SDL_Texture* SdlRenderBackend::Uploaded(const std::shared_ptr<Texture>& texture) {
    auto found = m_uploads.find(texture->Id());
    if (found != m_uploads.end()) {
        Upload& upload = found->second;
        // The texture keeps its id when its pixels change, and the revision tells that they did.
        if (upload.revision != texture->Revision()) {
            SDL_UpdateTexture(upload.texture, nullptr, texture->Pixels().data(),
                              texture->Width() * 4);
            upload.revision = texture->Revision();
        }
        return upload.texture;
    }
    SDL_Texture* made = CreateTexture(m_renderer, texture->Name(), texture->Width(),
                                      texture->Height(), texture->Pixels().data());
    // A failure is not stored, so the next use tries the upload again.
    if (made) {
        m_uploads.emplace(texture->Id(), Upload{texture, texture->Revision(), made});
    }
    return made;
}

SDL_Texture* SdlRenderBackend::VariantFor(const DrawItem& item, const VariantKey& key) {
    auto found = m_variantIndex.find(key);
    if (found != m_variantIndex.end()) {
        // Marks the variant as the latest used. Splicing moves the node without invalidating its
        // iterator, so the index needs no change.
        m_variants.splice(m_variants.begin(), m_variants, found->second);
        return found->second->texture;
    }
    // Taken from the key's steps, not the item's exact values, so the picture fits every item that
    // shares the key.
    float gray = static_cast<float>(key.grayStep) / kGrayScaleSteps;
    float cut = static_cast<float>(key.cutStep) / kCutoutSteps;
    auto pixels = BuildTextureVariant(*item.texture, key.box, gray, cut, item.dissolve.get());
    SDL_Texture* made = CreateTexture(m_renderer, item.texture->Name(), key.box.width,
                                      key.box.height, pixels.data());
    if (!made) {
        return nullptr;
    }
    std::weak_ptr<const Texture> dissolve;
    if (key.dissolve != 0) {
        dissolve = item.dissolve;
    }
    m_variants.push_front(Variant{key, item.texture, dissolve, made});
    m_variantIndex.emplace(key, m_variants.begin());
    Trim();
    return made;
}

void SdlRenderBackend::Flush() {
    if (!m_batchIndices.empty()) {
        SDL_RenderGeometry(m_renderer, m_batchTexture, m_batchVertices.data(),
                           static_cast<int>(m_batchVertices.size()), m_batchIndices.data(),
                           static_cast<int>(m_batchIndices.size()));
    }
    // Cleared even when nothing was sent, as vertices can remain from items whose triangles were
    // all too small.
    m_batchVertices.clear();
    m_batchIndices.clear();
}

void SdlRenderBackend::Draw(const DrawList& list) {
    Forget();
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_Color clear = ToSdl(list.background);
    SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m_renderer);
    // Triangles without a texture blend by this setting; textures carry their own mode from
    // CreateTexture.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);

    const CameraView& view = list.view;
    m_batchTexture = nullptr;
    for (const DrawItem& item : list.items) {
        // Rounding to steps lets nearly equal values share one variant during a fade.
        int cutStep = static_cast<int>(std::lround(item.cutout * kCutoutSteps));
        int grayStep = static_cast<int>(std::lround(item.grayScale * kGrayScaleSteps));
        // Rounding means an item already counts as gone from half a step below a full cutout.
        if (cutStep >= kCutoutSteps || item.vertices.empty()) {
            continue;
        }
        Binding binding;
        if (item.texture) {
            const Texture& texture = *item.texture;
            if (grayStep == 0 && cutStep == 0) {
                // Texture coordinates count up from the bottom, SDL's down from the top, so v
                // becomes 1 - v: 0.25 turns into 0.75.
                binding = {Uploaded(item.texture), 0, 1, 1, -1};
            } else {
                TexelBox box = TexelBoxOf(texture, item.texelBox);
                if (box.width <= 0 || box.height <= 0) {
                    continue;
                }
                VariantKey key{texture.Id(), texture.Revision(), 0, 0, box, grayStep, cutStep};
                // The dissolve texture enters the key only when something is cut, so purely grey
                // variants are shared whatever dissolve the items name.
                if (cutStep > 0 && item.dissolve) {
                    key.dissolve = item.dissolve->Id();
                    key.dissolveRevision = item.dissolve->Revision();
                }
                auto width = static_cast<float>(texture.Width());
                auto height = static_cast<float>(texture.Height());
                auto boxWidth = static_cast<float>(box.width);
                auto boxHeight = static_cast<float>(box.height);
                // The variant holds only the box, so coordinates over the whole texture are
                // remapped to it. With a 100 x 100 texture and a 40 x 50 box at x 20, y 10 from
                // the top, u 0.4 is pixel 40 and becomes -0.5 + 0.4 * 2.5 = 0.5.
                binding = {VariantFor(item, key), -static_cast<float>(box.x) / boxWidth,
                           (height - static_cast<float>(box.y)) / boxHeight, width / boxWidth,
                           -height / boxHeight};
            }
            if (!binding.texture) {
                continue;
            }
        }
        // Flush draws with the current batch texture, so it must run before that changes. Only
        // neighbouring items are merged, which preserves the drawing order.
        if (binding.texture != m_batchTexture) {
            Flush();
            m_batchTexture = binding.texture;
        }

        // Item indices start at 0 within the item; with 8 vertices already in the batch, index 2
        // becomes 10.
        const int base = static_cast<int>(m_batchVertices.size());
        for (const DrawVertex& vertex : item.vertices) {
            Vector3 screen = view.WorldToScreenPoint(vertex.position);
            m_batchVertices.push_back({{screen.x, view.screenHeight - screen.y},
                                       ToSdl(vertex.color),
                                       {binding.u0 + vertex.uv.x * binding.uScale,
                                        binding.v0 + vertex.uv.y * binding.vScale}});
        }
        // Taken only after the last vertex is added, since growth can move the vector's storage.
        const SDL_Vertex* placed = m_batchVertices.data() + base;
        auto addTriangle = [&](int a, int b, int c) {
            if (std::abs(TwiceArea(placed[a], placed[b], placed[c])) >= 2 * kMinTriangleArea) {
                m_batchIndices.insert(m_batchIndices.end(), {base + a, base + b, base + c});
            }
        };
        if (item.kind == DrawKind::Sprite && item.vertices.size() == 4) {
            // Split along the diagonal from the top-left corner on screen, the only split the
            // software renderer turns back into a fast rectangle copy.
            int corner = 0;
            // With y pointing down, the smallest x + y is the top-left corner.
            for (int i = 1; i < 4; ++i) {
                if (placed[i].position.x + placed[i].position.y <
                    placed[corner].position.x + placed[corner].position.y) {
                    corner = i;
                }
            }
            // Relies on the vertices running around the quad in order. Corner 3 gives the
            // triangles 3, 0, 1 and 3, 1, 2.
            addTriangle(corner, (corner + 1) % 4, (corner + 2) % 4);
            addTriangle(corner, (corner + 2) % 4, (corner + 3) % 4);
        } else {
            // An incomplete last triple is ignored: 7 indices make two triangles.
            for (std::size_t i = 0; i + 2 < item.indices.size(); i += 3) {
                addTriangle(item.indices[i], item.indices[i + 1], item.indices[i + 2]);
            }
        }
    }
    // The last batch is still pending here and must go out before the frame is presented.
    Flush();
    if (m_presentAfterDraw) {
        SDL_RenderPresent(m_renderer);
    }
}

std::shared_ptr<Texture> SdlRenderBackend::ReadFrame() const {
    SDL_Rect viewport;
    SDL_RenderGetViewport(m_renderer, &viewport);
    float scaleX = 1;
    float scaleY = 1;
    SDL_RenderGetScale(m_renderer, &scaleX, &scaleY);
    // The viewport is given in scaled units: 1080 wide at a scale of 0.5 is 540 real pixels.
    int width = static_cast<int>(std::lround(static_cast<float>(viewport.w) * scaleX));
    int height = static_cast<int>(std::lround(static_cast<float>(viewport.h) * scaleY));
    if (width <= 0 || height <= 0) {
        SDL_GetRendererOutputSize(m_renderer, &width, &height);
    }
    if (width <= 0 || height <= 0) {
        Log::Error("Frame capture: the renderer has no size");
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             width * 4) != 0) {
        Log::Error("Frame capture: {}", SDL_GetError());
        return nullptr;
    }
    return Texture::Create("Frame", width, height, std::move(pixels));
}

// False if either reading or saving fails.
bool SdlRenderBackend::CaptureFrame(const std::filesystem::path& path) const {
    auto frame = ReadFrame();
    return frame && frame->SavePng(path);
}

}  // namespace engine
