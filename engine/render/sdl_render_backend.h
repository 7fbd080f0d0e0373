#pragma once

#include "engine/render/render_backend.h"
#include "engine/render/texture.h"
#include "engine/render/texture_variant.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// Draws frames with SDL's renderer (SDL_RenderGeometry) in the renderer's logical coordinates.
// Textures are uploaded on first use and again when their revision changes; a texture's upload
// is freed at the first frame after the texture itself is gone. Grey and cut-out pictures are
// made on the CPU for the shown box and kept in a capped least-recently-used cache, keyed by
// the texture's revision and the amount in steps (16 grey, 32 cut-out).
class SdlRenderBackend final : public RenderBackend {
public:
    static constexpr int kGrayScaleSteps = 16;
    static constexpr int kCutoutSteps = 32;
    static constexpr std::size_t kDefaultVariantCapacity = 256;

    // `renderer` is not owned and must outlive this backend. With `presentAfterDraw` every
    // Draw ends with SDL_RenderPresent; without it the caller presents (after a capture, say).
    explicit SdlRenderBackend(SDL_Renderer* renderer, bool presentAfterDraw = false);
    ~SdlRenderBackend() override;

    [[nodiscard]] Vector2 ScreenSize() const override;
    void Draw(const DrawList& list) override;

    [[nodiscard]] SDL_Renderer* Renderer() const { return m_renderer; }
    void Present() { SDL_RenderPresent(m_renderer); }

    // The frame drawn so far, in output pixels (the letter-boxed area); null on failure.
    [[nodiscard]] std::shared_ptr<Texture> ReadFrame() const;
    // ReadFrame saved as a PNG.
    bool CaptureFrame(const std::filesystem::path& path) const;

    void SetVariantCapacity(std::size_t capacity);
    [[nodiscard]] std::size_t VariantCount() const { return m_variants.size(); }
    [[nodiscard]] std::size_t UploadCount() const { return m_uploads.size(); }

private:
    struct Upload {
        std::weak_ptr<const Texture> source;
        std::uint64_t revision = 0;
        SDL_Texture* texture = nullptr;
    };
    struct VariantKey {
        std::uint64_t texture = 0;
        std::uint64_t revision = 0;
        std::uint64_t dissolve = 0;
        std::uint64_t dissolveRevision = 0;
        TexelBox box;
        int grayStep = 0;
        int cutStep = 0;

        bool operator==(const VariantKey&) const = default;
    };
    struct VariantKeyHash {
        std::size_t operator()(const VariantKey& key) const noexcept;
    };
    struct Variant {
        VariantKey key;
        std::weak_ptr<const Texture> source;
        std::weak_ptr<const Texture> dissolve;
        SDL_Texture* texture = nullptr;
    };
    // How a drawn item's uv reaches its SDL texture.
    struct Binding {
        SDL_Texture* texture = nullptr;
        float u0 = 0, v0 = 0, uScale = 1, vScale = 1;
    };

    void Forget();
    SDL_Texture* Uploaded(const std::shared_ptr<Texture>& texture);
    SDL_Texture* VariantFor(const DrawItem& item, const VariantKey& key);
    void Trim();
    void Flush();

    SDL_Renderer* m_renderer;
    bool m_presentAfterDraw;
    std::size_t m_variantCapacity = kDefaultVariantCapacity;
    std::unordered_map<std::uint64_t, Upload> m_uploads;
    std::list<Variant> m_variants;  // most recently used first
    std::unordered_map<VariantKey, std::list<Variant>::iterator, VariantKeyHash> m_variantIndex;

    SDL_Texture* m_batchTexture = nullptr;
    std::vector<SDL_Vertex> m_batchVertices;
    std::vector<int> m_batchIndices;
};

}  // namespace engine
