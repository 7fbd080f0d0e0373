/*
 * Follows each item through its whole course on a real grid: the black hole, the shooting star and
 * the colour glass. The black hole advances only when the test calls its Update after the frames,
 * whereas a star flies on the engine loop alone once it is started. Results are read from the
 * states of the characters, the cleared types in m_cleared, the looping sounds and the wins
 * counted by the fake battle. A star item needs Loads() between its construction and its first
 * use.
 */
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "gameplay/black_hole_item.h"
#include "gameplay/color_glass_state.h"
#include "gameplay/fsm_motion.h"
#include "gameplay/shooting_star_entity.h"
#include "gameplay/shooting_star_item.h"
#include "tests/gameplay/item_battle_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace items_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;
using Cell = std::pair<int, int>;

class ItemsTest : public ItemBattleTest {
protected:
    // The cells of the characters a star took.
    [[nodiscard]] std::set<Cell> ShotCells() const {
        std::set<Cell> cells;
        for (CCharacter* c : InState(eCharacterState::ShootingStar)) {
            // Index counts along the rows: with 5 columns, index 11 is row 2, column 1.
            cells.insert({c->Index() / m_matrix->Column(), c->Index() % m_matrix->Column()});
        }
        return cells;
    }
};

TEST_F(ItemsTest, BlackHoleSwallowsOneTypeAfterAThirdOfASecondWithItsLoopingSound) {
    BuildBattle(4, 3, 3);
    CBlackHoleItem hole(m_battle);
    ASSERT_TRUE(hole.bReady());
    hole.Play();
    EXPECT_FALSE(hole.bReady());
    EXPECT_EQ(hole.State(), CBlackHoleItem::eState::ShowBlackHole);

    double elapsed = 0;
    // The time limit keeps a hole that never swallows from looping forever; the checks below then
    // fail.
    while (InState(eCharacterState::BlackHole).empty() && elapsed < 2) {
        Frame();
        hole.Update();
        elapsed += kFrame;
    }
    // 0.1 s of fade, then 0.25 s of turning, checked once per frame.
    EXPECT_GE(elapsed, 0.35 - 1e-6);
    // 0.35 s is 10.5 frames, so frame 11 is the earliest and frame 12 still passes.
    EXPECT_LE(elapsed, 0.35 + 2 * kFrame);
    EXPECT_EQ(hole.State(), CBlackHoleItem::eState::BlackHole);
    // 4 by 3 cells shared by 3 types make 4 characters each. The type counts as cleared at the
    // swallow, well before the hole is done.
    EXPECT_EQ(InState(eCharacterState::BlackHole).size(), 4U);
    EXPECT_THAT(m_cleared, ElementsAre(TypeOf(*InState(eCharacterState::BlackHole)[0])));
    EXPECT_THAT(Playing(), ElementsAre("SE-10~"));

    while (!hole.bReady() && elapsed < 3) {
        Frame();
        hole.Update();
        elapsed += kFrame;
    }
    EXPECT_EQ(hole.State(), CBlackHoleItem::eState::Done);
    EXPECT_NEAR(elapsed, 1.0, 3 * kFrame);
    EXPECT_THAT(Playing(), IsEmpty());
    // Passes both when the effect is no longer under the root and when it is there but inactive.
    EXPECT_FALSE(CEffectManager::Instance().EffectRoot()->transform().Find("Effect_Hole") &&
                 CEffectManager::Instance()
                     .EffectRoot()
                     ->transform()
                     .Find("Effect_Hole")
                     ->gameObject()
                     .ActiveSelf());
    EXPECT_EQ(m_battle.wins, 0);
}

TEST_F(ItemsTest, BlackHoleDisposedWhileOpenPutsTheHoleAwayAndFallsSilent) {
    BuildBattle(4, 3, 3);
    CBlackHoleItem hole(m_battle);
    hole.Play();
    // 0.2 s lies after the 0.1 s fade and before the swallow at 0.35 s, so Dispose meets an open
    // hole.
    Frames(0.2);
    hole.Update();
    ASSERT_THAT(Playing(), ElementsAre("SE-10~"));
    engine::Transform* effect =
        CEffectManager::Instance().EffectRoot()->transform().Find("Effect_Hole");
    ASSERT_NE(effect, nullptr);
    ASSERT_TRUE(effect->gameObject().ActiveSelf());

    hole.Dispose();
    Frame();
    // The pointer taken before Dispose is still used: the effect is switched off, not destroyed.
    EXPECT_FALSE(effect->gameObject().ActiveSelf());
    EXPECT_THAT(Playing(), IsEmpty());
    EXPECT_TRUE(hole.bReady());
}

