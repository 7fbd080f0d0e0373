#pragma once

#include "engine/assets/asset_type.h"
#include "engine/assets/container_writer.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The packer's rule from a source file to its container. The container path is the source's
// relative path without its source extension, in lower case, plus ".android"; the asset is
// named after the file name up to its first dot; the type follows the source extension (.txt
// text, .png texture, .wav/.ogg audio, .ttf font, .json by its "type" field or else by the
// extension before .json: .x template, .scene scene, .config config, .mat material, .shader
// shader name).
class SourceMapping {
public:
    struct Target {
        std::string container;  // e.g. "resources/textures/c_01_aries.tex.android"
        std::string assetName;  // e.g. "C_01_Aries"
        bool json = false;      // the type is decided from the content
        AssetType type = AssetType::Text;
    };
    // Nullopt for a file that is no asset source (hidden, or an unknown extension).
    [[nodiscard]] static std::optional<Target> Map(std::string_view relativePath);

    struct Packed {
        Target target;
        ContainerEntry entry;
        std::string error;  // empty when the source is good
    };
    // The stored asset of one source file. Decides a JSON source's type and checks that it
    // parses; everything else is checked when the container is read back.
    [[nodiscard]] static Packed Pack(const Target& target, std::string bytes);
};

}  // namespace engine
