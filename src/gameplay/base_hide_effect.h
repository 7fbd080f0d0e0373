#pragma once

class CCharacter;

// The animation of a character hiding, driven by its hide state. The owner owns the state that
// owns the effect, so it outlives it.
class CBaseHideEffect {
public:
    explicit CBaseHideEffect(CCharacter& owner) : m_Owner(owner) {}
    virtual ~CBaseHideEffect() = default;
    CBaseHideEffect(const CBaseHideEffect&) = delete;
    CBaseHideEffect& operator=(const CBaseHideEffect&) = delete;

    virtual void Dispose() {}
    virtual void Play() {}
    virtual void Update() {}
    virtual void Reset() {}

protected:
    CCharacter& m_Owner;
};
