/*
 * Checks the character grid from building to clearing: how a stage is split into groups of one
 * character type, what taps do, and how each power-up changes states, counts and the selection. A
 * test puts a stage in play, calls Build, which reads that stage, and then acts on the grid
 * through the fixture. Results are read back from the matrix, from the m_cleared and m_mistakes
 * lists and from the captured log. Types and cells are drawn at random, so tests address groups by
 * creation index and never by a fixed character id. The stage, the data tables, the player
 * settings and the sound manager are reached through shared static access, so a stage has to be
 * set before the Build that depends on it.
 */
#include "gameplay/character_matrix.h"

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "player/player_data.h"
#include "services/sound_manager.h"
#include "tests/gameplay/grid_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <ostream>
#include <set>

namespace {

using grid_test::GridTest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// How many characters of each group, in the order the groups were created.
std::vector<int> Counts(const CCharacterMatrix& matrix) {
    // Each call also checks that the group's own iNodeCount agrees with the characters it holds. A
    // mismatch fails the test but does not stop it, and the returned number is the size of the
    // list.
    std::vector<int> counts;
    for (const auto& group : matrix.GetAllGroup()) {
        EXPECT_EQ(group->iNodeCount(), static_cast<int>(group->Characters().size()));
        counts.push_back(static_cast<int>(group->Characters().size()));
    }
    return counts;
}

// Compares each component with an absolute tolerance, because cell positions are float products
// and sums that need not equal the decimal literals exactly. The empty description lets gmock
// build its message from the matcher's name.
MATCHER_P(Near, expected, "") {
    return std::abs(arg.x - expected.x) < 1e-4f && std::abs(arg.y - expected.y) < 1e-4f &&
           std::abs(arg.z - expected.z) < 1e-4f;
}

// Keeps the order of the input, so ElementsAre can name the expected state character by character.
// The pointers are dereferenced unchecked and must not be null.
std::vector<eCharacterState> States(const std::vector<CCharacter*>& characters) {
    std::vector<eCharacterState> states;
    for (auto* c : characters) {
        states.push_back(c->eState());
    }
    return states;
}

// --- Building ---------------------------------------------------------------------------------

struct CountCase {
    int columns;
    int rows;
    int types;
    // Expected group sizes in creation order. The length of the list is also the expected number
    // of groups, so a type left without cells still needs its 0 here.
    std::vector<int> counts;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// CountCase; otherwise failures would show the raw bytes of the struct.
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.columns << "x" << c.rows << " with " << c.types << " types";
}

class GridCountTest : public GridTest, public testing::WithParamInterface<CountCase> {};

// The cells are shared as evenly as possible: 5 x 4 cells over 3 types is 20 = 3 * 6 + 2, so the
// first two groups get 7 characters and the last gets 6.
TEST_P(GridCountTest, SplitsTheCellsOverDistinctTypesTheFirstOnesTakingTheRemainder) {
    const CountCase& c = GetParam();
    PlayStage(c.columns, c.rows, c.types);
    CCharacterMatrix& matrix = Build();

    EXPECT_THAT(Counts(matrix), ElementsAreArray(c.counts));
    // Sets drop duplicates, so a type used by two groups or a cell used by two characters shows up
    // below as a size that is too small.
    std::set<std::uint32_t> ids;
    std::set<int> cells;
    for (const auto& group : matrix.GetAllGroup()) {
        ids.insert(group->iCharacterID());
        EXPECT_TRUE(CSV::CSVData<CSV::CSVCharacter>::dataMap()->Contains(group->iCharacterID()));
        EXPECT_EQ(group->GetCharacterLeft(), group->iNodeCount());
        for (const auto& character : group->Characters()) {
            cells.insert(character->Index());
            EXPECT_EQ(TypeOf(*character), group->iCharacterID());
        }
    }
    EXPECT_EQ(ids.size(), c.counts.size());
    EXPECT_EQ(static_cast<int>(cells.size()), c.columns * c.rows);
    // With columns * rows distinct indices, a smallest of 0 and a largest of columns * rows - 1
    // leave no room for a gap: every cell index is present.
    EXPECT_EQ(*cells.begin(), 0);
    EXPECT_EQ(*cells.rbegin(), c.columns * c.rows - 1);
    EXPECT_FALSE(matrix.IsNoCharacter());
}

INSTANTIATE_TEST_SUITE_P(Stages, GridCountTest,
                         testing::Values(CountCase{5, 4, 3, {7, 7, 6}},
                                         CountCase{6, 6, 4, {9, 9, 9, 9}},
                                         CountCase{3, 3, 2, {5, 4}},
                                         // Fewer cells than types: the last types are empty.
                                         CountCase{2, 1, 4, {1, 1, 0, 0}}),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores in these names
                             // and requires them to be unique, hence 5x4With3Types rather than the
                             // text PrintTo gives.
                             const CountCase& c = info.param;
                             return std::to_string(c.columns) + "x" + std::to_string(c.rows) +
                                    "With" + std::to_string(c.types) + "Types";
                         });

