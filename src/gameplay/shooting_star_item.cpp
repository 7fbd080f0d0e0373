/*
 * Picks a line through the grid and sends one or two stars along it, reusing the entities made in
 * the constructor. Play asks GetShootingLine for the segments, turns their cells into world
 * positions and starts a free star for each. Every star reports back through OnStarDone, and the
 * item can be played again once the count of running stars reaches zero.
 */
#include "gameplay/shooting_star_item.h"

#include "core/object_types.h"
#include "engine/math/random.h"
#include "gameplay/character_matrix.h"
#include "gameplay/i_battle.h"
#include "gameplay/shooting_star_entity.h"

namespace {

// A diagonal can split into two segments that fly at the same time, so two stars are enough for
// any line.
constexpr int kStars = 2;

}  // namespace

CShootingStarItem::CShootingStarItem(IBattle& battle) : m_pGamePlayController(battle) {
    for (int i = 0; i < kStars; ++i) {
        m_Star.push_back(std::make_unique<CShootingStarEntity>(*this));
    }
}

CShootingStarItem::~CShootingStarItem() = default;

bool CShootingStarItem::Play() {
    return Play(static_cast<eShottingStarType>(engine::Random::Range(0, 3)));
}

bool CShootingStarItem::Play(eShottingStarType type) {
    if (m_bPlaying) {
        return false;
    }
    CCharacterMatrix* matrix = m_pGamePlayController.characterMatrix();
    if (!matrix) {
        return false;
    }
    const std::vector<Segment> segments = GetShootingLine(type);
    // Set first: a star that cannot fly reports itself done at once.
    m_bPlaying = true;
    // The full count stands before the first star starts. With two segments, a first star that
    // ends at once leaves 1, and the item stays busy for the second.
    m_iStarCount = static_cast<int>(segments.size());
    for (const Segment& segment : segments) {
        CShootingStarEntity* star = GetStar();
        if (!star) {
            // A segment without a star counts as finished; otherwise the count would never reach
            // zero and the item would stay blocked.
            OnStarDone();
            continue;
        }
        star->SetPos(matrix->GetWorldPosAt(static_cast<int>(segment.start.x),
                                           static_cast<int>(segment.start.y)),
                     matrix->GetWorldPosAt(static_cast<int>(segment.end.x),
                                           static_cast<int>(segment.end.y)));
        star->PlayStar();
    }
    return true;
}

std::vector<CShootingStarItem::Segment> CShootingStarItem::GetShootingLine(eShottingStarType type) {
    CCharacterMatrix* matrix = m_pGamePlayController.characterMatrix();
    if (!matrix) {
        return {};
    }
    const auto maxRow = static_cast<float>(matrix->Row() - 1);
    const auto maxCol = static_cast<float>(matrix->Column() - 1);
    if (type == eShottingStarType::Row) {
        const auto row = static_cast<float>(matrix->GetRowHasCharacter());
        return {{{row, 0}, {row, maxCol}}};
    }
    if (type == eShottingStarType::Diagonal) {
        int count = 0;
        engine::Vector2 start1;
        engine::Vector2 end1;
        engine::Vector2 start2;
        engine::Vector2 end2;
        // The count tells whether the second pair of ends is used. On false the code runs on to
        // the column below.
        if (matrix->GetDiagonalHasCharacter(count, start1, end1, start2, end2)) {
            if (count == 2) {
                return {{start1, end1}, {start2, end2}};
            }
            return {{start1, end1}};
        }
    }
    const auto column = static_cast<float>(matrix->GetColumHasCharacter());
    return {{{0, column}, {maxRow, column}}};
}

void CShootingStarItem::Dispose() {
    for (auto& star : m_Star) {
        star->DestroyObject(eObjectDestroyType::UnloadAll);
    }
    m_Star.clear();
    m_bPlaying = false;
    m_iStarCount = 0;
}

void CShootingStarItem::OnStarDone() {
    m_iStarCount -= 1;
    if (m_iStarCount <= 0) {
        m_bPlaying = false;
    }
}

CShootingStarEntity* CShootingStarItem::GetStar() const {
    for (const auto& star : m_Star) {
        // Idle and Done stars are both free. PlayStar sets Move at once, so the second segment of
        // a diagonal gets the other star.
        if (star->Status() != CShootingStarEntity::eStatus::Move &&
            star->Status() != CShootingStarEntity::eStatus::Fadeout) {
            return star.get();
        }
    }
    return nullptr;
}
