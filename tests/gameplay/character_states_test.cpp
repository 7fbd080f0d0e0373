#include "core/world.h"
#include "engine/render/material.h"
#include "gameplay/remove_state.h"
#include "gameplay/reset_state.h"
#include "tests/gameplay/play_field_fixture.h"

#include <gmock/gmock.h>

namespace {

using lumora::test::PlayFieldTest;

using CharacterStatesTest = PlayFieldTest;

CRemoveState& RemoveOf(const CCharacter& character) {
    return dynamic_cast<CRemoveState&>(*character.GetFSM()->GetState(eCharacterState::Remove));
}
CResetState& ResetOf(const CCharacter& character) {
    return dynamic_cast<CResetState&>(*character.GetFSM()->GetState(eCharacterState::Reset));
}
float GrayOf(const engine::SpriteRenderer* renderer) {
    return renderer->material().GetFloat(engine::Material::kGrayScale, -1);
}

TEST_F(CharacterStatesTest, RemoveFlashesOneBlinkStepPerFrameAtThirtyFramesPerSecond) {
    using S = CRemoveState::eStatus;
    auto character = MakeCharacter();
    const auto& data = *character->pData();
    character->Hide();
    RunSeconds(2.0, character.get());
    character->Remove();

    struct Step {
        S status;
        bool flash;
    };
    const Step steps[] = {
        {S::Show1, true}, {S::Hide1, false}, {S::Show2, true}, {S::Hide2, false}, {S::Show3, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.status));
        EXPECT_EQ(RemoveOf(*character).Status(), step.status);
        EXPECT_FALSE(character->background()->Enabled());
        EXPECT_TRUE(character->hideMask()->Enabled());
        EXPECT_EQ(character->icon()->Enabled(), step.flash);
        EXPECT_EQ(character->hideMask()->GetColor(),
                  step.flash ? engine::Color::White() : data.hideColor);
        EXPECT_EQ(character->icon()->GetSprite()->Name(), data.sEffectRemoveIcon);
        RunFrames(1, character.get());
    }
    EXPECT_EQ(RemoveOf(*character).Status(), S::Rotate);
}

TEST_F(CharacterStatesTest, RemoveSpinsAwayBurstsAndEndsShrunkToNothing) {
    using S = CRemoveState::eStatus;
    auto character = MakeCharacter();
    character->Remove();
    RunFrames(5, character.get());
    ASSERT_EQ(RemoveOf(*character).Status(), S::Rotate);

    RunSeconds(0.4, character.get());
    EXPECT_EQ(RemoveOf(*character).Status(), S::Rotate);
    RunSeconds(0.2, character.get());
    EXPECT_EQ(RemoveOf(*character).Status(), S::PlaySubEffect);
    RunSeconds(0.3, character.get());
    EXPECT_EQ(RemoveOf(*character).Status(), S::MoveToScore);
    EXPECT_EQ(character->transform()->LocalScale(), engine::Vector3());
    // The flight started with the burst's end, 0.7 s into the spin.
    RunSeconds(1.6, character.get());
    EXPECT_EQ(RemoveOf(*character).Status(), S::MoveToScore);
    RunSeconds(0.3, character.get());
    EXPECT_EQ(RemoveOf(*character).Status(), S::Done);
    EXPECT_EQ(character->eState(), eCharacterState::Remove);
    EXPECT_TRUE(character->IsHide());
}

TEST_F(CharacterStatesTest, ARevivedCharacterComesBackWholeEvenMidSpin) {
    auto character = MakeCharacter();
    const auto& data = *character->pData();
    character->Remove();
    RunSeconds(0.4, character.get());

    character->DoubtZeus();
    RunSeconds(1.0, character.get());
    EXPECT_EQ(character->transform()->LocalScale(), engine::Vector3::One());
    EXPECT_EQ(character->transform()->LocalRotation(), engine::Quaternion::Identity());
    EXPECT_TRUE(character->background()->Enabled());
    EXPECT_TRUE(character->icon()->Enabled());
    EXPECT_FALSE(character->hideMask()->Enabled());
    EXPECT_EQ(character->icon()->GetSprite()->Name(), data.sIcon);
    EXPECT_EQ(RemoveOf(*character).Status(), CRemoveState::eStatus::None);
}

TEST_F(CharacterStatesTest, ResetDissolvesTheCoverThenReturnsToItsLook) {
    struct Case {
        bool marked;
        eCharacterState after;
    };
    for (const Case c :
         {Case{false, eCharacterState::Idle}, Case{true, eCharacterState::ColorGlass}}) {
        SCOPED_TRACE(c.marked);
        auto character = MakeCharacter(1, c.marked ? 1 : 2);
        if (c.marked) {
            character->ColorGlass();
        }
        character->Hide();
        RunSeconds(0.5, character.get());
        character->Reset();
        CResetState& reset = ResetOf(*character);
        ASSERT_EQ(reset.Status(), CResetState::eStatus::Cutout);
        EXPECT_FLOAT_EQ(character->icon()->GetColor().a, 0.5f);
        EXPECT_FLOAT_EQ(character->background()->GetColor().a, 0.5f);
        engine::SpriteRenderer* cover = reset.CutoutMask();
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(cover->GetColor(), character->pData()->hideColor);

        RunFrames(4, character.get());
        const float cut = cover->material().GetFloat(engine::Material::kCutout);
        EXPECT_GT(cut, 0.3f);
        EXPECT_LT(cut, 0.6f);
        RunSeconds(0.2, character.get());
        EXPECT_EQ(reset.Status(), CResetState::eStatus::ShowOutline);
        EXPECT_EQ(cover->material().GetFloat(engine::Material::kCutout), 1);
        EXPECT_EQ(character->eState(), eCharacterState::Reset);

        RunSeconds(0.4, character.get());
        EXPECT_EQ(character->eState(), c.after);
        EXPECT_EQ(character->icon()->GetColor().a, 1);
        EXPECT_EQ(character->background()->GetColor().a, 1);
        EXPECT_EQ(cover->material().GetFloat(engine::Material::kCutout), 0);
        EXPECT_FALSE(cover->gameObject().ActiveInHierarchy());
        EXPECT_EQ(reset.CutoutMask(), nullptr);
    }
}

TEST_F(CharacterStatesTest, ATapUnderTheGreyCloudShowsColourUntilItComesBack) {
    CWorld::Instance().bGrayScale = true;
    auto character = MakeCharacter();
    ASSERT_EQ(GrayOf(character->icon()), 1);

    character->Hide();
    EXPECT_EQ(GrayOf(character->icon()), 0);
    EXPECT_EQ(GrayOf(character->background()), 0);
    RunSeconds(1.0, character.get());
    EXPECT_EQ(GrayOf(character->icon()), 0);

    character->Reset();
    RunSeconds(1.0, character.get());
    ASSERT_EQ(character->eState(), eCharacterState::Idle);
    EXPECT_EQ(GrayOf(character->icon()), 1);
    EXPECT_EQ(GrayOf(character->background()), 1);
}

TEST_F(CharacterStatesTest, GrayScaleStateGreysIconAndBackground) {
    auto character = MakeCharacter();
    character->GrayScale();
    EXPECT_EQ(GrayOf(character->icon()), 1);
    EXPECT_EQ(GrayOf(character->background()), 1);
}

}  // namespace
