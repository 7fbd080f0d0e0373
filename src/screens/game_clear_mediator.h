#pragma once

#include "ui/base_mediator.h"

#include <string>

// The screen of a cleared stage: the stage and the final score.
class CGameClearMediator : public BaseMediator {
public:
    CGameClearMediator();

    void InitComponent() override;
    // "(Text)StageNum" in format "000".
    void SetStage(int stage);
    // "(Text)ScoreNum" in format "000000".
    void SetScore(int score);

    [[nodiscard]] int iScore() const { return m_iScore; }
    [[nodiscard]] const std::string& ScoreNumText() const { return m_sScoreNum; }
    [[nodiscard]] const std::string& StageNumText() const { return m_sStageNum; }

private:
    int m_iScore = 0;
    std::string m_sScoreNum;
    std::string m_sStageNum;
};
