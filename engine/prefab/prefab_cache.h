#pragma once

#include "engine/assets/asset.h"
#include "engine/core/game_object.h"

#include <memory>
#include <string_view>

namespace engine {

// The engine templates built from loaded template assets, one per relative path, so every
// object made from a path copies the same template and its JSON is read once. The loader keeps
// the assets; this keeps only what was built from them. Built with PrefabBuilder::Default().
class PrefabCache {
public:
    PrefabCache() = delete;

    // The template of `path`, built from `asset`'s JSON tree on first use and kept. Asked again
    // with another asset for that path (the loader loaded it anew), it is built again. Null when
    // the asset is null or holds no JSON tree (logged). The pointer is for the current call:
    // copy it with Object::Instantiate.
    [[nodiscard]] static const GameObject* Get(std::string_view path,
                                               const std::shared_ptr<const Asset>& asset);
    // Destroys the template of `path`, if any; called when the loader forgets the asset.
    static void Remove(std::string_view path);
    [[nodiscard]] static bool Contains(std::string_view path);
    // Destroys every template.
    static void Clear();
};

}  // namespace engine
