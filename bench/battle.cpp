// A battle on the shipped data through the battle harness (null renderer, virtual clock): the
// cost of one frame of steady play on the 42-cell grid of stage 28, and a whole battle won by
// the bot, reported as simulated seconds per real second.
#include "engine/assets/data_paths.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "gameplay/battle_bot.h"
#include "gameplay/battle_harness.h"
#include "gameplay/character_matrix.h"
#include "gameplay/game_play_controller.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr std::uint32_t kStage = 28;
constexpr int kMaxBattleFrames = 60 * 30;

// One harness for the whole program: battles on it follow each other like retries.
CBattleHarness& Harness() {
    static auto* harness = new CBattleHarness(  // NOLINT(cppcoreguidelines-owning-memory)
        engine::DataPaths::ExecutableFolder().parent_path() / "app" / "data");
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
    state.counters["cells"] = static_cast<double>(controller.characterMatrix()->Column() *
                                                  controller.characterMatrix()->Row());
}
BENCHMARK(BM_SteadyPlayFrame);

void BM_BotBattle(benchmark::State& state) {
    CBattleHarness& harness = Harness();
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool started = StartPlaying(harness);
        const float begin = engine::Time::GameTime();
        state.ResumeTiming();
        if (!started || !CBattleBot(harness).PlayToWin(kMaxBattleFrames)) {
            state.SkipWithError("the bot did not win stage 28");
            return;
        }
        simulated += engine::Time::GameTime() - begin;
    }
    // Simulated seconds per real second: how much faster than real time a battle runs.
    state.counters["sim_per_real"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["sim_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BotBattle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
