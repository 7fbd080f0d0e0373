#pragma once

#include "core/pool_manager.h"
#include "engine/core/ref.h"
#include "engine/event/guard.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/sprite_renderer.h"

#include <array>
#include <functional>

class CCharacter;

// The star burst of a removed character: dots and stars burst out of it in its star colour, and
// the stars then fly to the score. One per removing state.
class CExplosionStar : public engine::Guarded {
public:
    CExplosionStar() = default;
    ~CExplosionStar() override;
    CExplosionStar(const CExplosionStar&) = delete;
    CExplosionStar& operator=(const CExplosionStar&) = delete;

    // Shows the burst at the owner; `OnExplosionDone` runs once, when the stars have spread,
    // or at once when the burst cannot be shown. Bursts less than a second apart are silent.
    void PlayExplosion(const CCharacter& owner, std::function<void()> OnExplosionDone);
    // Flies every star to the score at m_Velocity, fading on the way.
    void MoveToScore();
    // Puts the burst away; a second call does nothing.
    void HideEffect();
    void Dispose();
    // The score position with x moved by a random amount in [-0.4, 0.4].
    [[nodiscard]] engine::Vector3 GetEndPos() const;

    static constexpr float m_fDurationExplosion = 0.2f;
    static constexpr float m_fDurationMoveToScore = 0.4f;
    // World units per second.
    static constexpr float m_Velocity = 6.0f;

private:
    std::array<engine::Ref<engine::SpriteRenderer>, 4> m_dots;
    std::array<engine::Ref<engine::SpriteRenderer>, 8> m_stars;
    PoolManager::Entry m_pSubEffect{nullptr};
    engine::Color m_EndColor;
    engine::Vector3 m_vScoreWorldPos;

    // Game time of the last burst sound, over every burst.
    static inline float m_TimerSound = -1.0e9f;
};
