#include "gameplay/battle_bot.h"

#include "engine/core/time.h"
#include "gameplay/character.h"
#include "gameplay/character_matrix.h"
#include "gameplay/game_play_controller.h"

namespace {

CCharacter* FirstVisible(const CCharacterGroup& group) {
    for (const auto& character : group.Characters()) {
        if (!character->IsHide() && character->gameObject()) {
            return character.get();
        }
    }
    return nullptr;
}

}  // namespace

CCharacter* CBattleBot::NextTarget() {
    CCharacterMatrix* matrix = CGamePlayController::Instance().characterMatrix();
    if (!matrix) {
        return nullptr;
    }
    // Finishing the half-done type first is what keeps the taps free of mistakes.
    if (CCharacter* selected = matrix->LastCharacterDeleted()) {
        if (CCharacterGroup* group =
                selected->pData() ? matrix->GetGroup(selected->pData()->id) : nullptr) {
            if (CCharacter* next = FirstVisible(*group)) {
                return next;
            }
        }
    }
    for (const auto& group : matrix->GetAllGroup()) {
        if (CCharacter* next = FirstVisible(*group)) {
            return next;
        }
    }
    return nullptr;
}

bool CBattleBot::PlayToWin(int maxFrames) {
    CGamePlayController& controller = CGamePlayController::Instance();
    const std::int64_t last = engine::Time::FrameCount() + maxFrames;
    while (engine::Time::FrameCount() < last) {
        const eGameState state = controller.eState();
        if (state == eGameState::Win) {
            return true;
        }
        if (state == eGameState::Lose || state == eGameState::None) {
            return false;
        }
        CCharacter* target = state == eGameState::Playing ? NextTarget() : nullptr;
        if (target) {
            m_Harness.TapCharacter(*target);
            ++m_iTaps;
        } else {
            m_Harness.RunFrames(1);
        }
    }
    return controller.eState() == eGameState::Win;
}