TEST_F(ItemsTest, BlackHoleOnTheHalfDoneLastTypeSwallowsItWholeAndWins) {
    BuildBattle(3, 2, 2);
    for (CCharacter* c : Of(1)) {
        m_matrix->ShootingStar(*c);
    }
    // The tap makes this character the current selection, with its type begun but not finished.
    // The hole must take the tapped one along with the other two.
    Tap(*Of(0)[0]);
    ASSERT_EQ(m_matrix->LastCharacterDeleted(), Of(0)[0]);
    CBlackHoleItem hole(m_battle);
    hole.Play();
    // 15 frames pass the 0.35 s mark, so the single Update that follows is enough to swallow and
    // to report the win.
    Frames(0.5);
    hole.Update();
    for (CCharacter* c : Of(0)) {
        EXPECT_EQ(c->eState(), eCharacterState::BlackHole);
    }
    EXPECT_EQ(m_battle.wins, 1);
}

TEST_F(ItemsTest, RowStarTakesEveryVisibleCharacterOfItsRowAndNothingElse) {
    BuildBattle(5, 4, 3);
    CShootingStarItem star(m_battle);
    Loads();
    ASSERT_TRUE(star.Play(CShootingStarItem::eShottingStarType::Row));
    EXPECT_TRUE(star.bPlaying());
    // A second press while the star flies is refused.
    EXPECT_FALSE(star.Play(CShootingStarItem::eShottingStarType::Row));
    Frames(0.2);
    EXPECT_THAT(Playing(), ElementsAre("SE-09~"));
    Frames(1.6);

    const std::set<Cell> shot = ShotCells();
    ASSERT_EQ(shot.size(), 5U);
    // The item picks the row itself, so it is read from the first cell shot. Five cells in all,
    // one in each column of that row, leave no room for a cell elsewhere.
    const int row = shot.begin()->first;
    for (int column = 0; column < 5; ++column) {
        EXPECT_TRUE(shot.contains({row, column}));
    }
    EXPECT_FALSE(star.bPlaying());
    EXPECT_THAT(Playing(), IsEmpty());
    EXPECT_TRUE(star.Play(CShootingStarItem::eShottingStarType::Column));
    // The second star is still in flight here, so Dispose has to end it.
    star.Dispose();
}

TEST_F(ItemsTest, WrappedDiagonalFliesTwoStarsAtOnceAndSparesTheCellsAtItsCorners) {
    // 5 columns, 4 rows; diagonal 0 shows nothing, so diagonal 1 is the first from the top.
    BuildBattle(5, 4, 3);
    m_matrix->ShootingStar(*AtCell(0, 0));
    m_matrix->ShootingStar(*AtCell(0, 4));
    Frames(2.5);
    CShootingStarItem star(m_battle);
    Loads();

    const auto line = star.GetShootingLine(CShootingStarItem::eShottingStarType::Diagonal);
    ASSERT_EQ(line.size(), 2U);
    // x is the row and y the column. The first star covers (1,0), (2,1), (3,2), where row minus
    // column is 1; the second covers (0,3), (1,4), where it is -3. With 4 rows both are the same
    // wrapped diagonal.
    EXPECT_EQ(line[0].start, engine::Vector2(1, 0));
    EXPECT_EQ(line[0].end, engine::Vector2(3, 2));
    EXPECT_EQ(line[1].start, engine::Vector2(0, 3));
    EXPECT_EQ(line[1].end, engine::Vector2(1, 4));

    ASSERT_TRUE(star.Play(CShootingStarItem::eShottingStarType::Diagonal));
    EXPECT_EQ(star.StarCount(), 2);
    for (const auto& entity : star.Stars()) {
        EXPECT_EQ(entity->Status(), CShootingStarEntity::eStatus::Move);
    }
    Frames(1.6);
    // The two cells emptied at the start are in the set as well, because their characters stay in
    // the ShootingStar state. The stars themselves add five.
    EXPECT_EQ(ShotCells(),
              (std::set<Cell>{{0, 0}, {0, 4}, {1, 0}, {2, 1}, {3, 2}, {0, 3}, {1, 4}}));
    EXPECT_FALSE(star.bPlaying());
}

