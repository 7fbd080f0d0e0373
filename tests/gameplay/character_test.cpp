#include "core/world.h"
#include "engine/log/log_capture.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/material.h"
#include "tests/gameplay/play_field_fixture.h"

#include <gmock/gmock.h>

namespace {

using lumora::test::PlayFieldTest;

using CharacterTest = PlayFieldTest;

float GrayOf(const engine::SpriteRenderer* renderer) {
    return renderer->material().GetFloat(engine::Material::kGrayScale, -1);
}

TEST_F(CharacterTest, LoadedCharacterSitsInItsCellAndLeadsBackToItself) {
    auto character = MakeCharacter(2, 7);
    engine::GameObject* object = character->gameObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Name(), "2_7");
    EXPECT_EQ(object->Tag(), TagName::Character);
    EXPECT_EQ(object->transform().Parent(), &grid.transform());
    EXPECT_EQ(object->transform().LocalPosition(), character->PosOnGrid());
    EXPECT_NEAR(character->PosOnGrid().x, 1.76f, 1e-5f);
    EXPECT_NEAR(character->PosOnGrid().y, -0.88f, 1e-5f);
    auto* box = object->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Size(), (engine::Vector2{0.88f, 0.88f}));
    auto* actor = object->GetComponent<CCharacterActor>();
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->GetEntity(), character.get());

    ASSERT_NE(character->icon(), nullptr);
    ASSERT_NE(character->background(), nullptr);
    ASSERT_NE(character->hideMask(), nullptr);
    EXPECT_EQ(character->icon()->GetSprite()->Name(), "C_02_Taurus");
    EXPECT_EQ(character->background()->GetSprite()->Name(), "C_00_Cell_Earth");
    EXPECT_FALSE(character->hideMask()->Enabled());
    EXPECT_EQ(character->hideMask()->GetColor(), character->pData()->hideColor);
    EXPECT_EQ(character->eState(), eCharacterState::Idle);
    EXPECT_EQ(character->GetFSM()->GetPreState(), eCharacterState::None);
}

TEST_F(CharacterTest, ATapCastAtTheCellFindsTheCharacter) {
    auto character = MakeCharacter(1, 3);
    RunFrames(1);
    engine::Vector3 centre = character->Position();
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({centre.x + 0.4f, centre.y - 0.4f});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().GetComponent<CCharacterActor>()->GetEntity(), character.get());
}

TEST_F(CharacterTest, IsHideInTheStatesThatLeaveTheCellEmpty) {
    struct Case {
        void (CCharacter::*change)();
        eCharacterState state;
        bool hidden;
    };
    const Case cases[] = {
        {&CCharacter::Idle, eCharacterState::Idle, false},
        {&CCharacter::Hide, eCharacterState::Hide, true},
        {&CCharacter::Remove, eCharacterState::Remove, true},
        {&CCharacter::BlackHole, eCharacterState::BlackHole, true},
        {&CCharacter::ShootingStar, eCharacterState::ShootingStar, true},
        {&CCharacter::ColorGlass, eCharacterState::ColorGlass, false},
        {&CCharacter::DoubtZeus, eCharacterState::DoubtZeus, false},
        {&CCharacter::GrayScale, eCharacterState::GrayScale, false},
        {&CCharacter::Reset, eCharacterState::Reset, false},
    };
    auto character = MakeCharacter();
    for (const Case& c : cases) {
        (character.get()->*c.change)();
        EXPECT_EQ(character->eState(), c.state);
        EXPECT_EQ(character->IsHide(), c.hidden) << static_cast<int>(c.state);
    }
}

TEST_F(CharacterTest, AskingForTheCurrentStateRunsItsEnterAgainWithoutExit) {
    auto character = MakeCharacter();
    character->Hide();
    RunSeconds(1.0, character.get());
    ASSERT_TRUE(character->hideMask()->Enabled());

    // Idle twice: the second Enter sees the grey cloud that came meanwhile.
    character->Idle();
    EXPECT_EQ(GrayOf(character->icon()), 0);
    CWorld::Instance().bGrayScale = true;
    character->Idle();
    EXPECT_EQ(GrayOf(character->icon()), 1);
    EXPECT_EQ(GrayOf(character->background()), 1);
    EXPECT_EQ(character->GetFSM()->GetPreState(), eCharacterState::Hide);
}

TEST_F(CharacterTest, ColorGlassMarksTheCharacterForGood) {
    auto character = MakeCharacter();
    EXPECT_FALSE(character->bColorGlass());
    character->ColorGlass();
    character->Hide();
    character->Idle();
    EXPECT_TRUE(character->bColorGlass());
}

TEST_F(CharacterTest, DestroyingDisposesTheStateMachine) {
    auto character = MakeCharacter();
    character->DestroyObject(eObjectDestroyType::Normal);
    RunFrames(1);
    EXPECT_EQ(character->gameObject(), nullptr);
    EXPECT_EQ(character->eState(), eCharacterState::None);
    ASSERT_NE(character->GetFSM(), nullptr);
    EXPECT_EQ(character->GetFSM()->GetState(eCharacterState::Idle), nullptr);
}

TEST_F(CharacterTest, ACharacterWhoseTemplateIsMissingHasNoStateMachine) {
    std::filesystem::remove(data.Path() /
                            engine::DataPaths::ContainerName(CCharacter::RESOURCE_PATH));
    engine::LogCapture log;
    auto character = MakeCharacter();
    EXPECT_TRUE(log.Contains(std::string("Not found ") + std::string(CCharacter::RESOURCE_PATH)));
    EXPECT_EQ(character->GetFSM(), nullptr);
    character->Hide();
    character->Update();
    EXPECT_EQ(character->eState(), eCharacterState::None);
    EXPECT_FALSE(character->IsHide());
}

}  // namespace
