// A battle on the shipped data through the battle harness (null renderer asking for no frames,
// virtual clock) on the 42-cell grid of stage 28: the cost of one frame of play with the grid
// at rest and with every character animating, a whole battle won by the bot as fast as it
// taps, and a battle stretched to nearly the stage's 59 s by a slow bot. Battles report
// simulated seconds per real second (1000 is the goal: a 60 s battle in 60 ms).
#include "engine/assets/data_paths.h"
#include "engine/core/time.h"
#include "gameplay/battle_bot.h"
#include "gameplay/battle_harness.h"
#include "gameplay/character.h"
#include "gameplay/character_matrix.h"
#include "gameplay/game_play_controller.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr std::uint32_t kStage = 28;
constexpr int kMaxBattleFrames = 60 * 30;
// 42 presses this far apart end the battle about 58 s into the stage's 59.
constexpr float kSlowReaction = 1.38f;
// Frames each half of the hide-and-reset cycle lasts.
constexpr int kHalfCycleFrames = 15;

// One harness for the whole program: battles on it follow each other like retries.
CBattleHarness& Harness() {
    static auto* harness = new CBattleHarness(  // NOLINT(cppcoreguidelines-owning-memory)
        engine::DataPaths::ExecutableFolder().parent_path() / "app" / "data", 20260101,
        CBattleHarness::eFrames::Skip);
    return *harness;
}

bool StartPlaying(CBattleHarness& harness) {
    if (!harness.StartBattle(kStage)) {
        return false;
    }
    harness.RunFrames(1);
    harness.Countdown()->OnButtonSkip();
    return CGamePlayController::Instance().IsPlaying();
}

void SetCells(benchmark::State& state) {
    const CCharacterMatrix* matrix = CGamePlayController::Instance().characterMatrix();
    state.counters["cells"] = matrix ? static_cast<double>(matrix->Column() * matrix->Row()) : 0.0;
}

void BM_SteadyPlayFrame(benchmark::State& state) {
    CBattleHarness& harness = Harness();
    if (!StartPlaying(harness)) {
        state.SkipWithError("stage 28 did not start");
        return;
    }
    CGamePlayController& controller = CGamePlayController::Instance();
    for (auto _ : state) {
        // Keeps the clock from running out however long the benchmark runs.
        controller.fTimeLeft = 60;
        harness.RunFrames(1);
    }
    SetCells(state);
}
BENCHMARK(BM_SteadyPlayFrame);

// Every character hides (its ring effect) and comes back (its reset), over and over, so each
// frame has all 42 of them in an animation.
void BM_AnimatingPlayFrame(benchmark::State& state) {
    CBattleHarness& harness = Harness();
    if (!StartPlaying(harness)) {
        state.SkipWithError("stage 28 did not start");
        return;
    }
    CGamePlayController& controller = CGamePlayController::Instance();
    int frame = 0;
    for (auto _ : state) {
        controller.fTimeLeft = 60;
        if (frame % kHalfCycleFrames == 0) {
            const bool hide = frame % (2 * kHalfCycleFrames) == 0;
            for (const auto& group : controller.characterMatrix()->GetAllGroup()) {
                for (const auto& character : group->Characters()) {
                    hide ? character->Hide() : character->Reset();
                }
            }
        }
        harness.RunFrames(1);
        ++frame;
    }
    SetCells(state);
}
BENCHMARK(BM_AnimatingPlayFrame);

void RunBotBattles(benchmark::State& state, CBattleBot::Options options) {
    CBattleHarness& harness = Harness();
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool started = StartPlaying(harness);
        const float begin = engine::Time::GameTime();
        state.ResumeTiming();
        if (!started || !CBattleBot(harness, options).PlayToWin(kMaxBattleFrames)) {
            state.SkipWithError("the bot did not win stage 28");
            return;
        }
        simulated += engine::Time::GameTime() - begin;
    }
    // Simulated seconds per real second: how much faster than real time a battle runs.
    state.counters["sim_per_real"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["sim_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    state.counters["battles_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BotBattle(benchmark::State& state) {
    RunBotBattles(state, {});
}
BENCHMARK(BM_BotBattle)->Unit(benchmark::kMillisecond);

void BM_SlowBotBattle(benchmark::State& state) {
    RunBotBattles(state, {.fMistakeRate = 0, .fReactionTime = kSlowReaction});
}
BENCHMARK(BM_SlowBotBattle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
