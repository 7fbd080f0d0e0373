#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/timer_obstructive.h"

// The grey cloud: at each firing a cloud crosses the screen from right to left and drains the
// colour from the grid until more than 5 s of clock have passed. A firing while the grid is
// still grey is spent without effect.
class CGrayCloud : public CTimerObstructive {
public:
    enum class eState {
        CreateCloud = 0,
        MoveIn = 1,
        GrayScale = 2,
        MoveOut = 3,
        Done = 4,
    };

    static constexpr engine::Vector3 m_vStartPos{5, 0, 0};
    static constexpr engine::Vector3 m_vEndPos{-5, 0, 0};
    static constexpr float kCrossTime = 1.0f;
    static constexpr float kCloudScale = 1.5f;
    static constexpr int kCloudSortingOrder = 4;
    static constexpr float kGrayTime = 5.0f;
    // The grey layer's anchored position off screen, its delay and its slide in.
    static constexpr engine::Vector3 kLayerStart{1126, 0, 0};
    static constexpr float kLayerDelay = 0.3f;
    static constexpr float kLayerTime = 0.6f;
    static constexpr int kSound = 13;

    explicit CGrayCloud(IBattle& battle);

    void Trigger() override;
    // The timed firing, then the end of a grey that has lasted long enough.
    void Update() override;
    void Dispose() override;

    [[nodiscard]] std::string_view ClassName() const override { return "CGrayCloud"; }
    [[nodiscard]] eState State() const { return m_eState; }
    // For the current call only; null when no cloud is out.
    [[nodiscard]] engine::SpriteRenderer* Cloud() const { return m_Cloud.Get(); }

private:
    void ChangeState(eState state);

    eState m_eState = eState::Done;
    engine::Ref<engine::SpriteRenderer> m_Cloud;
    float m_fStarTimeGrayScale = 0;
    engine::Ref<engine::GameObject> m_ImageGrayCloud;
};
