/*
 * Checks the shuffling obstructives and the card swaps they are built on. A swap puts two
 * characters in each other's places at once and then plays a flip, while each character keeps its
 * index, so comparing where it stands with the cell of its index shows what has moved. The tests
 * cover how partners are picked, the state after the flip, a pause, and the chick and chicken
 * triggered directly, without a manager or schedule.
 */
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "gameplay/chacter_swap.h"
#include "gameplay/shuffle_chick.h"
#include "gameplay/shuffle_chicken.h"
#include "gameplay/shuffle_chicken_swap.h"
#include "tests/gameplay/item_battle_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace items_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using Spot = std::pair<int, int>;

class ShuffleTest : public ItemBattleTest {
protected:
    // A cell's centre in hundredths of a unit, exact enough to compare places.
    static Spot SpotOf(engine::Vector3 p) {
        // Rounding to whole hundredths absorbs float error, so places can be compared for equality
        // and kept in a set.
        return {static_cast<int>(std::lround(p.x * 100)), static_cast<int>(std::lround(p.y * 100))};
    }
    [[nodiscard]] Spot Place(const CCharacter& c) const {
        return SpotOf(c.transform()->Position());
    }
    [[nodiscard]] Spot Cell(int index) const {
        // Indices run row by row: with five columns, index 7 is row 1, column 2.
        return SpotOf(
            m_matrix->GetWorldPosAt(index / m_matrix->Column(), index % m_matrix->Column()));
    }

    // Every character stands on a cell of its own, shows its own pictures, face on.
    void ExpectEveryCharacterOnceInPlace() const {
        std::set<Spot> cells;
        std::set<Spot> places;
        for (CCharacter* c : All()) {
            cells.insert(Cell(c->Index()));
            places.insert(Place(*c));
            EXPECT_EQ(c->icon()->GetSprite(),
                      CTextureDynamic::Instance().GetSprite(c->pData()->sIcon));
            EXPECT_EQ(c->background()->GetSprite(),
                      CTextureDynamic::Instance().GetSprite(c->pData()->sDefaultBackground));
            EXPECT_EQ(c->transform()->Rotation(), engine::Quaternion::Identity());
        }
        // Both sides are sets, so two characters on one spot would shrink places; the size check
        // below catches that. Who stands on which cell does not matter here, only that each cell
        // is taken once.
        EXPECT_EQ(places, cells);
        EXPECT_EQ(places.size(), All().size());
    }
    [[nodiscard]] int Moved() const {
        int moved = 0;
        for (CCharacter* c : All()) {
            // A character is away from home when it does not stand on the cell of its own index;
            // the index stays the same through a swap.
            moved += Place(*c) != Cell(c->Index()) ? 1 : 0;
        }
        return moved;
    }

    // Makes a 5 x 4 stage with three types the one being played, and has to run before Build and
    // before the obstructive is constructed.
    static void PlayTimed(eObstructiveType type, std::vector<float> times) {
        auto stage = std::make_shared<CSV::CSVStage>();
        stage->id = 43;
        stage->fTime = 60;
        stage->vSize = {5, 4};
        stage->iCharacterTypeMax = 3;
        stage->eObstructive = type;
        stage->fObstructiveTimeList = std::move(times);
        stage->iObstructiveCount = 3;
        CStageManager::Instance().SetStagePlaying(std::move(stage));
    }
};

TEST_F(ShuffleTest, FisherYatesKeepsEveryEntryExactlyOnce) {
    BuildBattle(5, 4, 3);
    std::vector<CCharacter*> list = All();
    std::vector<CCharacter*> shuffled = list;
    CShuffleChickenSwap::Shuffle(shuffled);
    EXPECT_NE(shuffled, list);
    // Sorting both lists by pointer takes the order out of the comparison, so a lost or doubled
    // character would show.
    std::sort(list.begin(), list.end());
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
}

