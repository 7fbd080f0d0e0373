#pragma once

#include "core/pool_manager.h"
#include "gameplay/base_obstructive.h"

// The doubting god: a mistake after a type has cleared brings that type back onto the grid,
// 0.1 s after the mistake, while the god shows over a greyed background.
class CDoubtZeus : public CBaseObstructive {
public:
    enum class eState {
        None = 0,
        ShowBG = 1,
        DoubtZeus = 2,
        HideBG = 3,
        Done = 4,
    };

    static constexpr float kShowTime = 0.1f;
    static constexpr float kDoubtTime = 0.9f;
    static constexpr int kSound = 12;

    // Makes the effect "Effect_Zeus", hidden.
    explicit CDoubtZeus(IBattle& battle);

    // The base log; with a last cleared type, the god starts (again).
    void Mistake(CCharacter& character) override;
    void Update() override;
    // Puts the god away when it still shows.
    void Dispose() override;

    [[nodiscard]] std::string_view ClassName() const override { return "CDoubtZeus"; }
    [[nodiscard]] eState State() const { return m_eState; }

private:
    void ChangeState(eState state);

    PoolManager::Entry m_EffectBG{nullptr};
    eState m_eState = eState::None;
    double m_fLastTime = 0;
};