TEST_F(ItemsTest, StarLeavesATappedCharacterAndTheSelectionAlone) {
    BuildBattle(5, 2, 2);
    // A tapped character on the top row whose type also shows on the bottom row, so that the
    // star along the top row cannot complete the type.
    CCharacter* tapped = nullptr;
    for (int column = 0; column < 5 && !tapped; ++column) {
        CCharacter* c = AtCell(0, column);
        for (int other = 0; other < 5; ++other) {
            if (TypeOf(*AtCell(1, other)) == TypeOf(*c)) {
                tapped = c;
            }
        }
    }
    // Stops the test if no type appears in both rows, since the star would then finish the tapped
    // type.
    ASSERT_NE(tapped, nullptr);
    Tap(*tapped);
    CShootingStarItem star(m_battle);
    Loads();
    // Flying one entity by hand fixes the path to row 0, where star.Play would choose a row
    // itself.
    CShootingStarEntity& entity = *star.Stars()[0];
    entity.SetPos(m_matrix->GetWorldPosAt(0, 0), m_matrix->GetWorldPosAt(0, 4));
    entity.PlayStar();
    Frames(1.6);

    // The tapped character keeps its Hide state and stays selected, so only the other four of the
    // row are shot.
    EXPECT_EQ(tapped->eState(), eCharacterState::Hide);
    EXPECT_EQ(m_matrix->LastCharacterDeleted(), tapped);
    const std::set<Cell> shot = ShotCells();
    EXPECT_EQ(shot.size(), 4U);
    for (const Cell& cell : shot) {
        EXPECT_EQ(cell.first, 0);
    }
    EXPECT_EQ(m_battle.wins, 0);
}

TEST_F(ItemsTest, StarTakingTheLastCharactersClearsTheirTypesAndWinsOnlyWhilePlaying) {
    for (const bool playing : {true, false}) {
        SCOPED_TRACE(playing);
        BuildBattle(5, 1, 2);
        // Play is accepted even when the battle is not playing; the flag only decides whether the
        // win is reported. Both fields are set on each pass because the first win leaves playing
        // false and wins at 1.
        m_battle.playing = playing;
        m_battle.wins = 0;
        CShootingStarItem star(m_battle);
        Loads();
        ASSERT_TRUE(star.Play(CShootingStarItem::eShottingStarType::Row));
        Frames(1.6);
        EXPECT_TRUE(m_matrix->IsNoCharacter());
        EXPECT_THAT(m_cleared, UnorderedElementsAreArray(
                                   {GroupAt(0).iCharacterID(), GroupAt(1).iCharacterID()}));
        EXPECT_EQ(m_battle.wins, playing ? 1 : 0);
        star.Dispose();
    }
}

TEST_F(ItemsTest, ColourGlassMarksOneTypeWithAGlassASpinningSparkleAndAnEndlessPulse) {
    BuildBattle(4, 3, 3);
    ASSERT_TRUE(m_matrix->ColorGlass());
    const std::vector<CCharacter*> marked = InState(eCharacterState::ColorGlass);
    ASSERT_EQ(marked.size(), 4U);
    CCharacter& c = *marked[0];
    // The glass and sparkle belong to the state object in the character's own state machine, so
    // they are reached through it.
    auto* state =
        dynamic_cast<CColorGlassState*>(c.GetFSM()->GetState(eCharacterState::ColorGlass));
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->Glass(), nullptr);
    ASSERT_NE(state->Sparkle(), nullptr);
    const std::uint32_t id = TypeOf(c);
    EXPECT_EQ(state->Glass()->transform().Parent(), c.root());
    EXPECT_EQ(state->Glass()->transform().LocalPosition(), CColorGlassState::GlassPos.at(id));
    EXPECT_EQ(state->Glass()->transform().LocalScale(), CColorGlassState::GlassScale.at(id));
    EXPECT_EQ(state->Sparkle()->transform().LocalScale(), engine::Vector3::One() * 0.8f);

    const engine::Quaternion before = state->Sparkle()->transform().LocalRotation();
    // Three frames are 0.1 s, and 720 degrees a second make 72. Angle gives the size of the turn
    // without its direction.
    Frames(3 * kFrame);
    // -720 degrees a second.
    EXPECT_NEAR(engine::Quaternion::Angle(before, state->Sparkle()->transform().LocalRotation()),
                72, 1);
    std::set<float> scales;
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        scales.insert(c.root()->LocalScale().x);
    }
    // The set is sorted, so its ends are the smallest and largest scale seen in one second: the
    // pulse must dip below half and return to about full size.
    EXPECT_LT(*scales.begin(), 0.5f);
    EXPECT_NEAR(*scales.rbegin(), 1.0f, 0.1f);

    // A tap takes the mark off this character: its root stops pulsing, at its own scale.
    Tap(c);
    EXPECT_EQ(c.root()->LocalScale(), engine::Vector3::One());
    EXPECT_EQ(state->Glass(), nullptr);
    // Half a second more shows that the pulse has really ended and does not overwrite the restored
    // scale.
    Frames(0.5);
    EXPECT_EQ(c.root()->LocalScale(), engine::Vector3::One());
}

}  // namespace
}  // namespace items_test
