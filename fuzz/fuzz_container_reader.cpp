// Container bytes into the engine's reader. Nothing malformed may crash, hang or take absurd
// memory, and every answer is either a full list of well-formed assets or an error. Each input
// is also tried with its header's length and checksum fixed up, since random bytes almost never
// carry a valid FNV-1a sum and would otherwise stop at the header.
#include "engine/assets/container_format.h"
#include "engine/assets/container_reader.h"
#include "engine/assets/fnv1a.h"
#include "engine/log/log.h"
#include "fuzz/fuzz_target.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace {

namespace format = engine::container_format;
using lumora::fuzz::Require;

constexpr std::size_t kLengthAt = 8;
constexpr std::size_t kChecksumAt = 16;

void PutLittleEndian64(std::string& bytes, std::size_t at, std::uint64_t value) {
    for (std::size_t i = 0; i < 8; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

bool HoldsItsType(const engine::Asset& asset) {
    switch (asset.Type()) {
        case engine::AssetType::Text:
            return asset.Text() != nullptr;
        case engine::AssetType::Texture: {
            const engine::TextureData* texture = asset.Texture();
            return texture != nullptr && texture->width > 0 && texture->height > 0 &&
                   texture->width <= format::kMaxTextureSide &&
                   texture->height <= format::kMaxTextureSide &&
                   texture->pixels.size() == static_cast<std::size_t>(texture->width) *
                                                 static_cast<std::size_t>(texture->height) * 4;
        }
        case engine::AssetType::Audio:
            return asset.Audio() != nullptr;
        case engine::AssetType::Font:
            return asset.Font() != nullptr;
        case engine::AssetType::Shader:
            return asset.ShaderName() != nullptr && !asset.ShaderName()->empty();
        case engine::AssetType::Template:
        case engine::AssetType::Scene:
        case engine::AssetType::Config:
        case engine::AssetType::Material:
            return asset.Json() != nullptr;
    }
    return false;
}

void Check(std::string_view bytes) {
    std::atomic<float> progress{0.0f};
    const engine::ContainerReader::Result result =
        engine::ContainerReader::Decode(bytes, &progress);
    const float reached = progress.load();
    Require(reached >= 0.0f && reached < 1.0f, "progress stays below 1 until the caller ends it");
    if (!result.Ok()) {
        Require(result.assets.empty(), "a failed read hands out no assets");
        return;
    }
    Require(!result.assets.empty(), "a good read has a main asset");
    Require(bytes.size() >= format::kHeaderSize + 4 + format::kEntryOverhead * result.assets.size(),
            "every asset took at least its entry's bytes");
    std::set<std::string> names;
    for (const auto& asset : result.assets) {
        Require(asset != nullptr, "no null asset in a good read");
        Require(!asset->Name().empty() && asset->Name().size() <= format::kMaxNameLength,
                "asset names are 1 to 1024 bytes");
        Require(names.insert(asset->Name()).second, "asset names are unique");
        Require(HoldsItsType(*asset), "each asset holds the payload of its type");
    }
}

}  // namespace

// Malformed inputs log on purpose; the console would only slow the search down.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = lumora::fuzz::AsText(data, size);
    Check(bytes);
    if (bytes.size() >= format::kHeaderSize) {
        std::string fixed(bytes);
        const std::string_view content = std::string_view(fixed).substr(format::kHeaderSize);
        const std::uint64_t checksum = engine::Fnv1a64(content);
        PutLittleEndian64(fixed, kLengthAt, content.size());
        PutLittleEndian64(fixed, kChecksumAt, checksum);
        Check(fixed);
    }
    return 0;
}
