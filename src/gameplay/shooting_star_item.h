#pragma once

#include "engine/math/vector.h"

#include <memory>
#include <vector>

class CShootingStarEntity;
class IBattle;

// The shooting-star item: one star along a row or a column that shows a character, or one or
// two at once along the first diagonal from the top that does (a diagonal wraps from the bottom
// row to the top). Each star takes every visible character it passes.
class CShootingStarItem {
public:
    enum class eShottingStarType {
        Row = 0,
        Column = 1,
        Diagonal = 2,
    };
    // A straight stretch from one cell to another; a vector's x is the row, y the column.
    struct Segment {
        engine::Vector2 start;
        engine::Vector2 end;
    };

    // Makes the two stars.
    explicit CShootingStarItem(IBattle& battle);
    ~CShootingStarItem();
    CShootingStarItem(const CShootingStarItem&) = delete;
    CShootingStarItem& operator=(const CShootingStarItem&) = delete;

    // False while a flight is under way (the item is not used up), or without a grid. Draws the
    // kind of line.
    bool Play();
    bool Play(eShottingStarType type);
    // Stars fly in the physics steps: nothing to do here.
    void Update() {}
    // Destroys both stars with full unloading.
    void Dispose();

    // The segments of a line of that kind through the current grid: a row or column of -1
    // (nothing visible) lies just outside the grid; a diagonal with nothing visible falls back
    // to a column.
    [[nodiscard]] std::vector<Segment> GetShootingLine(eShottingStarType type);

    [[nodiscard]] bool bPlaying() const { return m_bPlaying; }
    [[nodiscard]] int StarCount() const { return m_iStarCount; }
    [[nodiscard]] IBattle& Battle() const { return m_pGamePlayController; }
    // For the current call only.
    [[nodiscard]] const std::vector<std::unique_ptr<CShootingStarEntity>>& Stars() const {
        return m_Star;
    }

    // A star has finished its flight.
    void OnStarDone();

private:
    // The first star not flying, or null.
    [[nodiscard]] CShootingStarEntity* GetStar() const;

    IBattle& m_pGamePlayController;
    std::vector<std::unique_ptr<CShootingStarEntity>> m_Star;
    bool m_bPlaying = false;
    int m_iStarCount = 0;
};
