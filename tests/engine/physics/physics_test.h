#pragma once

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/math/vector.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/time/clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {

// A fresh virtual clock, engine and physics module for each test.
class PhysicsTest : public ::testing::Test {
protected:
    VirtualClock& clock = VirtualClock::InstallNew();
    Engine engine;
    Physics2D& physics = engine.AddModule<Physics2D>();

    static BoxCollider2D& AddBox(const std::string& name, Vector2 at, Vector2 size,
                                 Transform* parent = nullptr) {
        GameObject& object = GameObject::Create(name, parent);
        object.transform().SetLocalPosition(Vector3(at));
        auto& box = object.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        return box;
    }

    static std::string NameAt(Vector2 point, int mask = Physics2D::kAllLayers) {
        Collider2D* found = Physics2D::OverlapPoint(point, mask);
        return found ? found->Name() : "";
    }
};

inline constexpr int kColumns = 6;
inline constexpr int kRows = 7;
inline constexpr float kSpacing = 0.88f;

// The play field as the game lays it out: cells 0.88 apart whose boxes tile exactly, under a
// root at the grid's usual place; cell (row, column) sits 0.88 right per column and down per row.
class GridTest : public PhysicsTest {
protected:
    GameObject& root = GameObject::Create("CharacterRoot");

    GridTest() {
        root.transform().SetPosition({-2.19f, 2.92f, 0});
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                AddBox(CellName(r, c), {kSpacing * c, -kSpacing * r}, {kSpacing, kSpacing},
                       &root.transform());
            }
        }
    }

    static std::string CellName(int row, int column) {
        return std::to_string(row) + "," + std::to_string(column);
    }
    GameObject& Cell(int row, int column) const {
        return root.transform().Find(CellName(row, column))->gameObject();
    }
    // World centre of a cell, also for cells just outside the grid.
    Vector2 Centre(int row, int column) const {
        return root.transform().TransformPoint({kSpacing * column, -kSpacing * row, 0}).XY();
    }
};

}  // namespace engine::test
