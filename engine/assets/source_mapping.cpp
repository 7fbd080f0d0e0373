/*
 * Decides which container a source file becomes and what goes into it. Map looks at the path
 * alone: it picks the container path and, except for JSON, the asset type. Pack then takes that
 * target and the file's bytes, and for JSON settles the type from the tree's `type` field or,
 * failing that, from the extension before `.json`. Payloads are the source bytes unchanged, apart
 * from shaders, where only the name is stored.
 */
#include "engine/assets/source_mapping.h"

#include "engine/assets/asset_decoder.h"
#include "engine/assets/data_paths.h"

#include <array>
#include <utility>

namespace engine {

namespace {

std::string Lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return result;
}

// The extension of the last path element (".x" of "prefab/character.x"), or "".
std::string_view LastExtension(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: `v1.2/readme` has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    return path.substr(dot);
}

struct Rule {
    std::string_view extension;
    AssetType type;
};

constexpr std::array<Rule, 5> kSourceExtensions{{
    {".txt", AssetType::Text},
    {".png", AssetType::Texture},
    {".wav", AssetType::Audio},
    {".ogg", AssetType::Audio},
    {".ttf", AssetType::Font},
}};

constexpr std::array<Rule, 5> kJsonPathExtensions{{
    {".x", AssetType::Template},
    {".scene", AssetType::Scene},
    {".config", AssetType::Config},
    {".mat", AssetType::Material},
    {".shader", AssetType::Shader},
}};

// Returns nullopt with `error` untouched when the tree names no asset type, so the caller can try
// the path. A type such as `texture`, which JSON cannot hold, sets `error` as well.
std::optional<AssetType> JsonTypeFromField(const nlohmann::json& tree, std::string& error) {
    if (!tree.is_object()) {
        return std::nullopt;
    }
    const auto field = tree.find("type");
    if (field == tree.end() || !field->is_string()) {
        return std::nullopt;
    }
    // A "type" that names no asset type belongs to the tree itself and is left alone.
    const std::optional<AssetType> type = AssetTypeFromName(field->get<std::string>());
    if (type && !IsJsonAssetType(*type) && *type != AssetType::Shader) {
        error = "a JSON source cannot hold a " + field->get<std::string>() + " asset";
        return std::nullopt;
    }
    return type;
}

}  // namespace

std::optional<SourceMapping::Target> SourceMapping::Map(std::string_view relativePath) {
    const std::size_t slash = relativePath.rfind('/');
    const std::string_view fileName =
        slash == std::string_view::npos ? relativePath : relativePath.substr(slash + 1);
    // Besides hidden files this keeps out a name such as `.png`, which would leave an empty asset
    // name.
    if (fileName.empty() || fileName.front() == '.') {
        return std::nullopt;
    }
    const std::string_view extension = LastExtension(relativePath);
    const std::string lowerExtension = Lower(extension);
    Target target;
    if (lowerExtension == ".json") {
        target.json = true;
    } else {
        bool known = false;
        for (const Rule& rule : kSourceExtensions) {
            if (rule.extension == lowerExtension) {
                target.type = rule.type;
                known = true;
            }
        }
        if (!known) {
            return std::nullopt;
        }
    }
    // Only the last extension is taken off the container path, while the asset name ends at the
    // first dot: `Prefab/Hero.x.json` gives the container `prefab/hero.x.android` and the asset
    // name `Hero`.
    const std::string_view stripped =
        relativePath.substr(0, relativePath.size() - extension.size());
    target.container = DataPaths::ContainerName(stripped);
    target.assetName = std::string(fileName.substr(0, fileName.find('.')));
    return target;
}

SourceMapping::Packed SourceMapping::Pack(const Target& target, std::string bytes) {
    Packed packed{target, {target.assetName, target.type, {}}, {}};
    if (!target.json) {
        packed.entry.payload = std::move(bytes);
        return packed;
    }
    std::optional<nlohmann::json> tree = AssetDecoder::ParseJson(bytes, packed.error);
    if (!tree) {
        return packed;
    }
    std::optional<AssetType> type = JsonTypeFromField(*tree, packed.error);
    // Tested before the path is tried, so a refused type is not replaced by one taken from the
    // file name.
    if (!packed.error.empty()) {
        return packed;
    }
    if (!type) {
        // The container path still ends in the extension that came before ".json".
        const std::string_view stem(target.container.data(),
                                    target.container.size() - DataPaths::ContainerName("").size());
        // `prefab/hero.x.android` without its 8-character ending is `prefab/hero.x`, and `.x`
        // selects Template. The container path is already in lower case, so an exact comparison is
        // enough.
        for (const Rule& rule : kJsonPathExtensions) {
            if (rule.extension == LastExtension(stem)) {
                type = rule.type;
            }
        }
    }
    if (!type) {
        packed.error =
            "cannot tell the asset type: give the JSON a \"type\" field or name the file "
            "*.x.json, *.scene.json, *.config.json, *.mat.json or *.shader.json";
        return packed;
    }
    // The type was copied into both places before it was known, so both are set here.
    packed.target.type = *type;
    packed.entry.type = *type;
    if (*type != AssetType::Shader) {
        packed.entry.payload = std::move(bytes);
        return packed;
    }
    // A bare JSON string is itself the name. It has no `type` field, so such a source gets here
    // through its `.shader.json` file name. An object without `name` stays selected whole and
    // fails the string test below.
    const nlohmann::json* name = &*tree;
    if (tree->is_object() && tree->contains("name")) {
        name = &(*tree)["name"];
    }
    if (!name->is_string() || name->get<std::string>().empty()) {
        packed.error = "a shader source must be a JSON string or an object with a \"name\" string";
        return packed;
    }
    packed.entry.payload = name->get<std::string>();
    return packed;
}

}  // namespace engine
