/*
 * Keeps the built templates in one static map that lookup, removal and clearing share. A lookup
 * returns the kept template while the same asset is passed; otherwise it builds from the asset's
 * JSON and stores the result under the path.
 */
#include "engine/prefab/prefab_cache.h"

#include "engine/log/log.h"
#include "engine/prefab/prefab_builder.h"

#include <map>
#include <string>

namespace engine {

namespace {

struct Entry {
    // Which asset the template was built from, without keeping it alive.
    std::weak_ptr<const Asset> source;
    std::unique_ptr<GameObject> built;
};

std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

}  // namespace

const GameObject* PrefabCache::Get(std::string_view path,
                                   const std::shared_ptr<const Asset>& asset) {
    auto& entries = Entries();
    auto found = entries.find(path);
    // An expired source locks to null, so without the test on asset a null asset would match it
    // and return a stale template.
    if (found != entries.end() && asset && found->second.source.lock() == asset) {
        return found->second.built.get();
    }
    const nlohmann::json* tree = asset ? asset->Json() : nullptr;
    if (!tree) {
        Log::Error("Template \"{}\" holds no JSON tree", path);
        return nullptr;
    }
    auto built = PrefabBuilder::Default().Build(*tree);
    if (!built) {
        Log::Error("Template \"{}\" could not be built", path);
        return nullptr;
    }
    // Reached only after a successful build, so a failed rebuild leaves the earlier entry in
    // place. Replacing an entry destroys its old template and leaves pointers to it dangling.
    Entry& entry = entries[std::string(path)];
    entry.source = asset;
    entry.built = std::move(built);
    return entry.built.get();
}

void PrefabCache::Remove(std::string_view path) {
    auto& entries = Entries();
    auto found = entries.find(path);
    if (found != entries.end()) {
        entries.erase(found);
    }
}

bool PrefabCache::Contains(std::string_view path) {
    return Entries().find(path) != Entries().end();
}

void PrefabCache::Clear() {
    Entries().clear();
}

}  // namespace engine
