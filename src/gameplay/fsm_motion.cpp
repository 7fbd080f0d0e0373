/*
 * Keeps one state object for each registered value and sends Update to the current one.
 * ChangeState exits the old state, records it as the previous one and enters the new one with the
 * caller's arguments. None has no object, so a machine in None updates, exits and enters nothing.
 */
#include "gameplay/fsm_motion.h"

#include "gameplay/black_hole_state.h"
#include "gameplay/color_glass_state.h"
#include "gameplay/gray_scale_state.h"
#include "gameplay/hide_state.h"
#include "gameplay/idle_state.h"
#include "gameplay/remove_state.h"
#include "gameplay/reset_state.h"
#include "gameplay/shooting_star_state.h"
#include "gameplay/zeus_state.h"

CFSMMotion::CFSMMotion(CCharacter& owner) {
    RegisterState(eCharacterState::Idle, std::make_unique<CIdleState>(owner));
    RegisterState(eCharacterState::Hide, std::make_unique<CHideState>(owner));
    RegisterState(eCharacterState::Remove, std::make_unique<CRemoveState>(owner));
    RegisterState(eCharacterState::BlackHole, std::make_unique<CBlackHoleState>(owner));
    RegisterState(eCharacterState::ColorGlass, std::make_unique<CColorGlassState>(owner));
    RegisterState(eCharacterState::GrayScale, std::make_unique<CGrayScaleState>(owner));
    RegisterState(eCharacterState::ShootingStar, std::make_unique<CShootingStarState>(owner));
    RegisterState(eCharacterState::DoubtZeus, std::make_unique<CZeusState>(owner));
    RegisterState(eCharacterState::Reset, std::make_unique<CResetState>(owner));
}

void CFSMMotion::Dispose() {
    // Cleared before the loop, so an Update called from within a state's Dispose finds no current
    // state.
    m_eCurSate = eCharacterState::None;
    for (auto& [state, stateObject] : m_theFSM) {
        stateObject->Dispose();
    }
    m_theFSM.clear();
}

void CFSMMotion::Update() {
    if (CCharacterState* current = GetState(m_eCurSate)) {
        current->Update();
    }
}

void CFSMMotion::ChangeState(eCharacterState newState, const std::vector<std::any>& args) {
    // Asking for the current state again leaves the previous one alone: after Idle, Hide, Hide the
    // previous state is still Idle.
    if (newState != m_eCurSate) {
        if (CCharacterState* current = GetState(m_eCurSate)) {
            current->Exit();
        }
        // An Exit may itself have changed the state; the one current now is the previous.
        m_ePreSate = m_eCurSate;
        m_eCurSate = newState;
    }
    // Looks the state up again, as m_eCurSate may have just changed. A value without an object
    // still becomes current, but nothing is entered.
    if (CCharacterState* current = GetState(m_eCurSate)) {
        current->Enter(args);
    }
}

CCharacterState* CFSMMotion::GetState(eCharacterState state) const {
    if (state == eCharacterState::None) {
        return nullptr;
    }
    auto found = m_theFSM.find(state);
    // An unregistered state gives null, and so does every state after Dispose has emptied the map.
    return found == m_theFSM.end() ? nullptr : found->second.get();
}

void CFSMMotion::RegisterState(eCharacterState state,
                               std::unique_ptr<CCharacterState> stateObject) {
    // Registering a state twice replaces the first object, which is destroyed without its Dispose
    // being called from here.
    m_theFSM.insert_or_assign(state, std::move(stateObject));
}
