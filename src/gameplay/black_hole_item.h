#pragma once

#include "core/pool_manager.h"
#include "engine/core/ref.h"
#include "engine/event/guard.h"
#include "engine/math/color.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/sound_handle.h"

class IBattle;

// The black hole item: a hole opens at the world origin, turns, swallows one whole type about
// 0.35 s after the press and closes again; about 1 s in all, during which no second hole opens.
class CBlackHoleItem : public engine::Guarded {
public:
    enum class eState {
        None = 0,
        ShowBlackHole = 1,
        Rotate = 2,
        BlackHole = 3,
        HideBlackHole = 4,
        Done = 5,
    };

    static constexpr float kShowTime = 0.1f;
    static constexpr float kTurnTime = 0.25f;
    static constexpr float kRotateTime = 0.25f;
    static constexpr float kSwallowTime = 0.25f;
    static constexpr float kHideTime = 0.4f;
    static constexpr int kSound = 10;

    explicit CBlackHoleItem(IBattle& battle);
    CBlackHoleItem(const CBlackHoleItem&) = delete;
    CBlackHoleItem& operator=(const CBlackHoleItem&) = delete;

    // No hole is open.
    [[nodiscard]] bool bReady() const {
        return m_eState == eState::None || m_eState == eState::Done;
    }
    [[nodiscard]] eState State() const { return m_eState; }

    // Opens the hole.
    void Play();
    // Moves on from Rotate and BlackHole once their time has passed.
    void Update();
    // Stops the sound; a hole still open is put away.
    void Dispose();

private:
    void ChangeState(eState state);
    void PutAway();

    eState m_eState = eState::None;
    double m_fLastTime = 0;
    IBattle& m_pGamePlayController;
    PoolManager::Entry m_pBlackHole{nullptr};
    engine::Ref<engine::SpriteRenderer> m_Spriterenderer;
    engine::Color m_showColor = engine::Color::White();
    engine::Color m_hideColor{1, 1, 1, 0};
    CSoundHandle m_Sound;
};
