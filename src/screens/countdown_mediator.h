#pragma once

#include "engine/core/event.h"
#include "ui/base_mediator.h"

// The 3, 2, 1 before play, on the overlay canvas; it can be skipped. The digits are counted, not
// drawn yet: the panel has no pictures.
class CCountdownMediator : public BaseMediator {
public:
    enum class eStateCountdown { Idle = 0, Countdown = 1 };

    // The index of the last digit (the 1).
    static constexpr int LAST_COUNT = 2;

    CCountdownMediator();

    // Raised by the skip button.
    engine::Event<> OnSkipClick;

    void InitComponent() override;
    void Update() override;

    // Counts three digits in `time` seconds of game time.
    void BeginCountdown(float time);
    void OnButtonSkip() { OnSkipClick.Invoke(); }
    void SetCountText(int iCount) { m_iCount = iCount; }

    [[nodiscard]] eStateCountdown CountdownState() const { return m_eCountdownState; }
    // The digit shown: 0 is the 3, 2 the 1.
    [[nodiscard]] int Count() const { return m_iCount; }
    // False once the last digit has gone.
    [[nodiscard]] bool bDigitsShown() const { return m_bDigitsShown; }

private:
    eStateCountdown m_eCountdownState = eStateCountdown::Idle;
    float m_fTime = 0;
    float m_iTimeScale = 0;
    int m_iCount = 0;
    float m_fTotalTime = 0;
    bool m_bDigitsShown = true;
};
