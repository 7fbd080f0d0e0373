#pragma once

#include "engine/core/event.h"
#include "ui/base_mediator.h"

// The banner that ends play, on the overlay canvas. For a cleared stage it also counts the time
// left into the score and raises OnCompleted when the count is over.
class CTimeUpMediator : public BaseMediator {
public:
    enum class eTimeUpType { GameOver = 0, GameClear = 1 };

    // The win count's length: 0.7 s before it starts and 2 s of counting. The count itself (the
    // time-up win effect) is not drawn yet, so the screen only keeps its time.
    static constexpr float WIN_COUNT_SECONDS = 2.7f;

    CTimeUpMediator();

    // Raised once the win count is over.
    engine::Event<> OnCompleted;

    void SetType(eTimeUpType etype) { m_eTimeUpType = etype; }
    [[nodiscard]] eTimeUpType Type() const { return m_eTimeUpType; }
    // The speech bubble with the count shows for a cleared stage only.
    [[nodiscard]] bool bSpeechBubbleShown() const {
        return m_eTimeUpType == eTimeUpType::GameClear;
    }

    void Open() override;
    void Close() override;
    void Update() override;

private:
    eTimeUpType m_eTimeUpType = eTimeUpType::GameOver;
    bool m_bCounting = false;
    float m_fCountStart = 0;
};