// Two random builds may coincide, so the test makes four and asks only that they are not all the
// same. The layout records which type sits in each cell, the order records which type each group
// received.
TEST_F(GridTest, TypesAndCellsAreDrawnAtRandom) {
    std::set<std::vector<std::uint32_t>> layouts;
    std::set<std::vector<std::uint32_t>> typeOrders;
    for (int round = 0; round < 4; ++round) {
        PlayStage(5, 4, 3);
        CCharacterMatrix& matrix = Build();
        // 20 is 5 x 4 from PlayStage above. Index() is used as an unchecked subscript below, so
        // the two must change together.
        std::vector<std::uint32_t> layout(20);
        std::vector<std::uint32_t> order;
        for (const auto& group : matrix.GetAllGroup()) {
            order.push_back(group->iCharacterID());
            for (const auto& c : group->Characters()) {
                layout[static_cast<std::size_t>(c->Index())] = group->iCharacterID();
            }
        }
        layouts.insert(layout);
        typeOrders.insert(order);
    }
    EXPECT_GT(layouts.size(), 1u);
    EXPECT_GT(typeOrders.size(), 1u);
}

// Runs the real stage table through one matrix after another, so a bad row in the data fails here
// under its own stage id. The ASSERT checks leave the whole test at the first stage whose
// dimensions, group count or cells are wrong, since the later steps rely on them.
TEST_F(GridTest, EveryShippedStageFillsEveryCellOnce) {
    auto stages = CSV::CSVData<CSV::CSVStage>::dataMap();
    ASSERT_TRUE(stages);
    ASSERT_FALSE(stages->empty());
    for (const auto& stage : *stages) {
        SCOPED_TRACE("stage " + std::to_string(stage->id));
        CStageManager::Instance().SetStagePlaying(stage);
        CCharacterMatrix& matrix = Build();
        const int columns = stage->vSize[0];
        const int rows = stage->vSize[1];
        ASSERT_EQ(matrix.Column(), columns);
        ASSERT_EQ(matrix.Row(), rows);

        const std::vector<int> counts = Counts(matrix);
        ASSERT_EQ(static_cast<int>(counts.size()), stage->iCharacterTypeMax);
        EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), columns * rows);
        // Sorted when read backwards means the counts never rise from first to last. Together with
        // a spread of at most 1 this is the even split with the remainder in front, whatever the
        // stage size.
        EXPECT_TRUE(std::is_sorted(counts.rbegin(), counts.rend()));
        EXPECT_LE(counts.front() - counts.back(), 1);

        const engine::Vector3 root = matrix.Root()->Position();
        // A stage offset of zero stands for "not set" and selects the default OFFSET, so a stage
        // cannot ask for the origin itself.
        const engine::Vector3 expectedRoot =
            stage->vOffset == engine::Vector3() ? CCharacterMatrix::OFFSET : stage->vOffset;
        EXPECT_THAT(root, Near(expectedRoot));
        std::vector<engine::Ref<engine::GameObject>> objects;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                CCharacter* found = UnderCell(r, c);
                ASSERT_NE(found, nullptr) << "cell " << r << "," << c;
                // Indices run row by row: in a grid of 5 columns, row 2, column 3 is 2 * 5 + 3 =
                // 13.
                EXPECT_EQ(found->Index(), r * columns + c);
                EXPECT_EQ(found->gameObject()->transform().LocalPosition(),
                          CCharacterMatrix::GetLocalPosAt(r, c));
                EXPECT_EQ(found->eState(), eCharacterState::Idle);
                objects.emplace_back(found->gameObject());
            }
        }

        // The references were collected beforehand because the groups are gone after Dispose. One
        // frame runs before they are checked, which leaves room for destruction that is put off to
        // the end of a frame.
        matrix.Dispose();
        m_engine.RunFrames(1);
        EXPECT_THAT(matrix.GetAllGroup(), IsEmpty());
        EXPECT_TRUE(std::all_of(objects.begin(), objects.end(),
                                [](const auto& o) { return o.Get() == nullptr; }));
        // Updating a disposed matrix has to be harmless; this line passes simply by returning.
        matrix.Update();
    }
}

// Cells are 0.88 apart, x growing with the column and y falling with the row: row 2, column 3
// gives 3 * 0.88 = 2.64 and -2 * 0.88 = -1.76. The world position adds the stage offset (1, 2, 0),
// giving 3.64 and 0.24.
TEST_F(GridTest, CellCentresFollowTheRoot) {
    PlayStage(5, 4, 3, {1, 2, 0});
    CCharacterMatrix& matrix = Build();
    EXPECT_THAT(CCharacterMatrix::GetLocalPosAt(2, 3), Near(engine::Vector3(2.64f, -1.76f, 0)));
    EXPECT_THAT(matrix.GetWorldPosAt(2, 3), Near(engine::Vector3(1 + 2.64f, 2 - 1.76f, 0)));
}

