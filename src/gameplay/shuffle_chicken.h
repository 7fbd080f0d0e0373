#pragma once

#include "core/pool_manager.h"
#include "engine/math/vector.h"
#include "gameplay/shuffle_chicken_swap.h"
#include "gameplay/timer_obstructive.h"

#include <memory>

// The shuffling chicken: at each firing a chicken runs in from the right, nearly every visible
// character changes places, and the chicken runs out to the left. Its runs follow game time.
class CShuffleChicken : public CTimerObstructive {
public:
    enum class eState {
        CreateChicken = 0,
        MoveIn = 1,
        Swap = 2,
        MoveOut = 3,
        Done = 4,
    };

    static constexpr engine::Vector3 m_vStartPos{5, 0, 0};
    static constexpr engine::Vector3 m_vEndPos{-5, 0, 0};
    static constexpr float kRunTime = 1.0f;
    static constexpr int kSound = 14;

    // Makes the effect "Effect_ShuffleChicken", hidden, and the shuffle.
    explicit CShuffleChicken(IBattle& battle);

    void Trigger() override;
    void ChangeState(eState state);
    void Dispose() override;

    [[nodiscard]] std::string_view ClassName() const override { return "CShuffleChicken"; }
    [[nodiscard]] eState State() const { return m_eState; }
    // Null once disposed. For the current call only.
    [[nodiscard]] CShuffleChickenSwap* ShuffleChickenSwap() const {
        return m_ShuffleChickenSwap.get();
    }

private:
    // Runs the chicken to `end` (world) and then on to `next`.
    void Run(engine::Vector3 end, bool local, eState next);

    eState m_eState = eState::Done;
    PoolManager::Entry m_EffectShuffleChicken{nullptr};
    std::unique_ptr<CShuffleChickenSwap> m_ShuffleChickenSwap;
};
