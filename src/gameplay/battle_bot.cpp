/*
 * Plays a battle by looping over the harness's frames. While the state is Playing, each pass first
 * tries a due item, then taps if the next press is due, and otherwise lets one frame run. Targets
 * are looked up afresh in the character matrix for each tap, so no character pointer outlives a
 * pass. Random numbers are drawn only in MistakeTarget.
 */
#include "gameplay/battle_bot.h"

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "gameplay/character.h"
#include "gameplay/character_matrix.h"
#include "gameplay/game_play_controller.h"

#include <algorithm>

namespace {

// Game time is a float: a press due within this is due now.
constexpr float kDueSlack = 1e-3f;

// A character without a scene object has no position to aim at, and TapCharacter would run no
// frame for it, so it is passed over.
CCharacter* FirstVisible(const CCharacterGroup& group) {
    for (const auto& character : group.Characters()) {
        if (!character->IsHide() && character->gameObject()) {
            return character.get();
        }
    }
    return nullptr;
}

}  // namespace

CBattleBot::CBattleBot(CBattleHarness& harness, Options options)
    : m_Harness(harness), m_Options(options) {
    m_Options.fMistakeRate = std::clamp(m_Options.fMistakeRate, 0.0f, 1.0f);
    m_Options.fReactionTime = std::max(m_Options.fReactionTime, 0.0f);
    // UseDueItem looks only at the front item, so the list must be in time order; items with equal
    // times keep the order given.
    std::stable_sort(m_Options.items.begin(), m_Options.items.end(),
                     [](const ItemUse& a, const ItemUse& b) { return a.fAt < b.fAt; });
}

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
    // Reached when no type is half done, or when none of the half-done type can be tapped.
    for (const auto& group : matrix->GetAllGroup()) {
        if (CCharacter* next = FirstVisible(*group)) {
            return next;
        }
    }
    return nullptr;
}

CCharacter* CBattleBot::MistakeTarget() const {
    CCharacterMatrix* matrix = CGamePlayController::Instance().characterMatrix();
    CCharacter* selected = matrix ? matrix->LastCharacterDeleted() : nullptr;
    // No draw at all without a chance of a mistake, so a bot that never errs leaves the game's
    // random sequence as it would be without it.
    if (!selected || m_Options.fMistakeRate <= 0) {
        return nullptr;
    }
    std::vector<CCharacter*> others;
    for (const auto& group : matrix->GetAllGroup()) {
        if (selected->pData() && group->iCharacterID() == selected->pData()->id) {
            continue;
        }
        for (const auto& character : group->Characters()) {
            if (!character->IsHide() && character->gameObject()) {
                others.push_back(character.get());
            }
        }
    }
    // The empty check comes first, so no number is drawn when there is nobody to hit. At a rate of
    // 0.25 a draw of 0.6 means no mistake, and 0.1 goes on to pick one.
    if (others.empty() || engine::Random::Value() > m_Options.fMistakeRate) {
        return nullptr;
    }
    return others[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(others.size())))];
}

bool CBattleBot::UseDueItem(float now) {
    if (m_iNextItem >= m_Options.items.size()) {
        return false;
    }
    const ItemUse& use = m_Options.items[m_iNextItem];
    CGamePlayController& controller = CGamePlayController::Instance();
    const CCharacterMatrix* matrix = controller.characterMatrix();
    // An item that has to wait keeps its place and is asked about again on the next pass. With
    // play begun at 3.2, an item with `fAt` 2 is due at 5.2.
    if (now + kDueSlack < m_fPlayStart + use.fAt || !matrix || matrix->LastCharacterDeleted()) {
        return false;
    }
    // Counted as tried before the use, so a refused item is not offered again.
    ++m_iNextItem;
    if (controller.UseItem(use.kind)) {
        m_ItemsUsed.push_back(use.kind);
    }
    // A press already due later than the settle time keeps its own time.
    m_fNextTapAt = std::max(m_fNextTapAt, now + kItemSettleTime);
    return true;
}

eGameState CBattleBot::Play(int maxFrames) {
    CGamePlayController& controller = CGamePlayController::Instance();
    // A tap runs two frames at once, so the last one can end a frame past this limit.
    const std::int64_t last = engine::Time::FrameCount() + maxFrames;
    while (engine::Time::FrameCount() < last) {
        const eGameState state = controller.eState();
        if (state == eGameState::Win || state == eGameState::Lose || state == eGameState::None) {
            return state;
        }
        if (state != eGameState::Playing) {
            m_Harness.RunFrames(1);
            continue;
        }
        // Set once per bot: a second call to Play goes on with the same start time and the
        // remaining items.
        if (!m_bPlayed) {
            m_bPlayed = true;
            m_fPlayStart = engine::Time::GameTime();
            m_fNextTapAt = m_fPlayStart + m_Options.fReactionTime;
        }
        // No frame runs on this path, but the loop still ends, since each true answer uses up one
        // item.
        if (UseDueItem(engine::Time::GameTime())) {
            // A use may win at once, and the press waits for the item anyway.
            continue;
        }
        // The press lands in the next frame.
        const float pressAt =
            engine::Time::GameTime() + static_cast<float>(CBattleHarness::FRAME_SECONDS);
        // With a reaction time of 0.1, a press at 2.0 makes the next one due at 2.1, three frames
        // on. The slack keeps a float sum just short of 2.1 from costing another frame.
        CCharacter* target = pressAt + kDueSlack >= m_fNextTapAt ? NextTarget() : nullptr;
        if (!target) {
            m_Harness.RunFrames(1);
            continue;
        }
        if (CCharacter* wrong = MistakeTarget()) {
            target = wrong;
            ++m_iMistakes;
        }
        // Noted before the tap, because the two frames it runs may change the character.
        m_TappedCells.push_back(target->Index());
        m_fNextTapAt = pressAt + m_Options.fReactionTime;
        m_Harness.TapCharacter(*target);
    }
    return controller.eState();
}
