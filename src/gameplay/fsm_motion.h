#pragma once

#include "gameplay/character_state.h"
#include "gameplay/e_character_state.h"

#include <any>
#include <map>
#include <memory>
#include <vector>

class CCharacter;

// A character's state machine: one state object per state, made with the machine. Asking for
// the current state again runs its Enter again without an Exit.
class CFSMMotion {
public:
    // Registers Idle, Hide, Remove, BlackHole, ColorGlass, GrayScale, ShootingStar, DoubtZeus
    // and Reset for `owner`, in this order.
    explicit CFSMMotion(CCharacter& owner);
    virtual ~CFSMMotion() = default;
    CFSMMotion(const CFSMMotion&) = delete;
    CFSMMotion& operator=(const CFSMMotion&) = delete;

    // Current = None without an Exit, then every state is disposed and forgotten.
    virtual void Dispose();
    virtual void Update();
    // A new state exits the current one (unless None) and becomes current; then the current
    // state is entered when it is registered, whether or not it changed.
    virtual void ChangeState(eCharacterState newState, const std::vector<std::any>& args = {});
    [[nodiscard]] virtual eCharacterState GetCurState() const { return m_eCurSate; }
    [[nodiscard]] virtual eCharacterState GetPreState() const { return m_ePreSate; }
    virtual void ResetPreState() { m_ePreSate = m_eCurSate; }

    // The registered state object, or null; for the current call only.
    [[nodiscard]] CCharacterState* GetState(eCharacterState state) const;

protected:
    void RegisterState(eCharacterState state, std::unique_ptr<CCharacterState> stateObject);

    eCharacterState m_eCurSate = eCharacterState::None;
    eCharacterState m_ePreSate = eCharacterState::None;
    std::map<eCharacterState, std::unique_ptr<CCharacterState>> m_theFSM;
};