// The groups field is the expected number of groups and filled is the expected number of
// characters in all of them together. The size is a plain vector so that a case can leave out the
// row count.
struct BrokenStageCase {
    std::string name;
    std::vector<int> size;
    int types;
    int groups;
    int filled;
    std::string error;
};

void PrintTo(const BrokenStageCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenStageTest : public GridTest, public testing::WithParamInterface<BrokenStageCase> {};

// The error must be logged, yet building goes on where it can: 12 types asked of a table of 9
// still give nine groups that fill all 12 cells of the 4 x 3 grid. Without types or a usable size
// there are no groups, and the grid must then report itself empty.
TEST_P(BrokenStageTest, LogsAnErrorAndBuildsWhatItCan) {
    const BrokenStageCase& c = GetParam();
    auto stage = std::make_shared<CSV::CSVStage>();
    // The id appears in every expected message, so the two have to match.
    stage->id = 7;
    stage->vSize = c.size;
    stage->iCharacterTypeMax = c.types;
    CStageManager::Instance().SetStagePlaying(stage);
    CCharacterMatrix& matrix = Build();

    EXPECT_TRUE(m_log.Contains(engine::LogLevel::Error, c.error));
    const std::vector<int> counts = Counts(matrix);
    EXPECT_EQ(static_cast<int>(counts.size()), c.groups);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), c.filled);
    EXPECT_EQ(matrix.IsNoCharacter(), c.filled == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, BrokenStageTest,
    testing::Values(
        BrokenStageCase{"NoTypes",
                        {3, 2},
                        0,
                        0,
                        0,
                        "CCharacterMatrix.Create: stage 7 asks for 0 character types"},
        BrokenStageCase{"NegativeTypes",
                        {3, 2},
                        -2,
                        0,
                        0,
                        "CCharacterMatrix.Create: stage 7 asks for -2 character types"},
        // The shipped character table has nine rows.
        BrokenStageCase{
            "MoreTypesThanCharacters",
            {4, 3},
            12,
            9,
            12,
            "CCharacterMatrix.Create: stage 7 asks for 12 character types, the table has 9"},
        BrokenStageCase{
            "OneSizeElement", {4}, 2, 0, 0, "CCharacterMatrix.Create: stage 7 has no usable size"}),
    [](const auto& info) { return info.param.name; });

// A missing table is treated like one with no rows: the same error, with a count of 0, and no
// groups.
TEST_F(GridTest, NoCharacterTableBuildsNothing) {
    CSV::CSVData<CSV::CSVCharacter>::SetDataMap(nullptr);
    PlayStage(3, 2, 2);
    CCharacterMatrix& matrix = Build();
    EXPECT_THAT(matrix.GetAllGroup(), IsEmpty());
    EXPECT_TRUE(m_log.Contains(
        engine::LogLevel::Error,
        "CCharacterMatrix.Create: stage 99 asks for 2 character types, the table has 0"));
}

// --- Taps ---------------------------------------------------------------------------------------

// A 3 x 3 grid of three types, three characters each; A, B, C are the groups in creation order.
class TapTest : public GridTest {
protected:
    // The stage must be set before Build, and the groups exist only after it. The plain pointers
    // in A, B and C belong to this one build, so a test must not build or dispose again and then
    // go on using them.
    TapTest() {
        PlayStage(3, 3, 3);
        Build();
        A = Of(0);
        B = Of(1);
        C = Of(2);
    }
    std::vector<CCharacter*> A, B, C;
};

TEST_F(TapTest, ATapHidesAndSelects) {
    Tap(*A[0]);
    EXPECT_TRUE(A[0]->IsHide());
    EXPECT_EQ(A[0]->eState(), eCharacterState::Hide);
    EXPECT_EQ(m_matrix->LastCharacterDeleted(), A[0]);
    EXPECT_EQ(GroupAt(0).GetCharacterLeft(), 2);
    EXPECT_THAT(m_mistakes, IsEmpty());
}

