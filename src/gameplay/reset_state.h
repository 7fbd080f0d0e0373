#pragma once

#include "core/pool_manager.h"
#include "effects/c03_out_line.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/character_state.h"

#include <memory>

// A tapped character whose selection broke by a mistake comes back: its cover dissolves in
// 0.3 s, a ring of dots bursts around it, and it returns to the colour-glass look or to idle.
class CResetState : public CCharacterState {
public:
    enum class eStatus { None = 0, Cutout = 1, ShowOutline = 2, Done = 3 };

    static constexpr float m_fCutoutTime = 0.3f;
    static constexpr float kOutlineTime = 0.3f;
    static constexpr int kResetSound = 7;

    explicit CResetState(CCharacter& owner);

    void Dispose() override;
    void Enter(const std::vector<std::any>& args) override;
    void Update() override;
    void Exit() override;

    [[nodiscard]] eStatus Status() const { return m_eStatus; }
    // The dissolving cover while it is shown, else null; for the current call only.
    [[nodiscard]] engine::SpriteRenderer* CutoutMask() const { return m_MtrlCutout.Get(); }

private:
    void ChangeStatus(eStatus status);

    eStatus m_eStatus = eStatus::None;
    double m_fLastTime = 0;
    PoolManager::Entry m_pSubEffect_Cutout{nullptr};
    // The cover's renderer, whose own material carries "_Cutout".
    engine::Ref<engine::SpriteRenderer> m_MtrlCutout;
    engine::Color m_backgroundColor;
    engine::Color m_iconColor;
    std::unique_ptr<CC03OutLine> m_CC03OutLine;
};
