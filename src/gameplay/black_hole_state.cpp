/*
 * Animates one swallowed character from Enter on: a small hole is laid over it, both spin and
 * fade, and an explosion then sends its stars to the score. Update ends the Blackhole and
 * MoveToScore steps by time, while the Explosion step ends when CExplosionStar calls back. The
 * hole sprite is shared with the effect manager, so HideHole has to hand it back before a new one
 * is taken and when the state is left or disposed.
 */
#include "gameplay/black_hole_state.h"

#include "data/csv_item.h"
#include "effects/effect_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/tween/tweens.h"
#include "gameplay/character.h"
#include "gameplay/state_clock.h"

#include <string>

namespace {

void FadeOut(engine::SpriteRenderer* sprite, engine::Color color, float seconds, float delay) {
    if (sprite) {
        engine::Tweens::ColorTo<engine::SpriteRenderer>(*sprite, &engine::SpriteRenderer::GetColor,
                                                        &engine::SpriteRenderer::SetColor, color,
                                                        seconds)
            .SetDelay(delay);
    }
}

void StopFade(engine::SpriteRenderer* sprite) {
    if (sprite) {
        engine::Tweens::Kill(*sprite);
    }
}

}  // namespace

CBlackHoleState::CBlackHoleState(CCharacter& owner)
    : CCharacterState(owner), m_Explosion(std::make_unique<CExplosionStar>()) {}

void CBlackHoleState::Dispose() {
    m_Explosion->Dispose();
    HideHole();
}

void CBlackHoleState::Enter(const std::vector<std::any>& args) {
    static_cast<void>(args);
    ChangeStatus(eStatus::Blackhole);
}

void CBlackHoleState::Update() {
    switch (m_eStatus) {
        case eStatus::Blackhole:
            // The explosion starts 0.3 s after entry, while the spin (0.5 s) and the fades (0.2 s
            // delay + 0.3 s) run on until 0.5 s beneath it.
            if (StateClock::Since(m_fLastTime) > kFadeTime) {
                ChangeStatus(eStatus::Explosion);
            }
            break;
        case eStatus::MoveToScore:
            if (StateClock::Since(m_fLastTime) > kMoveToScoreTime) {
                ChangeStatus(eStatus::Done);
            }
            break;
        default:
            break;
    }
}

void CBlackHoleState::Exit() {
    // Set directly instead of through ChangeStatus: with Done in place, an explosion callback that
    // is still pending finds the wrong status and does nothing.
    m_eStatus = eStatus::Done;
    m_Explosion->HideEffect();
    if (engine::Transform* transform = m_Owner.transform()) {
        engine::Tweens::Kill(*transform);
        // The spin may have been cut off at any angle, so the character is put upright by hand.
        transform->SetLocalRotation(engine::Quaternion::Identity());
    }
    StopFade(m_Owner.background());
    StopFade(m_Owner.icon());
    HideHole();
}

void CBlackHoleState::ChangeStatus(eStatus status) {
    m_eStatus = status;
    m_fLastTime = StateClock::Now();
    switch (status) {
        case eStatus::Blackhole: {
            // Entering again while a hole is still held would otherwise lose the reference to it.
            HideHole();
            std::string icon;
            if (auto items = CSV::CSVItem::dataMap()) {
                if (auto item = items->Find(kBlackHoleItemID)) {
                    icon = item->sIcon;
                }
            }
            engine::Transform* transform = m_Owner.transform();
            if (engine::SpriteRenderer* hole =
                    CEffectManager::Instance().GetOrCreateSprite(icon, kHoleSortingOrder)) {
                // As a child of the character the hole follows its position and turns with it. The
                // local values below centre it and set it to 0.4 of its parent's scale.
                if (transform) {
                    hole->transform().SetParent(transform, false);
                }
                hole->transform().SetLocalPosition(engine::Vector3());
                hole->transform().SetLocalScale(engine::Vector3::One() * kHoleScale);
                hole->SetColor(engine::Color::White());
                m_pHole = hole;
            }
            if (transform) {
                // One full turn without loops, so an undisturbed spin ends at the angle it began
                // with.
                engine::Tweens::RotateBy(*transform, {0, 0, 1}, -360.0f, kTurnTime);
            }
            FadeOut(m_Owner.background(), m_TargetColor, kFadeTime, kFadeDelay);
            FadeOut(m_Owner.icon(), m_TargetColor, kFadeTime, kFadeDelay);
            FadeOut(m_pHole.Get(), m_TargetColor, kFadeTime, kFadeDelay);
            break;
        }
        case eStatus::Explosion:
            m_Explosion->PlayExplosion(m_Owner, engine::Guard(this, [this] {
                                           // The callback counts only while the explosion step is
                                           // current; after Exit it is ignored.
                                           if (m_eStatus == eStatus::Explosion) {
                                               ChangeStatus(eStatus::MoveToScore);
                                           }
                                       }));
            break;
        case eStatus::MoveToScore:
            m_Explosion->MoveToScore();
            break;
        case eStatus::Done:
            m_Explosion->HideEffect();
            break;
    }
}

void CBlackHoleState::HideHole() {
    if (engine::SpriteRenderer* hole = m_pHole.Get()) {
        // The fade is stopped before white is set, or its next step would overwrite the colour.
        // White brings back the alpha that the fade took, so the sprite's next user does not get
        // an invisible one.
        StopFade(hole);
        hole->SetColor(engine::Color::White());
        hole->gameObject().SetActive(false);
        // Back under the effects, so the character's end does not take the pooled sprite along.
        if (engine::GameObject* root = CEffectManager::Instance().EffectRoot()) {
            hole->transform().SetParent(&root->transform(), false);
        }
    }
    m_pHole = nullptr;
}
