#pragma once

#include "gameplay/base_hide_effect.h"
#include "gameplay/character_state.h"

#include <memory>

// A tapped character covered, waiting for the rest of its type. It shows in colour even under
// the grey cloud.
class CHideState : public CCharacterState {
public:
    explicit CHideState(CCharacter& owner);

    // Always the ring effect.
    [[nodiscard]] static std::unique_ptr<CBaseHideEffect> GetRandomHideEffect(CCharacter& owner);

    void Dispose() override;
    void Enter(const std::vector<std::any>& args) override;
    void Update() override;
    void Exit() override;

    // For the current call only.
    [[nodiscard]] CBaseHideEffect& HideEffect() const { return *m_HideState; }

private:
    std::unique_ptr<CBaseHideEffect> m_HideState;
};
