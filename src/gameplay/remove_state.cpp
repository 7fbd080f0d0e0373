/*
 * Plays a character's removal: three flashes with two gaps, a shrinking spin, a star burst and the
 * burst's move to the score. Update ends the flashes, the gaps and the last move by time, while
 * the spin and the burst end through callbacks. Both routes go through ChangeStatus, which records
 * the status, restarts the clock and starts that step's visuals. Exit undoes the changes to the
 * character, so it can be shown again.
 */
#include "gameplay/remove_state.h"

#include "data/texture_dynamic.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/tween/tweens.h"
#include "gameplay/character.h"
#include "gameplay/state_clock.h"

CRemoveState::CRemoveState(CCharacter& owner)
    : CCharacterState(owner), m_ExplosionStar(std::make_unique<CExplosionStar>()) {}

void CRemoveState::Dispose() {
    // The object itself is kept, because Exit calls it without a null test.
    m_ExplosionStar->Dispose();
}

void CRemoveState::Enter(const std::vector<std::any>& args) {
    static_cast<void>(args);
    ChangeStatus(eStatus::Show1);
}

void CRemoveState::Update() {
    switch (m_eStatus) {
        case eStatus::Show1:
        case eStatus::Hide1:
        case eStatus::Show2:
        case eStatus::Hide2:
        case eStatus::Show3:
            if (StateClock::HasPassed(m_fLastTime, m_fDelay)) {
                // Counting up works only while the enum lists these steps in playing order, with
                // Rotate straight after Show3.
                ChangeStatus(static_cast<eStatus>(static_cast<int>(m_eStatus) + 1));
            }
            break;
        case eStatus::MoveToScore:
            if (StateClock::HasPassed(m_fLastTime, kMoveToScoreTime)) {
                ChangeStatus(eStatus::Done);
            }
            break;
        // Rotate and PlaySubEffect wait for their callbacks; None and Done have nothing to wait
        // for.
        default:
            break;
    }
}

void CRemoveState::Exit() {
    // A spin or burst still under way must not move a character that has come back.
    m_eStatus = eStatus::None;
    m_ExplosionStar->HideEffect();
    if (engine::Transform* transform = m_Owner.transform()) {
        // Stopped before the reset, or a running tween would overwrite it. The spin shrinks the
        // character to zero, so without the reset it would come back invisible.
        engine::Tweens::Kill(*transform);
        transform->SetLocalScale(engine::Vector3::One());
        transform->SetLocalRotation(engine::Quaternion::Identity());
    }
    CCharacter::SetVisible(m_Owner.background(), true);
    CCharacter::SetVisible(m_Owner.icon(), true);
    CCharacter::SetVisible(m_Owner.hideMask(), false);
    if (engine::SpriteRenderer* icon = m_Owner.icon(); icon && m_Owner.pData()) {
        // The flashes replaced the icon's sprite with the removal one, so the normal one is put
        // back.
        icon->SetSprite(CTextureDynamic::Instance().GetSprite(m_Owner.pData()->sIcon));
    }
}

void CRemoveState::ChangeStatus(eStatus status) {
    m_eStatus = status;
    m_fLastTime = StateClock::Now();
    switch (status) {
        case eStatus::Show1:
        case eStatus::Show2:
        case eStatus::Show3:
            ShowFlash();
            break;
        case eStatus::Hide1:
        case eStatus::Hide2:
            HideFlash();
            break;
        case eStatus::Rotate:
            if (engine::Transform* transform = m_Owner.transform()) {
                // Shrink and turn run side by side, but only the end of the turn moves the removal
                // on.
                engine::Tweens::Scale(*transform, engine::Vector3(), kScaleTime)
                    .SetDelay(kScaleDelay);
                auto turn = engine::Tweens::RotateBy(*transform, {0, 0, 1}, 360.0f, kTurnTime);
                // The break inside leaves the switch, so the direct step below is taken only when
                // no turn is running.
                if (turn.IsActive()) {
                    turn.OnComplete(engine::Guard(this, [this] {
                        if (m_eStatus == eStatus::Rotate) {
                            ChangeStatus(eStatus::PlaySubEffect);
                        }
                    }));
                    break;
                }
            }
            // Nothing to turn: the removal goes on without the spin.
            ChangeStatus(eStatus::PlaySubEffect);
            break;
        case eStatus::PlaySubEffect:
            m_ExplosionStar->PlayExplosion(m_Owner, engine::Guard(this, [this] {
                                               // Exit sets the status to None, so a burst that
                                               // finishes after the character has left this state
                                               // is ignored.
                                               if (m_eStatus == eStatus::PlaySubEffect) {
                                                   ChangeStatus(eStatus::MoveToScore);
                                               }
                                           }));
            break;
        case eStatus::MoveToScore:
            // No callback is passed here: Update moves on to Done once kMoveToScoreTime has
            // passed.
            m_ExplosionStar->MoveToScore();
            break;
        case eStatus::Done:
            m_ExplosionStar->HideEffect();
            break;
        case eStatus::None:
            break;
    }
}

// The background goes, the icon takes its removal sprite and the mask turns white. Without data
// the icon keeps its present sprite.
void CRemoveState::ShowFlash() {
    CCharacter::SetVisible(m_Owner.background(), false);
    if (engine::SpriteRenderer* icon = m_Owner.icon()) {
        CCharacter::SetVisible(icon, true);
        if (m_Owner.pData()) {
            icon->SetSprite(
                CTextureDynamic::Instance().GetSprite(m_Owner.pData()->sEffectRemoveIcon));
        }
    }
    if (engine::SpriteRenderer* mask = m_Owner.hideMask()) {
        CCharacter::SetVisible(mask, true);
        mask->SetColor(engine::Color::White());
    }
}

// Only the icon goes: the mask stays visible from the flash before and takes the character's hide
// colour, and the background stays hidden until Exit.
void CRemoveState::HideFlash() {
    CCharacter::SetVisible(m_Owner.icon(), false);
    if (engine::SpriteRenderer* mask = m_Owner.hideMask(); mask && m_Owner.pData()) {
        mask->SetColor(m_Owner.pData()->hideColor);
    }
}