// The mistaken tap costs the selected type its progress, so group 0 goes from 1 character left
// back to 3. It does not count as a first tap of the other type either: B[0] stays visible and
// nothing is selected, which is why the second tap on it is accepted.
TEST_F(TapTest, AnotherTypeWhileHalfDoneIsAMistakeThatBringsTheSelectionBack) {
    Tap(*A[0]);
    Tap(*A[1]);
    Tap(*B[0]);

    EXPECT_THAT(m_mistakes, ElementsAre(B[0]));
    EXPECT_THAT(States({A[0], A[1]}), ElementsAre(eCharacterState::Reset, eCharacterState::Reset));
    EXPECT_FALSE(A[0]->IsHide());
    EXPECT_EQ(GroupAt(0).GetCharacterLeft(), 3);
    EXPECT_FALSE(B[0]->IsHide());
    EXPECT_EQ(GroupAt(1).GetCharacterLeft(), 3);
    EXPECT_EQ(m_matrix->LastCharacterDeleted(), nullptr);
    EXPECT_THAT(m_cleared, IsEmpty());

    Tap(*B[0]);
    EXPECT_TRUE(B[0]->IsHide());
    EXPECT_EQ(m_matrix->LastCharacterDeleted(), B[0]);
    EXPECT_EQ(m_mistakes.size(), 1u);
}

TEST_F(TapTest, ASecondTapOnAHiddenCharacterIsIgnored) {
    Tap(*A[0]);
    Tap(*A[0]);
    EXPECT_EQ(GroupAt(0).GetCharacterLeft(), 2);
    EXPECT_THAT(m_mistakes, IsEmpty());
    EXPECT_EQ(m_matrix->LastCharacterDeleted(), A[0]);
}

// Clearing happens on the tap that brings the count to 0, not earlier. As the selection is dropped
// at that moment, the following tap on C[1] starts a new type instead of being a mistake.
TEST_F(TapTest, TheLastTapOfATypeClearsItAndForgetsTheSelection) {
    Tap(*A[0]);
    Tap(*A[1]);
    EXPECT_THAT(m_cleared, IsEmpty());
    Tap(*A[2]);

    EXPECT_THAT(m_cleared, ElementsAre(TypeOf(*A[0])));
    EXPECT_THAT(States(A), ElementsAre(eCharacterState::Remove, eCharacterState::Remove,
                                       eCharacterState::Remove));
    EXPECT_EQ(m_matrix->LastCharacterDeleted(), nullptr);
    // LastCharacterDone is signed because -1 means that there is no such type, hence the cast of
    // the unsigned id.
    EXPECT_EQ(m_matrix->LastCharacterDone(), static_cast<int>(TypeOf(*A[0])));

    Tap(*C[1]);
    EXPECT_THAT(m_mistakes, IsEmpty());
    EXPECT_TRUE(C[1]->IsHide());
}

// Each type is tapped to its end before the next one starts; mixing them would count as mistakes
// and bring characters back.
TEST_F(TapTest, ClearingEveryTypeEmptiesTheGrid) {
    for (const auto* type : {&A, &B, &C}) {
        EXPECT_FALSE(m_matrix->IsNoCharacter());
        for (auto* c : *type) {
            Tap(*c);
        }
    }
    EXPECT_TRUE(m_matrix->IsNoCharacter());
    EXPECT_THAT(m_cleared, ElementsAre(TypeOf(*A[0]), TypeOf(*B[0]), TypeOf(*C[0])));
    EXPECT_THAT(m_mistakes, IsEmpty());
}

// Dropping the selection does not bring A[0] back. Type A stays half done with one hidden
// character, and the tap on B[0] is judged as a first tap.
TEST_F(TapTest, AContinueForgetsTheSelectionAndShowsTheGrid) {
    Tap(*A[0]);
    m_matrix->ResetLastCharacterDeleted();
    m_matrix->Root()->gameObject().SetActive(false);
    m_matrix->ShowRoot();
    EXPECT_TRUE(m_matrix->Root()->gameObject().ActiveInHierarchy());

    Tap(*B[0]);
    EXPECT_THAT(m_mistakes, IsEmpty());
    EXPECT_TRUE(A[0]->IsHide());
    EXPECT_TRUE(B[0]->IsHide());
}

// --- Shooting star, doubting god, grey cloud ------------------------------------------------

TEST_F(TapTest, AShootingStarSkipsHiddenCharacters) {
    Tap(*A[0]);
    m_matrix->ShootingStar(*A[0]);
    EXPECT_EQ(A[0]->eState(), eCharacterState::Hide);
    EXPECT_EQ(GroupAt(0).GetCharacterLeft(), 2);

    m_matrix->ShootingStar(*A[1]);
    EXPECT_EQ(A[1]->eState(), eCharacterState::ShootingStar);
    EXPECT_EQ(GroupAt(0).GetCharacterLeft(), 1);
    EXPECT_EQ(m_matrix->LastCharacterDeleted(), A[0]);
}

