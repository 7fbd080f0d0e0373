#pragma once

#include "engine/assets/asset_type.h"

#include <string>
#include <vector>

namespace engine {

// One asset as stored: its payload is the encoded form (PNG bytes, JSON text, WAV/Ogg bytes,
// TTF bytes, text, or the shader's name).
struct ContainerEntry {
    std::string name;
    AssetType type = AssetType::Text;
    std::string payload;
};

// The bytes of a container file holding `entries` in order; the first is the main asset.
// Checks nothing beyond what the layout needs: the reader decides what is well formed.
[[nodiscard]] std::string EncodeContainer(const std::vector<ContainerEntry>& entries);

}  // namespace engine
