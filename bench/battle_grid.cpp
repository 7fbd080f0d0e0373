// The grid of the largest shipped stage: building it, and the line queries a shooting star asks.
#include "core/load_helper.h"
#include "core/loading_manager.h"
#include "data/csv_stage.h"
#include "data/data_map_manager.h"
#include "engine/assets/asset_container.h"
#include "engine/assets/container_writer.h"
#include "engine/assets/data_paths.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/physics/physics_2d.h"
#include "engine/store/player_prefs.h"
#include "engine/time/clock.h"
#include "engine/tween/tween_module.h"
#include "gameplay/character.h"
#include "gameplay/character_matrix.h"
#include "gameplay/stage_manager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// A small object tree for each cell: a 0.8 square collider on the root and three sprite children,
// HideMask starting inactive. The constructor encodes it into a container file, so the grid loads
// it as an asset.
constexpr const char* kCharacterTree = R"({
  "type": "template", "name": "character", "tag": "Character",
  "components": [{"type": "BoxCollider2D", "size": [0.8, 0.8]}],
  "children": [{"name": "Root", "children": [
    {"name": "Background", "components": [{"type": "SpriteRenderer"}]},
    {"name": "Icon", "components": [{"type": "SpriteRenderer"}]},
    {"name": "HideMask", "active": false, "components": [{"type": "SpriteRenderer"}]}]}]
})";

// Finds the table from this source file's own path: /x/bench/battle_grid.cpp leads to
// /x/assets/resources/staticdata/stage.txt. The source tree must therefore be reachable at run
// time; a file that cannot be opened gives an empty string.
std::string Shipped(const std::string& table) {
    const auto source = std::filesystem::path(__FILE__).parent_path().parent_path();
    std::ifstream in(source / "assets/resources/staticdata" / (table + ".txt"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A headless engine with physics and tweens, the shipped tables, the character template in a
// scratch data folder and the largest stage playing.
class GridWorld {
public:
    GridWorld() {
        // The diagonal query logs its answer every time.
        engine::Log::SetConsole(false);
        engine::PlayerPrefs::UseInMemory();
        m_engine.AddModule<engine::Physics2D>();
        m_engine.AddModule<engine::TweenModule>();
        std::filesystem::create_directories(m_folder);
        engine::DataPaths::SetData(m_folder);
        engine::AssetContainer::SetSynchronous(true);
        LoadingManager::APACHE_CONNECT_NUM = 8;
        const auto file =
            m_folder / engine::DataPaths::ContainerName(std::string(CCharacter::RESOURCE_PATH));
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the container is
        // complete on disk before anything loads it. Binary mode keeps its bytes unchanged.
        std::ofstream(file, std::ios::binary) << engine::EncodeContainer(
            {{"character", engine::AssetType::Template, kCharacterTree}});
        DataMapManager::InstallTable("stage", Shipped("stage"));
        DataMapManager::InstallTable("character", Shipped("character"));
        auto stages = CSV::CSVData<CSV::CSVStage>::dataMap();
        // Uses the row count as the id, which relies on ids running from 1 without gaps: with 50
        // rows it finds stage 50.
        CStageManager::Instance().SetStagePlaying(
            stages->Find(static_cast<std::uint32_t>(stages->size())));
        // Each benchmark builds its own world, so each starts from the same random sequence.
        engine::Random::Seed(1);
    }
    ~GridWorld() {
        // The error_code overload reports failure without throwing; a filesystem exception leaving
        // a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    GridWorld(const GridWorld&) = delete;
    GridWorld& operator=(const GridWorld&) = delete;

    // Creates the grid and serves the loads until every character is made.
    std::unique_ptr<CCharacterMatrix> Build() {
        auto matrix = std::make_unique<CCharacterMatrix>();
        matrix->Create();
        // A fixed number of passes with no test for completion, so it must stay high enough to
        // serve every load of the largest stage.
        for (int pass = 0; pass < 64; ++pass) {
            LoadHelper::Update();
        }
        m_engine.Frame();
        return matrix;
    }

    engine::Engine& Engine() { return m_engine; }

private:
    // Members are initialised in declaration order, so the virtual clock is installed before the
    // engine is constructed.
    engine::VirtualClock& m_clock = engine::VirtualClock::InstallNew();
    engine::Engine m_engine;
    // One fixed folder that every destructor deletes, so only one world may exist at a time.
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / "lumora-bench-battle-grid";
};

void BM_CreateAndDispose(benchmark::State& state) {
    GridWorld world;
    for (auto _ : state) {
        auto matrix = world.Build();
        matrix->Dispose();
        // Timed together with the build, so work the engine leaves for its next frame is charged
        // to the iteration that caused it.
        world.Engine().Frame();
    }
}
BENCHMARK(BM_CreateAndDispose)->Unit(benchmark::kMicrosecond);

void BM_RowQuery(benchmark::State& state) {
    GridWorld world;
    // Declared after the world, so the matrix is destroyed while the engine still exists.
    auto matrix = world.Build();
    for (auto _ : state) {
        benchmark::DoNotOptimize(matrix->GetRowHasCharacter());
    }
}
BENCHMARK(BM_RowQuery)->Unit(benchmark::kMicrosecond);

// The measured time includes the query's own logging, though not console output, which the world
// switched off.
void BM_DiagonalQuery(benchmark::State& state) {
    GridWorld world;
    auto matrix = world.Build();
    int count = 0;
    engine::Vector2 s1, e1, s2, e2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(matrix->GetDiagonalHasCharacter(count, s1, e1, s2, e2));
    }
}
BENCHMARK(BM_DiagonalQuery)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
