#pragma once

#include <any>
#include <vector>

class CCharacter;

// One state of a character's state machine. The owner owns the machine that owns the state, so
// the owner outlives it.
class CCharacterState {
public:
    explicit CCharacterState(CCharacter& owner) : m_Owner(owner) {}
    virtual ~CCharacterState() = default;
    CCharacterState(const CCharacterState&) = delete;
    CCharacterState& operator=(const CCharacterState&) = delete;

    virtual void Dispose() {}
    virtual void Enter(const std::vector<std::any>& args) { static_cast<void>(args); }
    virtual void Update() {}
    virtual void Exit() {}

protected:
    CCharacter& m_Owner;
};
