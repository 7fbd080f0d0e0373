#include "engine/math/random.h"
#include "gameplay/base_obstructive.h"
#include "gameplay/battle_bot.h"
#include "gameplay/doubt_zeus.h"
#include "gameplay/obstructive_manager.h"
#include "gameplay/score_logic.h"
#include "gameplay/stage_manager.h"
#include "gameplay/timer_obstructive.h"
#include "tests/gameplay/battle_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

using battle_test::BattleTest;

// Whether the stage's obstacle has done its work at least once.
bool Fired(const CBaseObstructive& obstructive) {
    if (const auto* timed = dynamic_cast<const CTimerObstructive*>(&obstructive)) {
        return timed->TriggedTimes() > 0;
    }
    if (const auto* zeus = dynamic_cast<const CDoubtZeus*>(&obstructive)) {
        return zeus->State() != CDoubtZeus::eState::None;
    }
    return false;
}

int CharacterCount() {
    int count = 0;
    for (const auto& group : CGamePlayController::Instance().characterMatrix()->GetAllGroup()) {
        count += static_cast<int>(group->Characters().size());
    }
    return count;
}

struct ObstructiveCase {
    const char* name;
    std::uint32_t stage;
    eObstructiveType type;
    std::uint64_t seed;
    // The god only acts on a mistake after a clear.
    float mistakeRate;
    // Slow enough for the battle to outlast the obstacle's latest first firing.
    float reaction;
};

class ObstructiveBattleTest : public BattleTest,
                              public testing::WithParamInterface<ObstructiveCase> {};

TEST_P(ObstructiveBattleTest, TheBotWinsThroughTapsWhileTheObstacleActs) {
    const ObstructiveCase& c = GetParam();
    engine::Random::Seed(c.seed);
    Start(c.stage);
    CObstructiveManager* manager = Controller().obstructiveManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->ObstructiveType(), c.type);
    const float stageTime = CStageManager::Instance().playingStage()->fTime;

    CBattleBot bot(harness, {.fMistakeRate = c.mistakeRate, .fReactionTime = c.reaction});
    ASSERT_EQ(bot.Play(Seconds(stageTime + 1)), eGameState::Win);
    ASSERT_NE(manager->ObstructiveHandle(), nullptr);
    EXPECT_TRUE(Fired(*manager->ObstructiveHandle()));
    EXPECT_TRUE(Matrix().IsNoCharacter());
    // Taps follow the characters the shuffles move: only the bot's own mistakes are the grid's.
    EXPECT_EQ(c.mistakeRate > 0, log.ContainsPrefix("Mistake "));
    if (c.mistakeRate == 0) {
        EXPECT_EQ(bot.Taps(), CharacterCount());
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShippedStages, ObstructiveBattleTest,
    testing::Values(
        // 16 characters, a chick at 14 to 18 s of 50.
        ObstructiveCase{"Chick", 7, eObstructiveType::ShuffleChick, 7, 0, 1.3f},
        ObstructiveCase{"DoubtingGod", 11, eObstructiveType::DoubtZeus, 11, 0.2f, 0.3f},
        // 25 characters, a cloud at 15 to 35 s of 57.
        ObstructiveCase{"GreyCloud", 16, eObstructiveType::GrayCloud, 16, 0, 1.6f},
        // 36 characters, the chicken at 22 s of 58.
        ObstructiveCase{"Chicken", 21, eObstructiveType::ShuffleChicken, 21, 0, 0.8f}),
    [](const auto& info) { return info.param.name; });

struct ItemCase {
    const char* name;
    eItemKind kind;
    float at;
    // Whether the item itself takes characters, so fewer taps are needed.
    bool removes;
};

class ItemUseBattleTest : public BattleTest, public testing::WithParamInterface<ItemCase> {};

// Stage 3: three types of four.
TEST_P(ItemUseBattleTest, AnItemsClearsScoreThroughTheChainTableLikeTaps) {
    const ItemCase& c = GetParam();
    Start(3);
    const int characters = CharacterCount();
    const auto types = static_cast<int>(Matrix().GetAllGroup().size());
    int clears = 0;
    engine::Connection onClear = Matrix().OnClearType.Connect([&](std::uint32_t) { ++clears; });

    CBattleBot bot(harness, {.fMistakeRate = 0, .fReactionTime = 0.3f, .items = {{c.at, c.kind}}});
    ASSERT_EQ(bot.Play(Seconds(40)), eGameState::Win);
    EXPECT_THAT(bot.ItemsUsed(), testing::ElementsAre(c.kind));
    EXPECT_EQ(bot.Taps() < characters, c.removes);
    EXPECT_EQ(clears, types);
    int chain = 0;
    for (int i = 0; i < clears; ++i) {
        chain += CScoreLogic::ScoreTable.at(static_cast<std::size_t>(i));
    }
    EXPECT_EQ(CScoreLogic::Instance().GetChainPoint(), chain);
    EXPECT_EQ(CScoreLogic::Instance().GetPerfectPoint(), CScoreLogic::PerfectPoint);
    EXPECT_FALSE(log.ContainsPrefix("Mistake "));
    if (c.kind == eItemKind::ColorGlass) {
        const auto& groups = Matrix().GetAllGroup();
        EXPECT_TRUE(std::any_of(groups.begin(), groups.end(),
                                [](const auto& group) { return group->bColorGlass(); }));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stage3, ItemUseBattleTest,
    testing::Values(ItemCase{"ShootingStarAtTheStart", eItemKind::ShootingStar, 0, true},
                    // Two seconds in a type is half done: the star waits for its clear.
                    ItemCase{"ShootingStarMidPlay", eItemKind::ShootingStar, 2, true},
                    ItemCase{"ColorGlass", eItemKind::ColorGlass, 1, false},
                    ItemCase{"BlackHole", eItemKind::BlackHole, 1, true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
