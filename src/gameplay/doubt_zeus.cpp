/*
 * Plays a short timed sequence after a mistake: the god's effect and background first, then the
 * call on the grid and the sound, then the hiding. Mistake starts it, Update moves it on by
 * elapsed time, and ChangeState does the work of each step as it is entered. Dispose can cut the
 * sequence short at any step.
 */
#include "gameplay/doubt_zeus.h"

#include "effects/effect.h"
#include "effects/effect_manager.h"
#include "gameplay/character_matrix.h"
#include "gameplay/i_battle.h"
#include "gameplay/state_clock.h"
#include "screens/background_game.h"
#include "services/sound_manager.h"

CDoubtZeus::CDoubtZeus(IBattle& battle) : CBaseObstructive(battle) {
    // Starts as null, so a Create that fills in nothing leaves an entry built on null; ChangeState
    // tests the effect before showing it.
    CGameObject* effect = nullptr;
    CEffectManager::Instance().Create(EffectName::Effect_Zeus, engine::Vector3(), effect, true);
    m_EffectBG = PoolManager::Entry(effect);
}

void CDoubtZeus::Mistake(CCharacter& character) {
    CBaseObstructive::Mistake(character);
    const CCharacterMatrix* matrix = m_pGameController.characterMatrix();
    // -1 means there is no last cleared type to bring back. A mistake during a running sequence
    // goes back to ShowBG, so the wait restarts and the grid gets a further DoubtZeus call.
    if (matrix && matrix->LastCharacterDone() != -1) {
        ChangeState(eState::ShowBG);
    }
}

void CDoubtZeus::Update() {
    switch (m_eState) {
        case eState::ShowBG:
            if (StateClock::HasPassed(m_fLastTime, kShowTime)) {
                ChangeState(eState::DoubtZeus);
            }
            break;
        case eState::DoubtZeus:
            // Counted from entering DoubtZeus, not from the mistake: 0.1 s + 0.9 s puts Done about
            // 1.0 s after the mistake, plus frame delay.
            if (StateClock::HasPassed(m_fLastTime, kDoubtTime)) {
                ChangeState(eState::Done);
            }
            break;
        default:
            break;
    }
}

void CDoubtZeus::Dispose() {
    // The effect pool outlives the battle: a god still showing would show on the next screen.
    if (m_eState == eState::ShowBG || m_eState == eState::DoubtZeus) {
        CEffectManager::Instance().Hide(m_EffectBG.Get());
    }
    m_EffectBG = PoolManager::Entry(nullptr);
    // With None, Update does nothing and a second Dispose skips the Hide.
    m_eState = eState::None;
}

void CDoubtZeus::ChangeState(eState state) {
    m_eState = state;
    // Each step is timed from its own entry, so the stamp is renewed on every change.
    m_fLastTime = StateClock::Now();
    CBackgroundGame* background = m_pGameController.BackgroundScreen();
    switch (state) {
        case eState::ShowBG:
            if (CGameObject* effect = m_EffectBG.Get()) {
                effect->SetActive(true);
            }
            if (background) {
                background->ChangeBackgroundZeus();
            }
            break;
        case eState::DoubtZeus:
            if (CCharacterMatrix* matrix = m_pGameController.characterMatrix()) {
                matrix->DoubtZeus();
            }
            CSoundManager::Instance().PlaySound(kSound);
            break;
        case eState::Done:
            CEffectManager::Instance().Hide(m_EffectBG.Get());
            if (background) {
                background->m_bStop = false;
            }
            break;
        case eState::None:
        case eState::HideBG:
            break;
    }
}
