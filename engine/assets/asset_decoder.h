#pragma once

#include "engine/assets/asset.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Turns one stored payload into an asset: decodes PNG to RGBA8, parses JSON, checks the magic
// of audio and font bytes. Safe to call from any thread; never throws.
class AssetDecoder {
public:
    struct Result {
        std::shared_ptr<const Asset> asset;  // null on failure
        std::string error;
    };

    [[nodiscard]] static Result Decode(std::string name, AssetType type, std::string_view payload);

    // Parses JSON text, refusing text that nests deeper than the container limit; nullopt and
    // the reason in `error` when it fails.
    [[nodiscard]] static std::optional<nlohmann::json> ParseJson(std::string_view text,
                                                                 std::string& error);
};

}  // namespace engine
