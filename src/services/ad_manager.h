#pragma once

#include "core/singleton.h"
#include "engine/core/event.h"
#include "services/rewarded_video.h"

#include <functional>
#include <memory>
#include <utility>

// The game's one way to adverts. The provider is the local rewarded-video stand-in: the desktop
// has no advertising SDK.
class CAdManager : public Singleton<CAdManager> {
public:
    // Raised when a rewarded video is ready / failed to load.
    engine::Event<> OnRewardBasedVideoLoaded;
    engine::Event<> OnRewardBasedVideoFail;

    // Creates the provider and requests the first video; a second call starts afresh.
    void Init() {
        m_AdInstance = std::make_unique<CRewardedVideo>();
        RequestRewardBasedVideo();
    }

    void RequestRewardBasedVideo() {
        if (m_AdInstance) {
            m_AdInstance->RequestRewardBasedVideo();
        }
    }
    [[nodiscard]] bool IsLoadedBasedVideo() const {
        return m_AdInstance && m_AdInstance->IsLoadedBasedVideo();
    }
    // `callbackReward` runs when the reward is earned; when the video closes, the next video is
    // requested and then `callBackClose` runs. A video that is not ready runs neither.
    void ShowRewardBasedVideo(std::function<void()> callbackReward,
                              std::function<void()> callBackClose) {
        if (!m_AdInstance) {
            return;
        }
        m_AdInstance->ShowRewardBasedVideo(std::move(callbackReward),
                                           [close = std::move(callBackClose)] {
                                               CAdManager::Instance().RequestRewardBasedVideo();
                                               if (close) {
                                                   close();
                                               }
                                           });
    }

    void HandleRewardBasedVideoLoaded() { OnRewardBasedVideoLoaded.Invoke(); }
    void HandleRewardBasedVideoFail() { OnRewardBasedVideoFail.Invoke(); }

    // Null before Init; for the current call only.
    [[nodiscard]] CRewardedVideo* RewardedVideo() const { return m_AdInstance.get(); }

private:
    std::unique_ptr<CRewardedVideo> m_AdInstance;
};
