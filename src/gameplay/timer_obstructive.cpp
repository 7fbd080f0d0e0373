/*
 * Calls Trigger by battle time, which is the stage's time less the time left. The constructor
 * takes the period and the limit from the playing stage, and Update checks both.
 */
#include "gameplay/timer_obstructive.h"

#include "engine/log/log.h"
#include "engine/math/random.h"
#include "gameplay/i_battle.h"
#include "gameplay/stage_manager.h"

CTimerObstructive::CTimerObstructive(IBattle& battle) : CBaseObstructive(battle) {
    const auto& stage = CStageManager::Instance().playingStage();
    if (!stage) {
        engine::Log::Error("Timed obstructive without a playing stage: it never fires");
        // m_iMaxTimes stays 0 here, so the test in Update cannot pass, even if a stage is set
        // later.
        return;
    }
    m_fTimeList = stage->fObstructiveTimeList;
    m_fTimeForBattle = stage->fTime;
    if (m_fTimeList.empty()) {
        engine::Log::Error("Stage {} has no fObstructiveTimeList: its obstructive never fires",
                           stage->id);
        return;
    }
    m_fDuration = m_fTimeList.size() >= 2 ? engine::Random::Range(m_fTimeList[0], m_fTimeList[1])
                                          : m_fTimeList[0];
    m_iMaxTimes = stage->iObstructiveCount;
    engine::Log::Info("m_fDuration ={} ---- m_iMaxTimes ={}", m_fDuration, m_iMaxTimes);
}

void CTimerObstructive::Update() {
    const auto& stage = CStageManager::Instance().playingStage();
    if (!stage) {
        return;
    }
    m_fTimeForBattle = stage->fTime;
    const float battleTime = m_fTimeForBattle - m_pGameController.TimeLeft();
    // With a period of 20 and a limit of 2, firings fall at 20 and 40. The next wait counts from
    // the actual firing, so one at 20.3 moves the next to 40.3.
    if (battleTime - m_fLastTimeTrigger >= m_fDuration && m_iTriggedTimes < m_iMaxTimes) {
        engine::Log::Info("Trigger {}<{}----{}", m_iTriggedTimes, m_iMaxTimes, battleTime);
        // Trigger may change m_fDuration; the new value then holds for the next wait.
        Trigger();
        m_fLastTimeTrigger = battleTime;
        m_iTriggedTimes += 1;
    }
}