TEST_F(ShuffleTest, EachCharacterSwapsWithTheFirstOfAnotherTypeAfterIt) {
    BuildBattle(5, 1, 2);
    std::vector<CCharacter*> a = Of(0);
    std::vector<CCharacter*> b = Of(1);
    // The hand-made list below needs three characters of one type and two of the other.
    ASSERT_GE(a.size(), 3U);
    ASSERT_GE(b.size(), 2U);
    CShuffleChickenSwap swap(m_battle);
    // Types A, B, A, A, B.
    const std::vector<CCharacter*> list = {a[0], b[0], a[1], a[2], b[1]};
    swap.StartSwaps(list);
    std::vector<std::pair<CCharacter*, CCharacter*>> pairs;
    for (const auto& s : swap.m_SwapList) {
        pairs.emplace_back(s->Char1(), s->Char2());
        EXPECT_EQ(s->State(), ChacterSwap::eState::Rotate90);
    }
    // a[1] passes over a[2], which has its own type, and takes b[1]. The last entry has nothing
    // after it and starts no swap. A character can be in several pairs, as b[1] is here, so its
    // final place depends on the order of the swaps.
    EXPECT_THAT(
        pairs, ElementsAre(Pair(a[0], b[0]), Pair(b[0], a[1]), Pair(a[1], b[1]), Pair(a[2], b[1])));

    // With a single type there are no partners, so no swap is made.
    CShuffleChickenSwap same(m_battle);
    same.StartSwaps({a[0], a[1], a[2]});
    EXPECT_THAT(same.m_SwapList, IsEmpty());
}

TEST_F(ShuffleTest, GridShuffleMovesCharactersToEachOthersCellsAndFlipsBackInASecond) {
    BuildBattle(5, 4, 3);
    CShuffleChickenSwap swap(m_battle);
    swap.Swap();
    EXPECT_FALSE(swap.m_SwapList.empty());
    // No frame has run yet: the places change at once, and only the flip takes time.
    EXPECT_GT(Moved(), 0);
    Frames(1.1);
    for (const auto& s : swap.m_SwapList) {
        EXPECT_EQ(s->State(), ChacterSwap::eState::Done);
    }
    ExpectEveryCharacterOnceInPlace();
    // Cells and groups stay: a tap on a moved character still works on it.
    CCharacter* moved = nullptr;
    // Finds a character that is away from home, then the index of the cell it now stands on. A
    // lookup there must return that character, not the one whose index belongs to the cell.
    for (CCharacter* c : All()) {
        if (Place(*c) != Cell(c->Index())) {
            moved = c;
        }
    }
    ASSERT_NE(moved, nullptr);
    const Spot at = Place(*moved);
    CCharacter* found = nullptr;
    for (int index = 0; index < 20; ++index) {
        if (Cell(index) == at) {
            found = UnderCell(index / 5, index % 5);
        }
    }
    EXPECT_EQ(found, moved);
}

TEST_F(ShuffleTest, CardsFinishTheirFlipDuringAPause) {
    BuildBattle(5, 4, 3);
    CShuffleChickenSwap swap(m_battle);
    swap.Swap();
    // The flip has to run on unscaled time to finish here; the chicken's own run, tested further
    // down, stops at scale 0.
    engine::Time::SetTimeScale(0);
    Frames(1.1);
    for (const auto& s : swap.m_SwapList) {
        EXPECT_EQ(s->State(), ChacterSwap::eState::Done);
    }
    // The time scale is global, so it goes back to 1 before the test ends.
    engine::Time::SetTimeScale(1);
    ExpectEveryCharacterOnceInPlace();
}

