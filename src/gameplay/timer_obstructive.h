#pragma once

#include "gameplay/base_obstructive.h"

#include <vector>

// An obstacle that fires at most the stage's iObstructiveCount times, m_fDuration seconds of
// battle time (the stage's time used so far) apart, the first one m_fDuration into the battle.
// A time list of two entries gives one random period between them, drawn once for the battle.
class CTimerObstructive : public CBaseObstructive {
public:
    explicit CTimerObstructive(IBattle& battle);

    // Fires when due.
    void Update() override;
    // One firing; nothing here.
    virtual void Trigger() {}

    [[nodiscard]] std::string_view ClassName() const override { return "CTimerObstructive"; }
    [[nodiscard]] float Duration() const { return m_fDuration; }
    [[nodiscard]] int TriggedTimes() const { return m_iTriggedTimes; }

protected:
    // The playing stage's fObstructiveTimeList (empty without a stage).
    std::vector<float> m_fTimeList;
    float m_fDuration = 0;
    int m_iMaxTimes = 0;
    int m_iTriggedTimes = 0;
    float m_fTimeForBattle = 0;
    float m_fLastTimeTrigger = 0;
};
