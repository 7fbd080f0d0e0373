// The physics queries the play field makes: one full set of the shooting star's row, column and
// diagonal line casts over a 6 x 7 grid (96 casts, each syncing the bodies first), the same set
// with every cast starting in an empty cell (so each runs Box2D's ray cast), one tap's point
// cast, and one physics step with a trigger crossing the grid.
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/time/clock.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Physics2D;
using engine::Vector2;

constexpr int kColumns = 6;
constexpr int kRows = 7;
constexpr float kSpacing = 0.88f;

struct Grid {
    Physics2D physics;
    GameObject& root = GameObject::Create("CharacterRoot");
    std::vector<GameObject*> cells;

    Grid() {
        root.transform().SetPosition({-2.19f, 2.92f, 0});
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                GameObject& cell = GameObject::Create(std::to_string(r) + "," + std::to_string(c),
                                                      &root.transform());
                cell.transform().SetLocalPosition({kSpacing * c, -kSpacing * r, 0});
                cell.AddComponent<engine::BoxCollider2D>().SetSize({kSpacing, kSpacing});
                cells.push_back(&cell);
            }
        }
    }
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;
    ~Grid() { GameObject::DestroyImmediate(root); }

    [[nodiscard]] Vector2 Centre(int row, int column) const {
        return root.transform().TransformPoint({kSpacing * column, -kSpacing * row, 0}).XY();
    }
};

// The searches as the grid makes them; returns how many casts met a collider.
int CastAll(const Grid& grid) {
    int found = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            found += Physics2D::Linecast(grid.Centre(r, c), grid.Centre(r, kColumns)) ? 1 : 0;
        }
    }
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            found += Physics2D::Linecast(grid.Centre(r, c), grid.Centre(kRows, c)) ? 1 : 0;
        }
    }
    int maxRow = kRows - 1;
    int maxCol = kColumns - 1;
    for (int i = 0; i < kRows; ++i) {
        if (i + maxCol <= maxRow) {
            found +=
                Physics2D::Linecast(grid.Centre(i, 0), grid.Centre(i + maxCol, maxCol)) ? 1 : 0;
        } else {
            found +=
                Physics2D::Linecast(grid.Centre(i, 0), grid.Centre(maxRow, maxRow - i)) ? 1 : 0;
            found += Physics2D::Linecast(grid.Centre(0, maxRow - i + 1),
                                         grid.Centre(i + maxCol - maxRow - 1, maxCol))
                         ? 1
                         : 0;
        }
    }
    return found;
}

void BM_GridLineCasts(benchmark::State& state) {
    engine::VirtualClock::InstallNew();
    Grid grid;
    state.counters["hits"] = CastAll(grid);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CastAll(grid));
    }
}
BENCHMARK(BM_GridLineCasts);

void BM_GridLineCastsFromEmptyCells(benchmark::State& state) {
    engine::VirtualClock::InstallNew();
    Grid grid;
    // A checkerboard of gone cells: half the casts start in an empty cell and travel.
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            grid.cells[r * kColumns + c]->SetActive((r + c) % 2 == 1);
        }
    }
    state.counters["hits"] = CastAll(grid);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CastAll(grid));
    }
}
BENCHMARK(BM_GridLineCastsFromEmptyCells);

void BM_TapPointCast(benchmark::State& state) {
    engine::VirtualClock::InstallNew();
    Grid grid;
    Vector2 tap = grid.Centre(3, 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics2D::Raycast(tap, {0, 0}, Physics2D::kInfinity));
    }
}
BENCHMARK(BM_TapPointCast);

void BM_StepWithCrossingTrigger(benchmark::State& state) {
    engine::VirtualClock::InstallNew();
    Grid grid;
    GameObject& star = GameObject::Create("star");
    auto& trigger = star.AddComponent<engine::BoxCollider2D>();
    trigger.SetIsTrigger(true);
    trigger.SetSize({0.5f, 0.5f});
    float x = -4;
    for (auto _ : state) {
        x = x > 4 ? -4 : x + 0.05f;
        star.transform().SetPosition({x, 0.28f, 0});
        grid.physics.OnFixedStep(0.02f);
    }
    GameObject::DestroyImmediate(star);
}
BENCHMARK(BM_StepWithCrossingTrigger);

}  // namespace

BENCHMARK_MAIN();
