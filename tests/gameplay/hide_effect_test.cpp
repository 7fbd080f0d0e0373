#include "engine/render/sprite_renderer.h"
#include "gameplay/c01_hide_effect.h"
#include "gameplay/hide_state.h"
#include "tests/gameplay/play_field_fixture.h"

#include <gmock/gmock.h>

namespace {

using lumora::test::PlayFieldTest;
using Step = CC01HideEffect::eStateHide;

using HideEffectTest = PlayFieldTest;

CC01HideEffect& EffectOf(const CCharacter& character) {
    auto& hide = dynamic_cast<CHideState&>(*character.GetFSM()->GetState(eCharacterState::Hide));
    return dynamic_cast<CC01HideEffect&>(hide.HideEffect());
}

engine::Color ColorAt(const CGameObject& effect, const char* path) {
    return effect.gameObject()
        ->transform()
        .Find(path)
        ->GetComponent<engine::SpriteRenderer>()
        ->GetColor();
}

TEST_F(HideEffectTest, TheRingEffectStepsThroughItsTimes) {
    auto character = MakeCharacter();
    character->Hide();
    CC01HideEffect& effect = EffectOf(*character);
    EXPECT_EQ(effect.State(), Step::CreateSubEffect);
    EXPECT_FALSE(character->background()->Enabled());
    EXPECT_TRUE(character->icon()->Enabled());
    CGameObject* ring = effect.SubEffect();
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(ring->gameObject(), nullptr);
    EXPECT_TRUE(ring->gameObject()->ActiveInHierarchy());
    const engine::Vector3 at = ring->Position() - character->Position();
    EXPECT_NEAR(at.x, -0.015f, 1e-5f);
    EXPECT_NEAR(at.y, -0.015f, 1e-5f);

    // 1/15 s: two frames.
    RunFrames(1, character.get());
    EXPECT_EQ(effect.State(), Step::CreateSubEffect);
    RunFrames(1, character.get());
    EXPECT_EQ(effect.State(), Step::ShowBG);
    EXPECT_TRUE(character->background()->Enabled());

    // 0.2 s: six frames.
    RunFrames(5, character.get());
    EXPECT_EQ(effect.State(), Step::ShowBG);
    RunFrames(1, character.get());
    EXPECT_EQ(effect.State(), Step::ShowMask);
    EXPECT_FALSE(character->background()->Enabled());
    EXPECT_FALSE(character->icon()->Enabled());
    EXPECT_TRUE(character->hideMask()->Enabled());
    EXPECT_EQ(character->hideMask()->GetColor(), character->pData()->hideColor);

    // 1.2 s: thirty-six frames.
    RunFrames(35, character.get());
    EXPECT_EQ(effect.State(), Step::ShowMask);
    EXPECT_TRUE(ring->gameObject()->ActiveInHierarchy());
    RunFrames(1, character.get());
    EXPECT_EQ(effect.State(), Step::Done);
    EXPECT_FALSE(ring->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(effect.SubEffect(), nullptr);
    EXPECT_TRUE(character->hideMask()->Enabled());
    EXPECT_EQ(character->eState(), eCharacterState::Hide);
}

TEST_F(HideEffectTest, TheRingsWearTheTypesColours) {
    auto character = MakeCharacter(2);
    const auto& data = *character->pData();
    character->Hide();
    const CGameObject& ring = *EffectOf(*character).SubEffect();
    for (const char* inner :
         {"Root/CircleInline_1", "Root/CircleInline_2", "Root/CircleInline_3"}) {
        EXPECT_EQ(ColorAt(ring, inner).WithAlpha(1), data.hideColor) << inner;
    }
    for (const char* outer : {"Root/Dot", "Root/CircleOutline_1", "Root/CircleOutline_2",
                              "Root/CircleOutline_3", "Root/Explosion/Sparkle1"}) {
        EXPECT_EQ(ColorAt(ring, outer).WithAlpha(1), data.C_02_Star_Color) << outer;
    }
}

TEST_F(HideEffectTest, LeavingHideEarlyPutsTheRingAwayAtOnce) {
    auto character = MakeCharacter();
    character->Hide();
    RunSeconds(0.5, character.get());
    CGameObject* ring = EffectOf(*character).SubEffect();
    ASSERT_NE(ring, nullptr);
    character->Remove();
    EXPECT_FALSE(ring->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(EffectOf(*character).SubEffect(), nullptr);
}

TEST_F(HideEffectTest, HiddenAgainAfterAResetPlaysFromTheStart) {
    auto character = MakeCharacter();
    character->Hide();
    RunSeconds(2.0, character.get());
    ASSERT_EQ(EffectOf(*character).State(), Step::Done);
    character->Reset();
    RunSeconds(1.0, character.get());
    ASSERT_EQ(character->eState(), eCharacterState::Idle);
    EXPECT_TRUE(character->background()->Enabled());
    EXPECT_TRUE(character->icon()->Enabled());
    EXPECT_FALSE(character->hideMask()->Enabled());

    character->Hide();
    EXPECT_EQ(EffectOf(*character).State(), Step::CreateSubEffect);
    EXPECT_NE(EffectOf(*character).SubEffect(), nullptr);
}

TEST_F(HideEffectTest, AFinishedRingNeverTouchesTheRingAnotherCharacterTookFromThePool) {
    auto first = MakeCharacter(1, 0);
    auto second = MakeCharacter(2, 1);
    first->Hide();
    CGameObject* ring = EffectOf(*first).SubEffect();
    RunSeconds(2.0, first.get());
    ASSERT_EQ(EffectOf(*first).State(), Step::Done);

    second->Hide();
    ASSERT_EQ(EffectOf(*second).SubEffect(), ring);
    // The first character's type clears: its hide state exits and resets its effect.
    first->Remove();
    EXPECT_TRUE(ring->gameObject()->ActiveInHierarchy());
}

}  // namespace
