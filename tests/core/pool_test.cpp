/*
 * Checks that both pools hand back the first free object added under a name, where free means
 * inactive in the scene, parents included. Game objects are made by hand on a fresh virtual clock
 * and engine, so the tests request no load. The pools take raw pointers or references while the
 * tests keep the wrappers in unique_ptrs, so a pool has to cope with entries that are destroyed
 * behind its back.
 */
#include "core/c_game_object.h"
#include "core/pool_game_object.h"
#include "core/pool_manager.h"
#include "engine/core/engine.h"
#include "engine/time/clock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PoolTest : public ::testing::Test {
protected:
    // Declared before the engine because members are initialised in this order, so the virtual
    // clock is installed by the time the engine is constructed.
    engine::VirtualClock& clock = engine::VirtualClock::InstallNew();
    engine::Engine engine;

    // A game object whose scene object is made by hand, active or not.
    static std::unique_ptr<CGameObject> Made(const std::string& name, bool active,
                                             engine::Transform* parent = nullptr) {
        auto object = std::make_unique<CGameObject>("resources/prefab/effects/" + name + ".x");
        engine::GameObject& made = engine::GameObject::Create(name, parent);
        made.SetActive(active);
        object->SetGameObject(&made);
        return object;
    }
};

TEST_F(PoolTest, GetNotActiveFindsTheFirstHiddenObjectInOrderOfAddition) {
    PoolManager pool;
    auto active = Made("a", true);
    // Has no scene object yet. It is added ahead of the hidden ones below and must be passed over,
    // since having nothing to show does not make it free.
    auto unmade = std::make_unique<CGameObject>("resources/prefab/effects/b.x");
    auto hidden1 = Made("c", false);
    auto hidden2 = Made("d", false);

    EXPECT_EQ(pool.GetNotActive("Effect_C-01"), nullptr);
    pool.Add("Effect_C-01", active.get());
    EXPECT_EQ(pool.GetNotActive("Effect_C-01"), nullptr);
    pool.Add("Effect_C-01", unmade.get());
    pool.Add("Effect_C-01", hidden1.get());
    pool.Add("Effect_C-01", hidden2.get());
    EXPECT_EQ(pool.GetNotActive("Effect_C-01"), hidden1.get());
    EXPECT_EQ(pool.GetNotActive("Effect_C-02"), nullptr);

    // A pooled object deleted elsewhere is skipped, not touched.
    hidden1.reset();
    EXPECT_EQ(pool.GetNotActive("Effect_C-01"), hidden2.get());
}

TEST_F(PoolTest, AnObjectUnderAnInactiveParentCountsAsFree) {
    engine::GameObject& root = engine::GameObject::Create("EffectRoot");
    PoolManager pool;
    auto child = Made("a", true, &root.transform());
    pool.Add("Effect_C-01", child.get());
    EXPECT_EQ(pool.GetNotActive("Effect_C-01"), nullptr);
    // The child's own flag stays true; the parent alone makes it inactive in the scene, so testing
    // the own flag would miss it.
    root.SetActive(false);
    EXPECT_EQ(pool.GetNotActive("Effect_C-01"), child.get());

    PoolGameObject loose;
    engine::GameObject& sprite = engine::GameObject::Create("DynamicSprite", &root.transform());
    loose.Add("DynamicSprite", sprite);
    EXPECT_EQ(loose.GetNotActive("DynamicSprite"), &sprite);
}

TEST_F(PoolTest, HideAllHidesAndDisposeForgetsWithoutDestroying) {
    PoolManager pool;
    auto first = Made("a", true);
    auto second = Made("b", true);
    pool.Add("Effect_C-01", first.get());
    // Adding the same object twice stores two entries, as the size of 2 below shows. HideAll then
    // meets it twice, which has to be harmless.
    pool.Add("Effect_C-01", first.get());
    pool.Add("Effect_C-02", second.get());
    EXPECT_EQ(pool.data().at("Effect_C-01").size(), 2u);

    pool.HideAll();
    EXPECT_FALSE(first->gameObject()->ActiveSelf());
    EXPECT_FALSE(second->gameObject()->ActiveSelf());
    EXPECT_EQ(pool.GetNotActive("Effect_C-02"), second.get());

    pool.Dispose();
    EXPECT_TRUE(pool.data().empty());
    // Dispose drops the entries only: the wrapper still has its scene object afterwards.
    EXPECT_NE(first->gameObject(), nullptr);
}

TEST_F(PoolTest, LooseObjectsPoolSkipsDestroyedOnes) {
    PoolGameObject pool;
    engine::GameObject& gone = engine::GameObject::Create("gone");
    engine::GameObject& kept = engine::GameObject::Create("kept");
    pool.Add("DynamicSprite", gone);
    pool.Add("DynamicSprite", kept);
    EXPECT_EQ(pool.GetNotActive("DynamicSprite"), nullptr);

    pool.HideAll();
    // Destroyed after HideAll, so the first entry would otherwise count as hidden and be returned
    // ahead of the kept one.
    engine::Object::DestroyImmediate(gone);
    EXPECT_EQ(pool.GetNotActive("DynamicSprite"), &kept);
    EXPECT_FALSE(kept.ActiveSelf());

    pool.Dispose();
    EXPECT_EQ(pool.GetNotActive("DynamicSprite"), nullptr);
    EXPECT_FALSE(kept.ActiveSelf());
}

}  // namespace
