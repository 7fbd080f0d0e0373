/*
 * Checks when CItemController accepts or refuses an item, and that a win reached through an item
 * is passed to the battle. UseItem answers at once with true or false, but the effect needs
 * frames: Run advances the engine, then the grid, then the controller. The fake battle supplies
 * the playing flag and the time left, and neither moves unless a test or a win changes it.
 */
#include "gameplay/item_controller.h"
#include "gameplay/black_hole_item.h"
#include "gameplay/shooting_star_item.h"
#include "tests/gameplay/item_battle_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace items_test {
namespace {

class ItemControllerTest : public ItemBattleTest {
protected:
    ItemControllerTest() {
        BuildBattle(4, 3, 3);
        // The grid must already be in m_battle when the controller is made, and the frames after
        // it answer the loads the controller asked for.
        m_items = std::make_unique<CItemController>(m_battle);
        Loads();
    }
    // Runs before the members and the base fixture are torn down, while the grid and battle still
    // exist.
    ~ItemControllerTest() override { m_items->Dispose(); }

    // Frames with the items' update, as the play controller runs it.
    void Run(double seconds) {
        // Rounded to whole frames of 1/30 s: 0.5 s is 15 frames, and Run(kFrame) is exactly one.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            Frame();
            m_items->Update();
        }
    }

    // Every type marked by a colour glass, nothing selected: no glass is left to give.
    void MarkEveryType() {
        // The call in the condition does the marking; the loop ends when it returns false.
        while (m_matrix->ColorGlass()) {
        }
    }

    std::unique_ptr<CItemController> m_items;
};

// One use on a fresh grid: before sets the scene, and used is the answer UseItem must give.
struct RefusalCase {
    std::string name;
    eItemKind kind;
    std::function<void()> before;
    bool used;
};

TEST_F(ItemControllerTest, RefusesUsesThatCannotHelpAndKeepsTheItem) {
    const std::vector<RefusalCase> cases = {
        {"playing with time left", eItemKind::BlackHole, [] {}, true},
        {"not playing", eItemKind::BlackHole, [this] { m_battle.playing = false; }, false},
        {"0.49 s left", eItemKind::ShootingStar, [this] { m_battle.timeLeft = 0.49f; }, false},
        {"0.5 s left", eItemKind::ShootingStar, [this] { m_battle.timeLeft = 0.5f; }, true},
        {"empty grid", eItemKind::ColorGlass,
         [this] {
             for (CCharacter* c : All()) {
                 m_matrix->ShootingStar(*c);
             }
         },
         false},
        {"a star already flying", eItemKind::ShootingStar,
         [this] { ASSERT_TRUE(m_items->UseItem(eItemKind::ShootingStar)); }, false},
        {"a hole still open", eItemKind::BlackHole,
         [this] {
             // An ASSERT in here leaves only the lambda, so the row's own check still runs. The
             // hole lasts about one second: after 0.5 s it is open, after 1.2 s it is gone.
             ASSERT_TRUE(m_items->UseItem(eItemKind::BlackHole));
             Run(0.5);
         },
         false},
        {"a hole closed again", eItemKind::BlackHole,
         [this] {
             ASSERT_TRUE(m_items->UseItem(eItemKind::BlackHole));
             Run(1.2);
         },
         true},
        {"colour glass with a type to mark", eItemKind::ColorGlass, [] {}, true},
        {"colour glass with nothing to mark", eItemKind::ColorGlass, [this] { MarkEveryType(); },
         false},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The old controller is disposed before its grid is replaced. The flag and clock are set
        // again because earlier rows change them.
        m_items->Dispose();
        BuildBattle(4, 3, 3);
        m_battle.playing = true;
        m_battle.timeLeft = 60;
        m_battle.matrix = m_matrix.get();
        m_items = std::make_unique<CItemController>(m_battle);
        Loads();
        c.before();
        EXPECT_EQ(m_items->UseItem(c.kind), c.used);
        EXPECT_EQ(m_battle.wins, 0);
    }
}

TEST_F(ItemControllerTest, BlackHoleWithHalfASecondLeftSwallowsBeforeTheClockRunsOut) {
    m_battle.timeLeft = 0.5f;
    ASSERT_TRUE(m_items->UseItem(eItemKind::BlackHole));
    // The battle's clock stands still, so the time is counted down here. Half a second is 15
    // frames, and the swallow is due after about 0.35 s, or 11.
    double left = m_battle.timeLeft;
    while (InState(eCharacterState::BlackHole).empty() && left > 0) {
        Run(kFrame);
        left -= kFrame;
    }
    EXPECT_GT(left, 0);
    EXPECT_FALSE(InState(eCharacterState::BlackHole).empty());
}

TEST_F(ItemControllerTest, BlackHoleOnTheLastTypeWinsThroughTheItem) {
    // Group 0 is left as the only type. Taking characters directly through the grid counts no win.
    for (std::size_t group = 1; group < m_matrix->GetAllGroup().size(); ++group) {
        for (CCharacter* c : Of(group)) {
            m_matrix->ShootingStar(*c);
        }
    }
    ASSERT_TRUE(m_items->UseItem(eItemKind::BlackHole));
    EXPECT_EQ(m_battle.wins, 0);
    Run(0.5);
    EXPECT_TRUE(m_matrix->IsNoCharacter());
    EXPECT_EQ(m_battle.wins, 1);
}

TEST_F(ItemControllerTest, DisposedControllerUsesNothing) {
    m_items->Dispose();
    EXPECT_FALSE(m_items->UseItem(eItemKind::BlackHole));
    EXPECT_FALSE(m_items->UseItem(eItemKind::ShootingStar));
    // Update must also bear a disposed controller, and the destructor then calls Dispose a second
    // time.
    m_items->Update();
}

}  // namespace
}  // namespace items_test
