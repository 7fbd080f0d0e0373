/*
 * Plays the star burst on the fixture's simulated time and checks where the stars are, how they
 * look and how often the completion callback runs. A burst borrows the pooled Effect_C_02 object,
 * so the tests fetch that object beforehand and watch it from outside. The calls go in the order
 * PlayExplosion, MoveToScore, HideEffect, and the callback belongs to the first stage alone.
 */
#include "effects/explosion_star.h"
#include "core/load_helper.h"
#include "screens/score_position.h"
#include "tests/gameplay/play_field_fixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>

namespace {

using lumora::test::PlayFieldTest;

class ExplosionStarTest : public PlayFieldTest {
protected:
    // The one pooled burst object, which the next burst takes.
    static CGameObject& PooledBurst() {
        CGameObject* effect = nullptr;
        // Asks for it hidden, so it stays free and the PlayExplosion that follows picks this same
        // object.
        CEffectManager::Instance().Create(EffectName::Effect_C_02, {}, effect, true);
        return *effect;
    }
    // The children are named Star1 to Star8, so i starts at 1; the result of Find is dereferenced,
    // so another number fails hard.
    static engine::Transform& StarOf(const CGameObject& effect, int i) {
        return *effect.gameObject()->transform().Find("Root/Stars/Star" + std::to_string(i));
    }
};

TEST_F(ExplosionStarTest, TheBurstSpreadsReportsOnceAndFliesToTheScore) {
    auto character = MakeCharacter(2, 6);
    CGameObject& burst = PooledBurst();
    CExplosionStar star;
    int done = 0;
    star.PlayExplosion(*character, [&done] { ++done; });
    ASSERT_TRUE(burst.gameObject()->ActiveSelf());
    EXPECT_EQ(burst.Position(), character->Position());
    EXPECT_EQ(StarOf(burst, 3).GetComponent<engine::SpriteRenderer>()->GetColor(),
              character->pData()->C_02_Star_Color);

    // At 0.1 s the spread is still under way; at 0.3 s in total it has ended and reported, with
    // star 3 at 0.9 along x.
    RunSeconds(0.1);
    EXPECT_EQ(done, 0);
    RunSeconds(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(StarOf(burst, 3).LocalPosition().x, 0.9f, 1e-4f);

    star.MoveToScore();
    RunSeconds(3.0);
    EXPECT_EQ(done, 1);
    const engine::Vector3 score = GetWorldPosOfScore();
    // The stars end level with the score, up to 0.4 to either side of it, and fully faded out.
    for (int i = 1; i <= 8; ++i) {
        const engine::Vector3 at = StarOf(burst, i).Position();
        EXPECT_NEAR(at.y, score.y, 1e-3f) << i;
        EXPECT_LE(std::abs(at.x - score.x), 0.4f + 1e-3f) << i;
        EXPECT_NEAR(StarOf(burst, i).GetComponent<engine::SpriteRenderer>()->GetColor().a, 0,
                    1e-4f);
    }

    star.HideEffect();
    EXPECT_FALSE(burst.gameObject()->ActiveSelf());
    // Put away, it is the next burst's: hiding again leaves that one alone.
    CExplosionStar other;
    other.PlayExplosion(*character, nullptr);
    star.HideEffect();
    EXPECT_TRUE(burst.gameObject()->ActiveSelf());
}

// With the pooled object busy, the loaded object dropped and its container deleted from the data
// folder, there is neither a burst to reuse nor a source for a new one. The callback must still
// run, or a caller waiting for it would never go on.
TEST_F(ExplosionStarTest, ABurstThatCannotBeShownReportsAtOnce) {
    auto character = MakeCharacter();
    CGameObject& busy = PooledBurst();
    busy.SetActive(true);
    const std::string path = CEffect::PathOf(EffectName::Effect_C_02);
    LoadHelper::RemoveObject(path, false);
    std::filesystem::remove(data.Path() / engine::DataPaths::ContainerName(path));

    CExplosionStar star;
    int done = 0;
    star.PlayExplosion(*character, [&done] { ++done; });
    EXPECT_EQ(done, 1);
    // Serving loads and letting time pass must not report a second time.
    ServeLoads();
    RunSeconds(0.5);
    EXPECT_EQ(done, 1);
}

}  // namespace
