/*
 * Turns the owner grey on entry while the world's grey flag is up, and otherwise leaves its grey
 * scale alone.
 */
#include "gameplay/idle_state.h"

#include "core/world.h"
#include "gameplay/character.h"

void CIdleState::Enter(const std::vector<std::any>& args) {
    static_cast<void>(args);
    if (CWorld::Instance().bGrayScale) {
        m_Owner.SetGrayScale(1);
    }
}
