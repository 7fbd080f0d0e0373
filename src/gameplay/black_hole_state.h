#pragma once

#include "effects/explosion_star.h"
#include "engine/core/ref.h"
#include "engine/event/guard.h"
#include "engine/math/color.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/character_state.h"

#include <memory>

// The black hole swallows the character's type: the character spins away under a small hole,
// fades, bursts into stars that fly to the score, and stays hidden until a revival.
class CBlackHoleState : public CCharacterState, public engine::Guarded {
public:
    enum class eStatus {
        Blackhole = 0,
        Explosion = 1,
        MoveToScore = 2,
        Done = 3,
    };

    // The item whose icon marks a swallowed character.
    static constexpr std::uint32_t kBlackHoleItemID = 3;
    static constexpr int kHoleSortingOrder = 2;
    static constexpr float kHoleScale = 0.4f;
    static constexpr float kTurnTime = 0.5f;
    static constexpr float kFadeDelay = 0.2f;
    static constexpr float kFadeTime = 0.3f;
    static constexpr float kMoveToScoreTime = 2.0f;

    explicit CBlackHoleState(CCharacter& owner);

    void Dispose() override;
    void Enter(const std::vector<std::any>& args) override;
    void Update() override;
    // A revival stops the spin and the fades and puts the hole away.
    void Exit() override;

    [[nodiscard]] eStatus Status() const { return m_eStatus; }
    // For the current call only; null when no hole is shown.
    [[nodiscard]] engine::SpriteRenderer* Hole() const { return m_pHole.Get(); }

private:
    void ChangeStatus(eStatus status);
    void HideHole();

    engine::Ref<engine::SpriteRenderer> m_pHole;
    engine::Color m_TargetColor{1, 1, 1, 0};
    std::unique_ptr<CExplosionStar> m_Explosion;
    eStatus m_eStatus = eStatus::Done;
    double m_fLastTime = 0;
};