TEST_F(ShuffleTest, ChickSwapsTwoCharactersOfDifferentTypesMarkedForASecond) {
    PlayTimed(eObstructiveType::ShuffleChick, {8});
    Build();
    m_battle.matrix = m_matrix.get();
    CShuffleChick chick(m_battle);
    Loads();
    // Fires directly, so neither the 8 s period nor the battle clock plays a part.
    chick.Trigger();
    ASSERT_EQ(chick.Swaps().size(), 1U);
    CCharacter* c1 = chick.Swaps()[0]->Char1();
    CCharacter* c2 = chick.Swaps()[0]->Char2();
    ASSERT_NE(c1, nullptr);
    ASSERT_NE(c2, nullptr);
    EXPECT_NE(TypeOf(*c1), TypeOf(*c2));
    // The two have traded cells before any frame has run.
    EXPECT_EQ(Place(*c1), Cell(c2->Index()));
    EXPECT_EQ(Place(*c2), Cell(c1->Index()));
    // Counts the sprites below a character that carry the effect manager's name for dynamic
    // sprites, which is how the mark shows up.
    const auto marks = [](const CCharacter& c) {
        int count = 0;
        for (auto* sprite : c.gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
            count += sprite->gameObject().Name() == CEffectManager::DYNAMIC_SPRITE ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(marks(*c1), 1);
    EXPECT_EQ(marks(*c2), 1);
    Frames(1.1);
    EXPECT_EQ(marks(*c1), 0);
    EXPECT_EQ(marks(*c2), 0);
    ExpectEveryCharacterOnceInPlace();
    chick.Dispose();
}

TEST_F(ShuffleTest, WithOneVisibleTypeLeftNoFiringSwapsAnything) {
    PlayTimed(eObstructiveType::ShuffleChick, {8});
    Build();
    m_battle.matrix = m_matrix.get();
    // Removes every group but the first, so no character left has a partner of another type.
    for (std::size_t group = 1; group < m_matrix->GetAllGroup().size(); ++group) {
        for (CCharacter* c : Of(group)) {
            m_matrix->ShootingStar(*c);
        }
    }
    CShuffleChick chick(m_battle);
    CShuffleChicken chicken(m_battle);
    Loads();
    chick.Trigger();
    chicken.Trigger();
    // Long enough for the chicken to run in and out again. It plays its whole course and makes its
    // swap object, but the list of swaps stays empty.
    Frames(2.2);
    EXPECT_THAT(chick.Swaps(), IsEmpty());
    ASSERT_NE(chicken.ShuffleChickenSwap(), nullptr);
    EXPECT_THAT(chicken.ShuffleChickenSwap()->m_SwapList, IsEmpty());
    EXPECT_EQ(chicken.State(), CShuffleChicken::eState::Done);
    EXPECT_EQ(Moved(), 0);
    chick.Dispose();
    chicken.Dispose();
}

TEST_F(ShuffleTest, ChickenRunsInShufflesTheGridAndRunsOutOnGameTime) {
    PlayTimed(eObstructiveType::ShuffleChicken, {6, 10});
    Build();
    m_battle.matrix = m_matrix.get();
    CShuffleChicken chicken(m_battle);
    Loads();
    EXPECT_FLOAT_EQ(chicken.Duration(), 6);
    chicken.Trigger();
    // The first wait is 6 s; after a firing the wait becomes the difference, 10 - 6 = 4 s.
    EXPECT_FLOAT_EQ(chicken.Duration(), 4);
    EXPECT_EQ(chicken.State(), CShuffleChicken::eState::MoveIn);
    // A pause holds the chicken where it is.
    engine::Time::SetTimeScale(0);
    // Longer than the run in takes, so a chicken on unscaled time would have reached MoveOut by
    // now.
    Frames(1.5);
    EXPECT_EQ(chicken.State(), CShuffleChicken::eState::MoveIn);
    EXPECT_EQ(Moved(), 0);
    engine::Time::SetTimeScale(1);
    // The time spent paused does not count, so the run in still needs its full second. The grid is
    // shuffled by the time the chicken turns to leave.
    Frames(1.1);
    EXPECT_EQ(chicken.State(), CShuffleChicken::eState::MoveOut);
    EXPECT_GT(Moved(), 0);
    Frames(1.1);
    EXPECT_EQ(chicken.State(), CShuffleChicken::eState::Done);
    // The cards finish flipping while the chicken runs out, so the grid is already in order when
    // it is done.
    ExpectEveryCharacterOnceInPlace();
    chicken.Dispose();
}

}  // namespace
}  // namespace items_test
