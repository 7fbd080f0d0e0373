/*
 * Passes the state's life cycle on to one hide effect kept from construction: entry plays it,
 * updates advance it and exit resets it.
 */
#include "gameplay/hide_state.h"

#include "gameplay/c01_hide_effect.h"
#include "gameplay/character.h"

CHideState::CHideState(CCharacter& owner)
    : CCharacterState(owner), m_HideState(GetRandomHideEffect(owner)) {}

std::unique_ptr<CBaseHideEffect> CHideState::GetRandomHideEffect(CCharacter& owner) {
    return std::make_unique<CC01HideEffect>(owner);
}

void CHideState::Dispose() {
    m_HideState->Dispose();
}

void CHideState::Enter(const std::vector<std::any>& args) {
    static_cast<void>(args);
    // The idle state may have left the character at 1, so the colour is restored before the effect
    // plays.
    m_Owner.SetGrayScale(0);
    m_HideState->Play();
}

void CHideState::Update() {
    m_HideState->Update();
}

void CHideState::Exit() {
    m_HideState->Reset();
}
