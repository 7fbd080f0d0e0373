/*
 * Checks how the effect manager hands out pooled objects: a hidden one is taken again, a visible
 * one is left alone and another is made. Visibility is thus the mark of being free, both for named
 * effects and for loose sprites. The tests compare pointers to tell reuse from creation, then
 * check that position, parent and scale were set afresh on the reused object.
 */
#include "effects/effect_manager.h"
#include "tests/gameplay/play_field_fixture.h"

#include <gmock/gmock.h>

namespace {

using lumora::test::PlayFieldTest;

using EffectManagerTest = PlayFieldTest;

// The pointer starts as null, so what comes back is what the manager stored in it, or null if it
// stored nothing.
CGameObject* Create(std::string_view name, engine::Vector3 at, bool bHide = false) {
    CGameObject* obj = nullptr;
    CEffectManager::Instance().Create(name, at, obj, bHide);
    return obj;
}

TEST_F(EffectManagerTest, PreloadedEffectsWaitHiddenUnderTheEffectRoot) {
    for (std::string_view name :
         {EffectName::Effect_C_01, EffectName::Effect_C_02, EffectName::Effect_C_03_Cutout,
          EffectName::Effect_C_03_OutLine}) {
        CGameObject* effect = Create(name, {1, 2, 0}, true);
        ASSERT_NE(effect->gameObject(), nullptr) << name;
        EXPECT_FALSE(effect->gameObject()->ActiveSelf());
        EXPECT_EQ(effect->gameObject()->transform().Parent(),
                  &CEffectManager::Instance().EffectRoot()->transform());
        EXPECT_EQ(effect->Position(), (engine::Vector3{1, 2, 0}));
    }
}

TEST_F(EffectManagerTest, AHiddenEffectIsReusedAndABusyOneIsNot) {
    CGameObject* first = Create(EffectName::Effect_C_02, {0, 0, 0});
    CGameObject* second = Create(EffectName::Effect_C_02, {1, 0, 0});
    // The first is still showing when the second is asked for, so they must be two objects.
    EXPECT_NE(first, second);
    ASSERT_NE(second->gameObject(), nullptr);
    EXPECT_TRUE(first->gameObject()->ActiveSelf());
    EXPECT_TRUE(second->gameObject()->ActiveSelf());

    CEffectManager::Instance().Hide(second);
    EXPECT_FALSE(second->gameObject()->ActiveSelf());
    // The first is still busy, so the request has to get the one just hidden, moved to the new
    // place and shown again.
    EXPECT_EQ(Create(EffectName::Effect_C_02, {3, 0, 0}), second);
    EXPECT_EQ(second->Position(), (engine::Vector3{3, 0, 0}));
    EXPECT_TRUE(second->gameObject()->ActiveSelf());
}

TEST_F(EffectManagerTest, LooseSpritesAreReusedDetachedAndUpright) {
    CEffectManager& effects = CEffectManager::Instance();
    engine::SpriteRenderer* sprite = effects.GetOrCreateSprite("E_Star", 5);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetSprite()->Name(), "E_Star");
    EXPECT_EQ(sprite->SortingOrder(), 5);
    EXPECT_EQ(sprite->transform().Parent(), nullptr);
    EXPECT_EQ(sprite->gameObject().Name(), CEffectManager::DYNAMIC_SPRITE);

    // Gives the sprite a parent and a scale that the later request has to undo; without this the
    // last two checks would pass on an untouched sprite.
    sprite->transform().SetParent(&grid.transform());
    sprite->transform().SetLocalScale({0.4f, 0.4f, 1});
    EXPECT_NE(effects.GetOrCreateSprite("E_Dot", 0), sprite);
    sprite->gameObject().SetActive(false);

    // The sprite made for the previous request is still active, so the hidden one is taken
    // although it last showed E_Star: reuse does not depend on the picture's name.
    engine::SpriteRenderer* again = effects.GetOrCreateSprite("E_Dot", 2);
    EXPECT_EQ(again, sprite);
    EXPECT_TRUE(again->gameObject().ActiveSelf());
    EXPECT_EQ(again->GetSprite()->Name(), "E_Dot");
    EXPECT_EQ(again->transform().Parent(), nullptr);
    EXPECT_EQ(again->transform().LocalScale(), engine::Vector3::One());
}

}  // namespace
