/*
 * Removes a character in timed phases: its sprites fade to the target colour, an explosion plays,
 * and its stars fly to the score. Update ends Fade and MoveToScore by the clock, while Explosion
 * ends only through the callback given to PlayExplosion. After Done the sprites keep the faded
 * colour until Exit restores them.
 */
#include "gameplay/shooting_star_state.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "gameplay/character.h"
#include "gameplay/state_clock.h"

#include <initializer_list>

CShootingStarState::CShootingStarState(CCharacter& owner)
    : CCharacterState(owner), m_Explosion(std::make_unique<CExplosionStar>()) {}

void CShootingStarState::Dispose() {
    m_Explosion->Dispose();
}

void CShootingStarState::Enter(const std::vector<std::any>& args) {
    static_cast<void>(args);
    ChangeStatus(eStatus::Fade);
}

void CShootingStarState::Update() {
    switch (m_eStatus) {
        case eStatus::Fade:
            if (StateClock::Since(m_fLastTime) > kExplosionDelay) {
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

void CShootingStarState::Exit() {
    // Set directly, without ChangeStatus, so that an explosion callback arriving later finds a
    // status other than Explosion and does nothing.
    m_eStatus = eStatus::Done;
    m_Explosion->HideEffect();
    for (engine::SpriteRenderer* sprite : {m_Owner.background(), m_Owner.icon()}) {
        if (sprite) {
            // The fade is stopped before the colour is set; a tween still running would write over
            // the white on its next step.
            engine::Tweens::Kill(*sprite);
            sprite->SetColor(engine::Color::White());
        }
    }
}

void CShootingStarState::ChangeStatus(eStatus status) {
    m_eStatus = status;
    m_fLastTime = StateClock::Now();
    switch (status) {
        case eStatus::Fade:
            // The tween runs on by itself from the sprite's current colour, so Update only has to
            // watch the explosion delay.
            for (engine::SpriteRenderer* sprite : {m_Owner.background(), m_Owner.icon()}) {
                if (sprite) {
                    engine::Tweens::ColorTo<engine::SpriteRenderer>(
                        *sprite, &engine::SpriteRenderer::GetColor,
                        &engine::SpriteRenderer::SetColor, m_TargetColor, kFadeTime);
                }
            }
            break;
        case eStatus::Explosion:
            m_Explosion->PlayExplosion(m_Owner, engine::Guard(this, [this] {
                                           // Moves on only from Explosion: after an Exit the late
                                           // call must not send the stars to the score.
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