// Stars clear a type differently from taps: the clear is announced and A[0] moves to Remove, but
// LastCharacterDone stays at -1 and the selection still points at A[0]. The tap on B[0] is
// therefore compared with a type that is already gone, and the mistake must not bring that type
// back.
TEST_F(TapTest, StarsFinishingTheSelectedTypeLeaveTheSelectionSoTheNextTapIsAMistake) {
    Tap(*A[0]);
    m_matrix->ShootingStar(*A[1]);
    m_matrix->ShootingStar(*A[2]);

    EXPECT_THAT(m_cleared, ElementsAre(TypeOf(*A[0])));
    EXPECT_EQ(A[0]->eState(), eCharacterState::Remove);
    EXPECT_EQ(m_matrix->LastCharacterDone(), -1);
    EXPECT_EQ(m_matrix->LastCharacterDeleted(), A[0]);

    Tap(*B[0]);
    EXPECT_THAT(m_mistakes, ElementsAre(B[0]));
    EXPECT_EQ(A[0]->eState(), eCharacterState::Remove);
    EXPECT_FALSE(B[0]->IsHide());
}

// The first call finds no cleared type and must change nothing. After a clear, the call brings all
// three characters back and resets LastCharacterDone to -1, so the same clear cannot be used a
// second time.
TEST_F(TapTest, TheDoubtingGodRevivesTheLastClearedTypeOnce) {
    m_matrix->DoubtZeus();
    EXPECT_THAT(States(A),
                ElementsAre(eCharacterState::Idle, eCharacterState::Idle, eCharacterState::Idle));
    for (auto* c : A) {
        Tap(*c);
    }
    m_matrix->DoubtZeus();
    EXPECT_THAT(States(A), ElementsAre(eCharacterState::DoubtZeus, eCharacterState::DoubtZeus,
                                       eCharacterState::DoubtZeus));
    EXPECT_EQ(GroupAt(0).GetCharacterLeft(), 3);
    EXPECT_EQ(m_matrix->LastCharacterDone(), -1);
    EXPECT_FALSE(m_matrix->IsNoCharacter());
}

TEST_F(TapTest, TheGreyCloudGreysOnlyVisibleCharacters) {
    Tap(*A[0]);
    // Reads icon and background together, because both have to turn grey and return to colour.
    const auto grey = [](const CCharacter& c) {
        return std::pair(c.icon()->material().GetFloat(engine::Material::kGrayScale),
                         c.background()->material().GetFloat(engine::Material::kGrayScale));
    };
    m_matrix->GrayCloud(true);
    EXPECT_EQ(grey(*A[1]), std::pair(1.0f, 1.0f));
    EXPECT_EQ(grey(*C[2]), std::pair(1.0f, 1.0f));
    EXPECT_EQ(grey(*A[0]), std::pair(0.0f, 0.0f));
    m_matrix->GrayCloud(false);
    EXPECT_EQ(grey(*A[1]), std::pair(0.0f, 0.0f));
}

// With A[0] hidden and type B excluded, five characters qualify: A[1], A[2] and all of C. Repeated
// draws make it likely that a wrong candidate would turn up.
TEST_F(TapTest, ARandomCharacterExceptATypeIsAVisibleOneOfAnotherType) {
    Tap(*A[0]);
    for (int draw = 0; draw < 20; ++draw) {
        CCharacter* c = m_matrix->GetRamdomCharacterExcept(TypeOf(*B[0]));
        ASSERT_NE(c, nullptr);
        EXPECT_NE(TypeOf(*c), TypeOf(*B[0]));
        EXPECT_FALSE(c->IsHide());
    }
    for (auto* c : A) {
        m_matrix->ShootingStar(*c);
    }
    for (auto* c : C) {
        m_matrix->ShootingStar(*c);
    }
    EXPECT_EQ(m_matrix->GetRamdomCharacterExcept(TypeOf(*B[0])), nullptr);
    EXPECT_TRUE(m_log.Contains("******GetRamdomCharacterExcept"));
    // An id that no group carries excludes nothing, so the draw falls on B, the only type still
    // visible.
    EXPECT_EQ(TypeOf(*m_matrix->GetRamdomCharacterExcept(9999)), TypeOf(*B[0]));
}

// --- Black hole ---------------------------------------------------------------------------------

// Which group (by creation index) the black hole swallowed, after checking it went whole.
int Swallowed(const CCharacterMatrix& matrix, const std::vector<std::uint32_t>& cleared) {
    // Stays -1 when no group is empty, and a second empty group fails the check below. It also
    // expects exactly one entry in the cleared list, so it fits only a grid where the black hole
    // made the first and only clear.
    int swallowed = -1;
    const auto& groups = matrix.GetAllGroup();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i]->GetCharacterLeft() == 0) {
            EXPECT_EQ(swallowed, -1);
            swallowed = static_cast<int>(i);
            for (const auto& c : groups[i]->Characters()) {
                EXPECT_EQ(c->eState(), eCharacterState::BlackHole);
            }
            EXPECT_THAT(cleared, ElementsAre(groups[i]->iCharacterID()));
            EXPECT_EQ(matrix.LastCharacterDone(), static_cast<int>(groups[i]->iCharacterID()));
        }
    }
    return swallowed;
}

