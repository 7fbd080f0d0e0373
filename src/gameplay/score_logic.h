#pragma once

#include "core/singleton.h"
#include "engine/core/event.h"

#include <array>

// The score of the current battle: chain points earned by clearing types in a row and halved by
// mistakes, plus the time-left points, time bonus and perfect bonus a win adds.
class CScoreLogic : public Singleton<CScoreLogic> {
public:
    static constexpr int TimeLeftPer001 = 100;
    static constexpr int PerfectPoint = 200000;
    static constexpr int BonusPoint = 100000;
    // Seconds that must be left, strictly more, for the time bonus.
    static constexpr int BonusTime = 10;
    // Chain points of the 1st ... 9th consecutive clear.
    static constexpr std::array<int, 9> ScoreTable = {1000,  1000,  2000,  4000,  8000,
                                                      16000, 32000, 64000, 128000};

    // Raised whenever the chain points change through a clear, a mistake or SetChainPoint.
    engine::Event<> OnScoreChange;

    void BeginBattle() { ResetScore(); }
    void ResetScore();

    // The id is not used: every type scores by its place in the chain.
    void ClearCharacterType(unsigned int iCharID);
    void Mistake(unsigned int iCharID);
    // Adds the end-of-stage parts for `fTimeLeft` seconds left and logs the sum.
    void Win(float fTimeLeft);
    void Lose() { m_bMistake = true; }

    void SetChainPoint(int point);

    [[nodiscard]] int GetScore() const;
    [[nodiscard]] int GetChainPoint() const { return m_iChainPoint; }
    [[nodiscard]] int GetTimeLeftPoint() const { return m_iTimeLeftPoint; }
    [[nodiscard]] int GetPerfectPoint() const { return m_iPerfectPoint; }
    [[nodiscard]] int GetBonusPoint() const { return m_iBonusPoint; }

private:
    friend class Singleton<CScoreLogic>;
    CScoreLogic() = default;

    int m_iChainPoint = 0;
    int m_iTimeLeftPoint = 0;
    int m_iPerfectPoint = 0;
    int m_iBonusPoint = 0;
    // Set by a mistake or a time-out; cancels the perfect bonus.
    bool m_bMistake = false;
    // Clears since the start or the last mistake.
    int m_iCharacterTypeRemoveCount = 0;
};
