/*
 * Covers a cell in timed steps: the background goes off, comes back, and then gives way together
 * with the icon to the hide mask, while a pooled ring effect bursts on top. Play starts the
 * sequence and Update moves it on by comparing the clock with the time stamped in ChangeState. The
 * mask stays on after Done; Reset is what uncovers the cell. The ring effect is held from
 * CreateSubEffect until HideSubEffect, and the references to its children must be dropped along
 * with it.
 */
#include "gameplay/c01_hide_effect.h"

#include "effects/effect.h"
#include "effects/effect_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "gameplay/character.h"
#include "gameplay/state_clock.h"
#include "services/sound_manager.h"

#include <fmt/format.h>

namespace {

constexpr int kHideSound = 5;
// The rings grow out of the cell and fade while the background blinks and the mask comes.
constexpr float kRingStartScale = 0.6f;
constexpr float kRingGrowTime = 0.3f;
// A ring reaches full size at 0.3 s and is gone at 0.15 + 0.25 = 0.4 s, well before Done returns
// the effect to the pool.
constexpr float kRingFadeDelay = 0.15f;
constexpr float kRingFadeTime = 0.25f;

void Tint(engine::Transform* transform, engine::Color color) {
    auto* renderer = transform ? transform->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (renderer) {
        renderer->SetColor(color);
    }
}

void Burst(engine::Transform* transform) {
    if (!transform) {
        return;
    }
    // A reused ring may still carry tweens from a burst that was cut short, and these would fight
    // the new ones over scale and colour.
    engine::Tweens::Kill(*transform);
    transform->SetLocalScale(engine::Vector3::One() * kRingStartScale);
    engine::Tweens::Scale(*transform, 1.0f, kRingGrowTime);
    if (auto* renderer = transform->GetComponent<engine::SpriteRenderer>()) {
        engine::Tweens::Kill(*renderer);
        engine::Tweens::Fade<engine::SpriteRenderer>(*renderer, &engine::SpriteRenderer::GetColor,
                                                     &engine::SpriteRenderer::SetColor, 0,
                                                     kRingFadeTime)
            .SetDelay(kRingFadeDelay);
    }
}

}  // namespace

CC01HideEffect::~CC01HideEffect() {
    // An owner that goes away in the middle of the effect must still return it to the pool.
    HideSubEffect();
}

void CC01HideEffect::Play() {
    ChangeState(eStateHide::CreateSubEffect);
    CSoundManager::Instance().PlaySound(kHideSound);
}

void CC01HideEffect::Update() {
    switch (m_eState) {
        case eStateHide::CreateSubEffect:
            // The background is off for about 0.07 s, then on for 0.2 s. The mask comes at about
            // 0.27 s, and Done follows 1.2 s later, at about 1.47 s.
            if (StateClock::HasPassed(m_fLastTime, kCreateSubEffectTime)) {
                ChangeState(eStateHide::ShowBG);
            }
            break;
        case eStateHide::ShowBG:
            if (StateClock::HasPassed(m_fLastTime, kShowBGTime)) {
                ChangeState(eStateHide::ShowMask);
            }
            break;
        case eStateHide::ShowMask:
            if (StateClock::HasPassed(m_fLastTime, kShowMaskTime)) {
                ChangeState(eStateHide::Done);
            }
            break;
        case eStateHide::Done:
            break;
    }
}

void CC01HideEffect::Reset() {
    CCharacter::SetVisible(m_Owner.background(), true);
    CCharacter::SetVisible(m_Owner.icon(), true);
    CCharacter::SetVisible(m_Owner.hideMask(), false);
    HideSubEffect();
    // Set directly, since HideSubEffect has already done the work of entering Done; Update then
    // leaves the cell alone until the next Play.
    m_eState = eStateHide::Done;
}

void CC01HideEffect::ChangeState(eStateHide state) {
    m_eState = state;
    m_fLastTime = StateClock::Now();
    switch (state) {
        case eStateHide::CreateSubEffect:
            CCharacter::SetVisible(m_Owner.background(), false);
            CreateSubEffect();
            break;
        case eStateHide::ShowBG:
            CCharacter::SetVisible(m_Owner.background(), true);
            break;
        case eStateHide::ShowMask:
            CCharacter::SetVisible(m_Owner.background(), false);
            CCharacter::SetVisible(m_Owner.icon(), false);
            CCharacter::SetVisible(m_Owner.hideMask(), true);
            break;
        case eStateHide::Done:
            HideSubEffect();
            break;
    }
}

void CC01HideEffect::CreateSubEffect() {
    // Play may restart a running effect, so the effect still held goes back before a new one is
    // taken.
    HideSubEffect();
    CGameObject* effect = nullptr;
    CEffectManager::Instance().Create(EffectName::Effect_C_01, m_Owner.Position() + m_vOffset,
                                      effect, false);
    // Stored before the object is checked, so HideSubEffect can return the effect even when the
    // setup below is skipped.
    m_pSubEffect = PoolManager::Entry(effect);
    engine::GameObject* object = effect ? effect->gameObject() : nullptr;
    if (!object) {
        return;
    }
    engine::Transform& transform = object->transform();
    m_pDot = transform.Find("Root/Dot");
    for (std::size_t i = 0; i < m_pCircleInLine.size(); ++i) {
        // The children are numbered from 1: index 0 finds "Root/CircleInline_1". One that is not
        // found stays null, which Tint and Burst accept.
        m_pCircleInLine[i] = transform.Find(fmt::format("Root/CircleInline_{}", i + 1));
        m_pCircleOutLine[i] = transform.Find(fmt::format("Root/CircleOutline_{}", i + 1));
    }
    const auto& data = m_Owner.pData();
    // Without character data the rings burst in white.
    const engine::Color hideColor = data ? data->hideColor : engine::Color::White();
    const engine::Color starColor = data ? data->C_02_Star_Color : engine::Color::White();
    for (const auto& circle : m_pCircleInLine) {
        // Tint comes before Burst because an earlier burst left the ring's alpha at 0; the new
        // fade needs a visible colour to start from.
        Tint(circle.Get(), hideColor);
        Burst(circle.Get());
    }
    Tint(m_pDot.Get(), starColor);
    Burst(m_pDot.Get());
    for (const auto& circle : m_pCircleOutLine) {
        Tint(circle.Get(), starColor);
        Burst(circle.Get());
    }
    if (engine::Transform* explosion = transform.Find("Root/Explosion")) {
        for (auto* renderer :
             explosion->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            renderer->SetColor(starColor);
            Burst(&renderer->transform());
        }
    }
}

void CC01HideEffect::HideSubEffect() {
    CEffectManager::Instance().Hide(m_pSubEffect.Get());
    // Back in the pool it belongs to the next character that hides: never touch it again.
    m_pSubEffect = PoolManager::Entry(nullptr);
    // These point into the effect just given back, so they are cleared with it.
    m_pDot.Reset();
    for (auto& circle : m_pCircleInLine) {
        circle.Reset();
    }
    for (auto& circle : m_pCircleOutLine) {
        circle.Reset();
    }
}