// The target is drawn at random, so the test plays sixteen fresh grids and expects each of the
// three groups to be hit at least once. Fewer rounds would make a chance failure more likely.
TEST_F(GridTest, TheBlackHoleSwallowsAnyTypeWithoutASelection) {
    std::set<int> seen;
    for (int round = 0; round < 16; ++round) {
        PlayStage(3, 3, 3);
        CCharacterMatrix& matrix = Build();
        EXPECT_TRUE(matrix.BlackHole());
        seen.insert(Swallowed(matrix, m_cleared));
    }
    EXPECT_THAT(seen, ElementsAre(0, 1, 2));
}

// Group 0 holds the selection and must come through untouched, with 2 characters left and the
// selected one still hidden. Only groups 1 and 2 may be seen over all rounds.
TEST_F(GridTest, TheBlackHoleSparesTheSelectedType) {
    std::set<int> seen;
    for (int round = 0; round < 16; ++round) {
        PlayStage(3, 3, 3);
        CCharacterMatrix& matrix = Build();
        CCharacter* selected = Of(0)[0];
        Tap(*selected);
        EXPECT_TRUE(matrix.BlackHole());
        EXPECT_EQ(matrix.LastCharacterDeleted(), selected);
        EXPECT_EQ(selected->eState(), eCharacterState::Hide);
        EXPECT_EQ(GroupAt(0).GetCharacterLeft(), 2);
        seen.insert(Swallowed(matrix, m_cleared));
    }
    EXPECT_THAT(seen, ElementsAre(1, 2));
}

// With B and C cleared, the selected type is the only target and is no longer spared. The hidden
// A[0] and the visible A[2] both go to BlackHole, while A[1], already taken by a star, keeps its
// state.
TEST_F(TapTest, TheBlackHoleSwallowsTheSelectionWholeWhenItIsAllThatIsLeft) {
    for (auto* c : B) {
        Tap(*c);
    }
    for (auto* c : C) {
        Tap(*c);
    }
    Tap(*A[0]);
    m_matrix->ShootingStar(*A[1]);
    // Forgets the clears of B and C, so that the list checked below holds only what the black hole
    // adds.
    m_cleared.clear();

    EXPECT_TRUE(m_matrix->BlackHole());
    EXPECT_THAT(States(A), ElementsAre(eCharacterState::BlackHole, eCharacterState::ShootingStar,
                                       eCharacterState::BlackHole));
    EXPECT_THAT(m_cleared, ElementsAre(TypeOf(*A[0])));
    EXPECT_TRUE(m_matrix->IsNoCharacter());
}

TEST_F(TapTest, OnAnEmptyGridTheBlackHoleSwallowsNothing) {
    // Stars finish the selected type, so the selection outlives its type.
    Tap(*A[0]);
    for (auto* c : {A[1], A[2], B[0], B[1], B[2], C[0], C[1], C[2]}) {
        m_matrix->ShootingStar(*c);
    }
    ASSERT_TRUE(m_matrix->IsNoCharacter());
    ASSERT_EQ(m_matrix->LastCharacterDeleted(), A[0]);
    m_cleared.clear();

    // The result is true even though nothing was swallowed, so it cannot be read as a sign that a
    // type was cleared.
    EXPECT_TRUE(m_matrix->BlackHole());
    EXPECT_THAT(m_cleared, IsEmpty());
    EXPECT_EQ(A[0]->eState(), eCharacterState::Remove);
    EXPECT_FALSE(m_matrix->ColorGlass());
}

// --- Colour glass -------------------------------------------------------------------------------

TEST_F(TapTest, ColourGlassMarksEachUnmarkedTypeUntilNoneIsLeft) {
    // The set grows by exactly one type per use, which shows that each use marks a type not marked
    // before. A fourth use finds none and returns false.
    std::set<std::uint32_t> marked;
    for (int use = 0; use < 3; ++use) {
        EXPECT_TRUE(m_matrix->ColorGlass());
        EXPECT_TRUE(m_matrix->bColorGlass());
        for (const auto& group : m_matrix->GetAllGroup()) {
            if (group->bColorGlass()) {
                marked.insert(group->iCharacterID());
            }
        }
        EXPECT_EQ(marked.size(), static_cast<std::size_t>(use + 1));
    }
    EXPECT_TRUE(m_log.Contains("ColorGlass 0"));
    EXPECT_THAT(States(B), ElementsAre(eCharacterState::ColorGlass, eCharacterState::ColorGlass,
                                       eCharacterState::ColorGlass));
    EXPECT_TRUE(B[1]->bColorGlass());
    EXPECT_FALSE(m_matrix->ColorGlass());
}

