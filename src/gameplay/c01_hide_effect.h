#pragma once

#include "core/pool_manager.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "gameplay/base_hide_effect.h"

#include <array>

// The ring hide effect: the background blinks, a ring burst shows in the type's colours, and
// the cell stays covered by the hide mask in the type's hide colour.
class CC01HideEffect : public CBaseHideEffect {
public:
    enum class eStateHide { CreateSubEffect = 0, ShowBG = 1, ShowMask = 2, Done = 3 };

    static constexpr float kCreateSubEffectTime = 1.0f / 15.0f;
    static constexpr float kShowBGTime = 0.2f;
    static constexpr float kShowMaskTime = 1.2f;

    using CBaseHideEffect::CBaseHideEffect;
    ~CC01HideEffect() override;

    // Starts again from CreateSubEffect and plays sound effect 5.
    void Play() override;
    // Moves to the next step once the current one has lasted its time.
    void Update() override;
    // Background and icon shown, hide mask off, ring effect put away.
    void Reset() override;

    [[nodiscard]] eStateHide State() const { return m_eState; }
    // The ring effect while it is shown, else null; for the current call only.
    [[nodiscard]] CGameObject* SubEffect() const { return m_pSubEffect.Get(); }

    static constexpr engine::Vector3 m_vOffset{-0.015f, -0.015f, 0};

private:
    void ChangeState(eStateHide state);
    void CreateSubEffect();
    void HideSubEffect();

    PoolManager::Entry m_pSubEffect{nullptr};
    engine::Ref<engine::Transform> m_pDot;
    std::array<engine::Ref<engine::Transform>, 3> m_pCircleInLine;
    std::array<engine::Ref<engine::Transform>, 3> m_pCircleOutLine;
    eStateHide m_eState = eStateHide::Done;
    double m_fLastTime = 0;
};
