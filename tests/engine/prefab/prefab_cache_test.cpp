/*
 * Checks that templates built from assets are cached by path, and when an entry is dropped or
 * replaced. Tests keep an object's id rather than its pointer, because looking the id up shows
 * whether the old template still exists after its entry is gone.
 */
#include "engine/prefab/prefab_cache.h"

#include "engine/core/engine.h"
#include "engine/log/log_capture.h"
#include "engine/time/clock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Makes a small template tree in memory. The tag gives tests something to check besides the name.
std::shared_ptr<const Asset> TemplateAsset(const std::string& name) {
    return std::make_shared<const Asset>(Asset::MakeJson(
        name, AssetType::Template, nlohmann::json{{"name", name}, {"tag", "Character"}}));
}

class PrefabCacheTest : public ::testing::Test {
protected:
    VirtualClock& clock = VirtualClock::InstallNew();
    Engine engine;
};

TEST_F(PrefabCacheTest, OnePathBuildsOnceUntilRemoved) {
    auto asset = TemplateAsset("character");
    const GameObject* first = PrefabCache::Get("resources/prefab/character.x", asset);
    ASSERT_NE(first, nullptr);
    ObjectId kept = first->GetId();
    // The same pointer means the second request did not build anything.
    EXPECT_EQ(PrefabCache::Get("resources/prefab/character.x", asset), first);
    EXPECT_EQ(first->Tag(), "Character");

    PrefabCache::Remove("resources/prefab/character.x");
    EXPECT_FALSE(PrefabCache::Contains("resources/prefab/character.x"));
    EXPECT_EQ(Object::Find(kept), nullptr);
    // The asset is unchanged, so removing the path is enough to have it built anew.
    const GameObject* again = PrefabCache::Get("resources/prefab/character.x", asset);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsTemplate());
}

TEST_F(PrefabCacheTest, AnAssetLoadedAnewIsBuiltAgain) {
    auto asset = TemplateAsset("old");
    const GameObject* first = PrefabCache::Get("resources/prefab/star.x", asset);
    ASSERT_NE(first, nullptr);
    ObjectId kept = first->GetId();
    // Gives up the test's own reference before another asset arrives under the same path.
    asset.reset();

    const GameObject* second = PrefabCache::Get("resources/prefab/star.x", TemplateAsset("new"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name(), "new");
    // Replacing the entry also destroys the template built from the old asset.
    EXPECT_EQ(Object::Find(kept), nullptr);
}

TEST_F(PrefabCacheTest, AssetsWithoutATreeGiveNothing) {
    LogCapture log;
    auto text = std::make_shared<const Asset>(Asset::MakeText("t", "hello"));
    EXPECT_EQ(PrefabCache::Get("resources/prefab/text.x", text), nullptr);
    EXPECT_EQ(PrefabCache::Get("resources/prefab/none.x", nullptr), nullptr);
    // A failed request leaves no entry behind.
    EXPECT_FALSE(PrefabCache::Contains("resources/prefab/text.x"));
    // One line for the text asset and one for the null asset.
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace engine