// The first two uses must pick groups 1 and 2, whatever the draw. When the selected type finally
// gets its mark, the hidden A[0] counts as marked with its group but keeps the Hide state, so the
// glass does not reveal it.
TEST_F(TapTest, ColourGlassMarksTheSelectedTypeLast) {
    Tap(*A[0]);
    EXPECT_TRUE(m_matrix->ColorGlass());
    EXPECT_TRUE(m_matrix->ColorGlass());
    EXPECT_FALSE(GroupAt(0).bColorGlass());
    EXPECT_TRUE(GroupAt(1).bColorGlass());
    EXPECT_TRUE(GroupAt(2).bColorGlass());

    EXPECT_TRUE(m_matrix->ColorGlass());
    EXPECT_TRUE(GroupAt(0).bColorGlass());
    EXPECT_THAT(States(A), ElementsAre(eCharacterState::Hide, eCharacterState::ColorGlass,
                                       eCharacterState::ColorGlass));
    EXPECT_FALSE(m_matrix->ColorGlass());
}

// A tiny silent sound, enough for a clip.
std::string SilentWav() {
    std::string wav;
    // WAV numbers are stored low byte first on every platform: 44100 is 0xAC44 and is written as
    // 44 AC 00 00.
    const auto put32 = [&wav](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            wav.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    const auto put16 = [&wav](std::uint16_t v) {
        wav.push_back(static_cast<char>(v & 0xFF));
        wav.push_back(static_cast<char>(v >> 8));
    };
    // One second of mono 16-bit sound at 44100 samples per second, so 88200 data bytes. The RIFF
    // size is 36 + 88200 = 88236, the file length without its first 8 bytes.
    const std::uint32_t samples = 44100;
    wav += "RIFF";
    put32(36 + samples * 2);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(44100);
    put32(44100 * 2);
    put16(2);
    put16(16);
    wav += "data";
    put32(samples * 2);
    wav.append(samples * 2, '\0');
    return wav;
}

// The sound switched on, the music loops in the data folder.
class GridMusicTest : public TapTest {
protected:
    // The base constructor has already built the grid. The device, the music setting and both
    // files are put in place before Init, so the sound manager finds them when it starts.
    GridMusicTest() {
        engine::AudioDevice::OpenSilent();
        CPlayerData::Instance().localSetting.bMusic = true;
        for (const char* name : {"BGM-02", "BGM-03"}) {
            const std::string path = "resources/sound/" + std::string(name) + ".x";
            const auto file = m_data.Path() / engine::DataPaths::ContainerName(path);
            // An ofstream does not create folders, so the parent of the container file is made
            // first.
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary)
                << engine::EncodeContainer({{name, engine::AssetType::Audio, SilentWav()}});
        }
        CSoundManager::Instance().Init(&m_pump.transform());
    }
    // Runs before the base class is torn down, so the device closes while the grid and the sound
    // objects still exist.
    ~GridMusicTest() override { engine::AudioDevice::Close(); }

    // The music playing once its load has had time to finish.
    std::string Music() {
        // Returns an empty string when nothing plays or no clip is set. The lookup of Sound/BGM is
        // not checked, so Init must have run before.
        m_engine.RunFrames(10);
        auto* music =
            m_pump.transform().Find("Sound/BGM")->gameObject().GetComponent<engine::AudioSource>();
        return music->IsPlaying() && music->Clip() ? music->Clip()->Name() : "";
    }
};

TEST_F(GridMusicTest, TheGlassMusicLastsWhileAMarkedTypeIsOnTheGrid) {
    ASSERT_TRUE(m_matrix->ColorGlass());
    ASSERT_TRUE(m_matrix->ColorGlass());
    EXPECT_EQ(Music(), "BGM-03");
    const auto marked = [this](std::size_t n) { return GroupAt(n).bColorGlass(); };
    // Which two types were marked is random, so the remaining one is worked out: marks on groups 0
    // and 2 give unmarked = 1 and markedGroups {0, 2}. Types are then cleared one at a time to
    // avoid mistakes.
    const std::size_t unmarked = !marked(0) ? 0 : !marked(1) ? 1 : 2;
    std::vector<std::size_t> markedGroups;
    for (std::size_t n = 0; n < 3; ++n) {
        if (n != unmarked) {
            markedGroups.push_back(n);
        }
    }

    // An unmarked type clears: the glass music goes on.
    for (auto* c : Of(unmarked)) {
        Tap(*c);
    }
    EXPECT_EQ(Music(), "BGM-03");
    EXPECT_TRUE(m_matrix->bColorGlass());

    for (auto* c : Of(markedGroups[0])) {
        Tap(*c);
    }
    EXPECT_EQ(Music(), "BGM-03");
    EXPECT_TRUE(m_matrix->bColorGlass());

    // Only the clear of the last marked type ends the effect: the flag drops and the music goes
    // back to BGM-02.
    for (auto* c : Of(markedGroups[1])) {
        Tap(*c);
    }
    EXPECT_EQ(Music(), "BGM-02");
    EXPECT_FALSE(m_matrix->bColorGlass());
}

