#pragma once

#include "data/e_item_kind.h"

#include <memory>

class CBlackHoleItem;
class CShootingStarItem;
class IBattle;

// The items of a battle. A use is refused (and the player keeps the item) unless the battle is
// playing, the grid still shows a character and at least 0.5 s are left; each item may refuse
// too. Made by the battle after its grid, updated every frame in every game state.
class CItemController {
public:
    // The least time left for which an item is still used.
    static constexpr float kMinTimeLeft = 0.5f;

    explicit CItemController(IBattle& battle);
    ~CItemController();
    CItemController(const CItemController&) = delete;
    CItemController& operator=(const CItemController&) = delete;

    // Whether the item was used. A use that empties the grid wins the battle.
    bool UseItem(eItemKind kind);
    void Update();
    // Disposes both items; nothing is used or updated afterwards.
    void Dispose();

    // Null once disposed. For the current call only.
    [[nodiscard]] CShootingStarItem* shootingStarItem() const { return m_shootingStarItem.get(); }
    [[nodiscard]] CBlackHoleItem* blackHoleItem() const { return m_BlackHoleItem.get(); }

private:
    IBattle& m_pGamePlayController;
    std::unique_ptr<CShootingStarItem> m_shootingStarItem;
    std::unique_ptr<CBlackHoleItem> m_BlackHoleItem;
};
