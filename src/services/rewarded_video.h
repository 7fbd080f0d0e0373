#pragma once

#include "engine/event/guard.h"

#include <functional>

// The local stand-in for a rewarded-video advert: a video is ready one timer pump after it is
// requested; shown, it plays for SHOW_SECONDS of game time, then rewards, then closes, in that
// order. The player may close it earlier, which closes without reward.
class CRewardedVideo : public engine::Guarded {
public:
    enum class eState { None = 0, Loading = 1, Loaded = 2, Showing = 3 };

    static constexpr float SHOW_SECONDS = 1.5f;

    void RequestRewardBasedVideo();
    [[nodiscard]] bool IsLoadedBasedVideo() const { return m_eState == eState::Loaded; }
    // Logs "Reward based video ad is not ready yet." and runs nothing when no video is ready.
    void ShowRewardBasedVideo(std::function<void()> callbackReward,
                              std::function<void()> callbackClose);
    // The player closes the showing video before its end: no reward.
    void Close();

    [[nodiscard]] eState State() const { return m_eState; }

private:
    void OnLoaded();
    void OnFinished(unsigned int show);
    void Closed();

    eState m_eState = eState::None;
    // Tells a finished show from a later one, so an early close is not rewarded later.
    unsigned int m_iShow = 0;
    std::function<void()> m_CallbackReward;
    std::function<void()> m_CallbackRewardClose;
};
