#pragma once

#include "core/pool_manager.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/chacter_swap.h"
#include "gameplay/sound_handle.h"
#include "gameplay/timer_obstructive.h"

#include <cstdint>
#include <memory>
#include <vector>

// The shuffling chick: at each firing two visible characters of different types change places,
// each marked by a chick for 1 s.
class CShuffleChick : public CTimerObstructive {
public:
    // An id no type has: any type will do.
    static constexpr std::uint32_t kAnyType = 9999;
    static constexpr float kChickTime = 1.0f;
    static constexpr float kChickScale = 0.4f;
    static constexpr int kChickSortingOrder = 5;
    static constexpr int kSound = 11;

    // Makes the effect "Effect_ShuffleChick", hidden.
    explicit CShuffleChick(IBattle& battle);

    void Trigger() override;
    void Dispose() override;

    [[nodiscard]] std::string_view ClassName() const override { return "CShuffleChick"; }
    // The swaps still running or done, the last one last. For the current call only.
    [[nodiscard]] const std::vector<std::unique_ptr<ChacterSwap>>& Swaps() const { return m_Swaps; }

private:
    void HideChicks();

    engine::Ref<engine::SpriteRenderer> m_ShuffleChick1;
    engine::Ref<engine::SpriteRenderer> m_ShuffleChick2;
    PoolManager::Entry m_EffectShuffleChick{nullptr};
    CSoundHandle m_Sound;
    int m_iFiring = 0;
    // Kept until the next firing, so a flip always runs to its end.
    std::vector<std::unique_ptr<ChacterSwap>> m_Swaps;
};
