#pragma once

#include "effects/explosion_star.h"
#include "engine/event/guard.h"
#include "engine/math/color.h"
#include "gameplay/character_state.h"

#include <memory>

// A shooting star took the character: it fades, bursts into stars that fly to the score, and
// stays hidden until a revival.
class CShootingStarState : public CCharacterState, public engine::Guarded {
public:
    enum class eStatus {
        Fade = 0,
        Explosion = 1,
        MoveToScore = 2,
        Done = 3,
    };

    static constexpr float kFadeTime = 0.3f;
    static constexpr float kExplosionDelay = 0.1f;
    static constexpr float kMoveToScoreTime = 2.0f;

    explicit CShootingStarState(CCharacter& owner);

    void Dispose() override;
    void Enter(const std::vector<std::any>& args) override;
    void Update() override;
    // Background and icon back to white.
    void Exit() override;

    [[nodiscard]] eStatus Status() const { return m_eStatus; }

private:
    void ChangeStatus(eStatus status);

    engine::Color m_TargetColor{1, 1, 1, 0};
    std::unique_ptr<CExplosionStar> m_Explosion;
    eStatus m_eStatus = eStatus::Done;
    double m_fLastTime = 0;
};
