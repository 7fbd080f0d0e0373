#include "gameplay/score_logic.h"

#include "engine/log/log.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// trunc(t * 100) * 100 with the product a 32-bit float, as the game counts it. An absurd
// clock (or NaN, read as no time) would make the conversion undefined or the int overflow:
// such points are held at the largest multiple of 100 an int takes, and false is answered.
bool TimeLeftPoints(float fTimeLeft, int& points) {
    constexpr int kPer = CScoreLogic::TimeLeftPer001;
    constexpr int kMaxHundredths = std::numeric_limits<int>::max() / kPer;
    const float hundredths = std::trunc(fTimeLeft * 100.0f);
    if (std::isnan(hundredths)) {
        points = 0;
        return false;
    }
    // Exact: 21474836 is even, and floats of that size are 2 apart.
    constexpr auto kLimit = static_cast<float>(kMaxHundredths);
    const float held = std::clamp(hundredths, -kLimit, kLimit);
    points = static_cast<int>(held) * kPer;
    return held == hundredths;
}

}  // namespace

void CScoreLogic::ResetScore() {
    m_iChainPoint = 0;
    m_iTimeLeftPoint = 0;
    m_iPerfectPoint = 0;
    m_iBonusPoint = 0;
    m_bMistake = false;
    m_iCharacterTypeRemoveCount = 0;
}

void CScoreLogic::ClearCharacterType(unsigned int /*iCharID*/) {
    // Nine types at most make nine clears in a row; past the table the last entry repeats.
    const auto index =
        std::min(static_cast<std::size_t>(m_iCharacterTypeRemoveCount), ScoreTable.size() - 1);
    m_iChainPoint += ScoreTable[index];
    OnScoreChange.Invoke();
    ++m_iCharacterTypeRemoveCount;
}

void CScoreLogic::Mistake(unsigned int /*iCharID*/) {
    m_iChainPoint = static_cast<int>(m_iChainPoint * 0.5);
    OnScoreChange.Invoke();
    engine::Log::Info("Mistake {}", m_iChainPoint);
    m_bMistake = true;
    m_iCharacterTypeRemoveCount = 0;
}

void CScoreLogic::Win(float fTimeLeft) {
    if (!TimeLeftPoints(fTimeLeft, m_iTimeLeftPoint)) {
        engine::Log::Warning("CScoreLogic.Win time left {} out of range, {} points", fTimeLeft,
                             m_iTimeLeftPoint);
    }
    if (fTimeLeft > static_cast<float>(BonusTime)) {
        m_iBonusPoint = BonusPoint;
    }
    if (!m_bMistake) {
        m_iPerfectPoint = PerfectPoint;
    }
    engine::Log::Info("{} + ({}*100={}) + {} + {} = {}", m_iChainPoint, fTimeLeft, m_iTimeLeftPoint,
                      m_iBonusPoint, m_iPerfectPoint, GetScore());
}

void CScoreLogic::SetChainPoint(int point) {
    m_iChainPoint = point;
    OnScoreChange.Invoke();
}

int CScoreLogic::GetScore() const {
    // Saturates: time-left points near the int limit plus the bonuses must not overflow.
    const std::int64_t total =
        std::int64_t{m_iChainPoint} + m_iTimeLeftPoint + m_iPerfectPoint + m_iBonusPoint;
    return static_cast<int>(std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
