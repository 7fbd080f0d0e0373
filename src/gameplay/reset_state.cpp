/*
 * Plays a character's comeback as a timed sequence, then hands it on to its next look. Enter dims
 * the two sprites and starts Cutout; Update measures the time since the last ChangeStatus and
 * moves on to ShowOutline and then Done, where the owner is told to go to glass or idle. Exit
 * undoes the changes from any phase, so the sequence may be cut short. Sprites, effect and cover
 * may each be missing: the timing runs on without them.
 */
#include "gameplay/reset_state.h"

#include "effects/effect.h"
#include "effects/effect_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "gameplay/character.h"
#include "gameplay/state_clock.h"
#include "services/sound_manager.h"

#include <algorithm>

CResetState::CResetState(CCharacter& owner)
    : CCharacterState(owner), m_CC03OutLine(std::make_unique<CC03OutLine>()) {}

void CResetState::Dispose() {
    m_CC03OutLine->Dispose();
    m_pSubEffect_Cutout = PoolManager::Entry(nullptr);
    m_MtrlCutout.Reset();
}

void CResetState::Enter(const std::vector<std::any>& args) {
    static_cast<void>(args);
    engine::SpriteRenderer* background = m_Owner.background();
    engine::SpriteRenderer* icon = m_Owner.icon();
    if (background) {
        // Remembered at full alpha, whatever the sprite had, so Exit brings it back opaque: a
        // sprite entering at alpha 0.3 shows at 0.5 and ends at 1.
        m_backgroundColor = background->GetColor().WithAlpha(1);
        background->SetColor(m_backgroundColor.WithAlpha(0.5f));
    }
    if (icon) {
        m_iconColor = icon->GetColor().WithAlpha(1);
        icon->SetColor(m_iconColor.WithAlpha(0.5f));
    }
    ChangeStatus(eStatus::Cutout);
    CSoundManager::Instance().PlaySound(kResetSound);
}

void CResetState::Update() {
    switch (m_eStatus) {
        case eStatus::Cutout: {
            const double elapsed = StateClock::Since(m_fLastTime);
            if (elapsed <= m_fCutoutTime) {
                // The cutout value follows the time from 0 to 1: 0.15 s into the 0.3 s gives 0.5.
                if (engine::SpriteRenderer* mask = m_MtrlCutout.Get()) {
                    mask->material().SetFloat(engine::Material::kCutout,
                                              static_cast<float>(elapsed / m_fCutoutTime));
                }
            } else {
                ChangeStatus(eStatus::ShowOutline);
            }
            break;
        }
        case eStatus::ShowOutline:
            if (StateClock::HasPassed(m_fLastTime, kOutlineTime)) {
                ChangeStatus(eStatus::Done);
            }
            break;
        default:
            break;
    }
}

void CResetState::Exit() {
    m_eStatus = eStatus::None;
    m_CC03OutLine->Hide();
    // The cover belongs to the effect that is hidden below, so its cutout is set back to 0 while
    // the reference still holds.
    if (engine::SpriteRenderer* mask = m_MtrlCutout.Get()) {
        mask->material().SetFloat(engine::Material::kCutout, 0);
    }
    if (engine::SpriteRenderer* background = m_Owner.background()) {
        background->SetColor(m_backgroundColor);
    }
    if (engine::SpriteRenderer* icon = m_Owner.icon()) {
        icon->SetColor(m_iconColor);
    }
    CEffectManager::Instance().Hide(m_pSubEffect_Cutout.Get());
    // Back in the pool it belongs to the next reset: never touch it again.
    m_pSubEffect_Cutout = PoolManager::Entry(nullptr);
    m_MtrlCutout.Reset();
}

void CResetState::ChangeStatus(eStatus status) {
    // Stored before the switch, because Done calls into the owner: a status set by Exit during
    // that call must not be overwritten here.
    m_eStatus = status;
    m_fLastTime = StateClock::Now();
    switch (status) {
        case eStatus::Cutout: {
            CGameObject* effect = nullptr;
            CEffectManager::Instance().Create(EffectName::Effect_C_03_Cutout, m_Owner.Position(),
                                              effect, false);
            m_pSubEffect_Cutout = PoolManager::Entry(effect);
            engine::GameObject* object = effect ? effect->gameObject() : nullptr;
            engine::Transform* mask = object ? object->transform().Find("Root/Mask") : nullptr;
            m_MtrlCutout = mask ? mask->GetComponent<engine::SpriteRenderer>() : nullptr;
            if (engine::SpriteRenderer* renderer = m_MtrlCutout.Get()) {
                renderer->material().SetFloat(engine::Material::kCutout, 0);
                if (m_Owner.pData()) {
                    renderer->SetColor(m_Owner.pData()->hideColor);
                }
            }
            break;
        }
        case eStatus::ShowOutline:
            // The last Update of the phase can stop short of 1, at 0.29 s for instance at about
            // 0.97, so the cutout is completed here.
            if (engine::SpriteRenderer* mask = m_MtrlCutout.Get()) {
                mask->material().SetFloat(engine::Material::kCutout, 1);
            }
            m_CC03OutLine->Show(m_Owner);
            break;
        case eStatus::Done:
            if (m_Owner.bColorGlass()) {
                m_Owner.ColorGlass();
            } else {
                m_Owner.Idle();
            }
            break;
        case eStatus::None:
            break;
    }
}
