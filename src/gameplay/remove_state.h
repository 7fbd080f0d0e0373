#pragma once

#include "effects/explosion_star.h"
#include "engine/event/guard.h"
#include "gameplay/character_state.h"

#include <memory>

// The type has cleared: three white flashes, a shrinking spin, a star burst that flies to the
// score. The character then stays shrunk to nothing until a revival.
class CRemoveState : public CCharacterState, public engine::Guarded {
public:
    enum class eStatus {
        None = 0,
        Show1 = 1,
        Hide1 = 2,
        Show2 = 3,
        Hide2 = 4,
        Show3 = 5,
        Rotate = 6,
        PlaySubEffect = 7,
        MoveToScore = 8,
        Done = 9,
    };

    static constexpr float m_fDelay = 0.03f;
    static constexpr float kScaleDelay = 0.1f;
    static constexpr float kScaleTime = 0.4f;
    static constexpr float kTurnTime = 0.5f;
    static constexpr float kMoveToScoreTime = 2.0f;

    explicit CRemoveState(CCharacter& owner);

    void Dispose() override;
    void Enter(const std::vector<std::any>& args) override;
    void Update() override;
    // A revival: everything back as it was before the removal.
    void Exit() override;

    [[nodiscard]] eStatus Status() const { return m_eStatus; }

private:
    void ChangeStatus(eStatus status);
    void ShowFlash();
    void HideFlash();

    eStatus m_eStatus = eStatus::None;
    double m_fLastTime = 0;
    std::unique_ptr<CExplosionStar> m_ExplosionStar;
};
