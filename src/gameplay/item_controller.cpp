/*
 * Checks whether the battle allows an item, hands the use to an owned item or to the grid, and
 * then looks whether that use has won the battle. Update drives both owned items each time it is
 * called. Dispose deletes them, after which UseItem refuses and Update does nothing.
 */
#include "gameplay/item_controller.h"

#include "gameplay/black_hole_item.h"
#include "gameplay/character_matrix.h"
#include "gameplay/i_battle.h"
#include "gameplay/shooting_star_item.h"

CItemController::CItemController(IBattle& battle)
    : m_pGamePlayController(battle),
      m_shootingStarItem(std::make_unique<CShootingStarItem>(battle)),
      m_BlackHoleItem(std::make_unique<CBlackHoleItem>(battle)) {}

CItemController::~CItemController() = default;

bool CItemController::UseItem(eItemKind kind) {
    CCharacterMatrix* matrix = m_pGamePlayController.characterMatrix();
    // The null test must come before the grid is asked anything. Exactly 0.5 s left still passes,
    // 0.49 is refused.
    if (!m_pGamePlayController.IsPlaying() || !matrix || matrix->IsNoCharacter() ||
        m_pGamePlayController.TimeLeft() < kMinTimeLeft || !m_shootingStarItem ||
        !m_BlackHoleItem) {
        return false;
    }
    bool used = false;
    switch (kind) {
        case eItemKind::ShootingStar:
            used = m_shootingStarItem->Play();
            break;
        case eItemKind::ColorGlass:
            used = matrix->ColorGlass();
            break;
        case eItemKind::BlackHole:
            // Readiness is asked first and decides the answer here, whereas the other two kinds
            // report success themselves.
            if (m_BlackHoleItem->bReady()) {
                m_BlackHoleItem->Play();
                used = true;
            }
            break;
    }
    // An empty grid was refused above, so finding it empty now means that this use cleared it.
    if (matrix->IsNoCharacter()) {
        m_pGamePlayController.WinBattle();
    }
    return used;
}

void CItemController::Update() {
    if (m_shootingStarItem) {
        m_shootingStarItem->Update();
    }
    if (m_BlackHoleItem) {
        m_BlackHoleItem->Update();
    }
}

void CItemController::Dispose() {
    if (m_shootingStarItem) {
        m_shootingStarItem->Dispose();
        m_shootingStarItem.reset();
    }
    if (m_BlackHoleItem) {
        m_BlackHoleItem->Dispose();
        m_BlackHoleItem.reset();
    }
}
