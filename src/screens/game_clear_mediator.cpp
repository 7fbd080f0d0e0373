/*
 * Keeps the numbers as ready-made text; InitComponent fills in a zero score, while the stage text
 * stays empty until SetStage is called.
 */
#include "screens/game_clear_mediator.h"

#include "core/utility.h"

CGameClearMediator::CGameClearMediator() {
    m_sPanelName = "Panel_Game_Clear";
}

void CGameClearMediator::InitComponent() {
    BaseMediator::InitComponent();
    SetScore(0);
}

void CGameClearMediator::SetStage(int stage) {
    m_sStageNum = Utility::FormatStage(stage);
}

void CGameClearMediator::SetScore(int score) {
    m_iScore = score;
    m_sScoreNum = Utility::FormatScore(score);
}
