/*
 * Takes one hole through fade in, turn, swallow and fade out as a small state machine. ChangeState
 * does the work of entering a step. The fades move on through tween callbacks, while Rotate and
 * BlackHole move on by time in Update, so without regular Update calls the hole keeps turning and
 * swallows nothing. The hole is borrowed from the effect pool, and PutAway, reached from Done or
 * Dispose, gives it back.
 */
#include "gameplay/black_hole_item.h"

#include "effects/effect.h"
#include "effects/effect_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "gameplay/character_matrix.h"
#include "gameplay/i_battle.h"
#include "gameplay/state_clock.h"

namespace {

engine::TweenHandle FadeTo(engine::SpriteRenderer& sprite, engine::Color color, float seconds) {
    return engine::Tweens::ColorTo<engine::SpriteRenderer>(
        sprite, &engine::SpriteRenderer::GetColor, &engine::SpriteRenderer::SetColor, color,
        seconds);
}

}  // namespace

CBlackHoleItem::CBlackHoleItem(IBattle& battle) : m_pGamePlayController(battle) {}

void CBlackHoleItem::Play() {
    ChangeState(eState::ShowBlackHole);
}

void CBlackHoleItem::Update() {
    switch (m_eState) {
        case eState::Rotate:
            if (StateClock::HasPassed(m_fLastTime, kRotateTime)) {
                ChangeState(eState::BlackHole);
            }
            break;
        case eState::BlackHole:
            if (StateClock::HasPassed(m_fLastTime, kSwallowTime)) {
                ChangeState(eState::HideBlackHole);
            }
            break;
        default:
            break;
    }
}

void CBlackHoleItem::Dispose() {
    m_Sound.Stop();
    // None and Done hold no hole. In the other states the fade out is skipped and None is set
    // directly, so bReady is true again at once.
    if (!bReady()) {
        PutAway();
        m_eState = eState::None;
    }
}

void CBlackHoleItem::ChangeState(eState state) {
    // State and start time are written before the step's work, because a step may call ChangeState
    // from inside and the inner call's values must stand. With both fades running, the swallow
    // comes at 0.1 + 0.25 = 0.35 s, the fade out at 0.6 s and Done at 1.0 s.
    m_eState = state;
    m_fLastTime = StateClock::Now();
    switch (state) {
        case eState::ShowBlackHole: {
            CGameObject* hole = nullptr;
            CEffectManager::Instance().Create(EffectName::Effect_Hole, engine::Vector3(), hole);
            m_pBlackHole = PoolManager::Entry(hole);
            // Cleared first, so a hole without a child sprite does not leave an earlier hole's
            // sprite to be faded.
            m_Spriterenderer = nullptr;
            engine::GameObject* object = hole ? hole->gameObject() : nullptr;
            if (object && object->transform().ChildCount() > 0) {
                m_Spriterenderer = object->transform()
                                       .GetChild(0)
                                       .gameObject()
                                       .GetComponent<engine::SpriteRenderer>();
            }
            m_Sound.Play(kSound, true);
            if (engine::SpriteRenderer* sprite = m_Spriterenderer.Get()) {
                sprite->SetColor(m_hideColor);
                auto fade = FadeTo(*sprite, m_showColor, kShowTime);
                if (fade.IsActive()) {
                    fade.OnComplete(engine::Guard(this, [this] {
                        // A callback that arrives after the state has changed must not push the
                        // machine on.
                        if (m_eState == eState::ShowBlackHole) {
                            ChangeState(eState::Rotate);
                        }
                    }));
                    break;
                }
            }
            // Nothing to fade in: the hole works unseen.
            ChangeState(eState::Rotate);
            break;
        }
        case eState::Rotate:
            if (CGameObject* hole = m_pBlackHole.Get(); hole && hole->transform()) {
                // Loops without end, one turn per 0.25 s, through the swallow and the fade out,
                // until PutAway kills it.
                engine::Tweens::RotateBy(*hole->transform(), {0, 0, 1}, -360.0f, kTurnTime)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1);
            }
            break;
        case eState::BlackHole:
            if (CCharacterMatrix* matrix = m_pGamePlayController.characterMatrix()) {
                matrix->BlackHole();
                // Tested after the swallow, which may have taken the last characters; a battle
                // that is not playing is not won here.
                if (m_pGamePlayController.IsPlaying() && matrix->IsNoCharacter()) {
                    m_pGamePlayController.WinBattle();
                }
            }
            break;
        case eState::HideBlackHole:
            if (engine::SpriteRenderer* sprite = m_Spriterenderer.Get()) {
                auto fade = FadeTo(*sprite, m_hideColor, kHideTime);
                if (fade.IsActive()) {
                    fade.OnComplete(engine::Guard(this, [this] {
                        if (m_eState == eState::HideBlackHole) {
                            ChangeState(eState::Done);
                        }
                    }));
                    break;
                }
            }
            ChangeState(eState::Done);
            break;
        case eState::Done:
            m_Sound.Stop();
            PutAway();
            break;
        case eState::None:
            break;
    }
}

void CBlackHoleItem::PutAway() {
    // The fade runs on the child's sprite and the spin on the hole's own transform, so each needs
    // its own Kill before the effect goes back to the pool.
    if (engine::SpriteRenderer* sprite = m_Spriterenderer.Get()) {
        engine::Tweens::Kill(*sprite);
    }
    if (CGameObject* hole = m_pBlackHole.Get()) {
        if (engine::Transform* transform = hole->transform()) {
            engine::Tweens::Kill(*transform);
        }
        CEffectManager::Instance().Hide(hole);
    }
    // A hidden effect belongs to the pool again.
    m_pBlackHole = PoolManager::Entry(nullptr);
    m_Spriterenderer = nullptr;
}