// --- Lines --------------------------------------------------------------------------------------

// A 3 x 2 grid of two types.
class LineTest : public GridTest {
protected:
    LineTest() {
        PlayStage(3, 2, 2);
        Build();
    }
    // Collects the distinct answers of thirty random draws, so a test can compare the whole set of
    // lines that may be chosen. -1 is the answer when no line qualifies.
    std::set<int> Draws(bool rows) {
        std::set<int> seen;
        for (int draw = 0; draw < 30; ++draw) {
            seen.insert(rows ? m_matrix->GetRowHasCharacter() : m_matrix->GetColumHasCharacter());
        }
        return seen;
    }
};

TEST_F(LineTest, ARowOrColumnIsChosenOnlyWhileItShowsACharacter) {
    EXPECT_THAT(Draws(true), ElementsAre(0, 1));
    EXPECT_THAT(Draws(false), ElementsAre(0, 1, 2));

    StarAt(0, 0);
    StarAt(0, 1);
    StarAt(0, 2);
    StarAt(1, 1);
    // Only (1, 0) and (1, 2) are still visible, which leaves row 1 and columns 0 and 2.
    EXPECT_THAT(Draws(true), ElementsAre(1));
    EXPECT_THAT(Draws(false), ElementsAre(0, 2));

    StarAt(1, 0);
    StarAt(1, 2);
    EXPECT_THAT(Draws(true), ElementsAre(-1));
    EXPECT_THAT(Draws(false), ElementsAre(-1));
}

// A 5-column, 4-row grid.
class DiagonalTest : public GridTest {
protected:
    DiagonalTest() {
        PlayStage(5, 4, 4);
        Build();
    }
    // Gathers the output arguments of one search. The vectors hold (row, column) rather than x and
    // y, and each start and end pair describes one line of cells.
    struct Found {
        bool found;
        int count;
        engine::Vector2 start1, end1, start2, end2;
    };
    Found Diagonal() {
        Found f{};
        f.found = m_matrix->GetDiagonalHasCharacter(f.count, f.start1, f.end1, f.start2, f.end2);
        return f;
    }
};

TEST_F(DiagonalTest, TheFirstDiagonalShowingACharacterIsChosen) {
    Found first = Diagonal();
    EXPECT_TRUE(first.found);
    EXPECT_EQ(first.count, 2);
    EXPECT_EQ(first.start1, engine::Vector2(0, 0));
    // The line from (0, 0) stops at (3, 3) because the grid has four rows. The second line begins
    // in the last column and is a single cell, so its start and end are equal.
    EXPECT_EQ(first.end1, engine::Vector2(3, 3));
    EXPECT_EQ(first.start2, engine::Vector2(0, 4));
    EXPECT_EQ(first.end2, engine::Vector2(0, 4));

    // Diagonal 0 starts in cells (0, 0) and (0, 4): once both are hidden, diagonal 1 comes next.
    StarAt(0, 0);
    StarAt(0, 4);
    // The log is searched as a whole, so messages from the earlier search have to go before the
    // next one is checked.
    m_log.Clear();
    // Only the starting cells decide: (1, 1) on diagonal 0 is still visible, yet that diagonal is
    // passed over.
    Found second = Diagonal();
    EXPECT_TRUE(second.found);
    EXPECT_EQ(second.count, 2);
    EXPECT_EQ(second.start1, engine::Vector2(1, 0));
    EXPECT_EQ(second.end1, engine::Vector2(3, 2));
    EXPECT_EQ(second.start2, engine::Vector2(0, 3));
    EXPECT_EQ(second.end2, engine::Vector2(1, 4));
    EXPECT_TRUE(m_log.Contains("Diagonal 1: 1 - " + UnderCell(1, 0)->gameObject()->Name()));

    // Diagonal 1 is now found through its other start, (0, 3). In the message the first number
    // tells which of the two starts matched, and the number after the colon is the diagonal, which
    // is still 1.
    StarAt(1, 0);
    m_log.Clear();
    EXPECT_TRUE(Diagonal().found);
    EXPECT_TRUE(m_log.Contains("Diagonal 2: 1 - " + UnderCell(0, 3)->gameObject()->Name()));
}

// The loops cover the whole 5 x 4 grid and must follow the size set in the constructor, since one
// visible starting cell would be enough for a diagonal to be found.
TEST_F(DiagonalTest, NothingVisibleFindsNoDiagonal) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            StarAt(r, c);
        }
    }
    EXPECT_FALSE(Diagonal().found);
    EXPECT_TRUE(m_log.Contains("*** No Diagonal "));
    EXPECT_EQ(m_matrix->GetRowHasCharacter(), -1);
}

}  // namespace
