/*
 * Plays one firing as a chain of states: the chicken is placed at the start, runs in, the
 * characters are shuffled, it runs out and is hidden. ChangeState does the work of a state and
 * enters the next one itself or leaves that to Run, whose tween calls ChangeState when it ends.
 * With the tweens running, the shuffle comes 1 s after the firing and Done 2 s after it.
 */
#include "gameplay/shuffle_chicken.h"

#include "effects/effect.h"
#include "effects/effect_manager.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "services/sound_manager.h"

CShuffleChicken::CShuffleChicken(IBattle& battle)
    : CTimerObstructive(battle),
      m_ShuffleChickenSwap(std::make_unique<CShuffleChickenSwap>(battle)) {
    CGameObject* effect = nullptr;
    CEffectManager::Instance().Create(EffectName::Effect_ShuffleChicken, engine::Vector3(), effect,
                                      true);
    m_EffectShuffleChicken = PoolManager::Entry(effect);
    // Replaces the period the base class drew at random: the first entry is the wait before the
    // first firing.
    if (!m_fTimeList.empty()) {
        m_fDuration = m_fTimeList[0];
    }
}

void CShuffleChicken::Trigger() {
    // From the first firing on, the gap between the two entries is the period. With 20 and 50, the
    // first firing comes at 20 s and later ones 30 s apart. A list with one entry keeps that entry
    // as the period.
    if (m_fTimeList.size() >= 2) {
        m_fDuration = m_fTimeList[1] - m_fTimeList[0];
    }
    ChangeState(eState::CreateChicken);
}

void CShuffleChicken::ChangeState(eState state) {
    m_eState = state;
    CGameObject* effect = m_EffectShuffleChicken.Get();
    switch (state) {
        case eState::CreateChicken:
            if (effect) {
                effect->SetActive(true);
                if (engine::Transform* transform = effect->transform()) {
                    // A run left from an earlier firing would pull the chicken away from the start
                    // position, so it is ended before the chicken is placed.
                    engine::Tweens::Kill(*transform);
                    transform->SetPosition(m_vStartPos);
                }
            }
            ChangeState(eState::MoveIn);
            break;
        case eState::MoveIn:
            Run(engine::Vector3(), true, eState::Swap);
            break;
        case eState::Swap:
            CSoundManager::Instance().PlaySound(kSound);
            if (m_ShuffleChickenSwap) {
                m_ShuffleChickenSwap->Swap();
            }
            ChangeState(eState::MoveOut);
            break;
        case eState::MoveOut:
            Run(m_vEndPos, false, eState::Done);
            break;
        case eState::Done:
            CEffectManager::Instance().Hide(effect);
            break;
    }
}

void CShuffleChicken::Run(engine::Vector3 end, bool local, eState next) {
    CGameObject* effect = m_EffectShuffleChicken.Get();
    engine::Transform* transform = effect ? effect->transform() : nullptr;
    if (transform) {
        auto run = local ? engine::Tweens::LocalMove(*transform, end, kRunTime)
                         : engine::Tweens::Move(*transform, end, kRunTime);
        if (run.IsActive()) {
            run.SetEase(engine::Ease::Linear)
                .OnComplete(engine::Guard(this, [this, state = m_eState, next] {
                    if (m_eState == state) {
                        ChangeState(next);
                    }
                }));
            return;
        }
    }
    // No chicken to watch: the shuffle goes on unseen.
    ChangeState(next);
}

void CShuffleChicken::Dispose() {
    CTimerObstructive::Dispose();
    if (m_ShuffleChickenSwap) {
        m_ShuffleChickenSwap->Dispose();
        m_ShuffleChickenSwap.reset();
    }
    if (CGameObject* effect = m_EffectShuffleChicken.Get()) {
        if (engine::Transform* transform = effect->transform()) {
            // Ended before hiding, so no run goes on moving an effect that this object has given
            // up.
            engine::Tweens::Kill(*transform);
        }
        CEffectManager::Instance().Hide(effect);
    }
    m_EffectShuffleChicken = PoolManager::Entry(nullptr);
}
