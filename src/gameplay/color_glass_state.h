#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/character_state.h"

#include <array>

// A colour glass marked the character's type: a glass lies over the picture, a sparkle spins
// behind it and the character pulses without end, so that the type is easy to find.
class CColorGlassState : public CCharacterState {
public:
    // Indexed by character id; entry 0 is unused.
    static constexpr std::array<engine::Vector3, 10> GlassPos = {{{0, 0, 0},
                                                                  {-0.064f, 0.104f, 0},
                                                                  {-0.305f, 0.456f, 0},
                                                                  {-0.054f, 0, 0},
                                                                  {-0.259f, 0.029f, 0},
                                                                  {-0.032f, 0.395f, 0},
                                                                  {-0.053f, 0.276f, 0},
                                                                  {-0.311f, 0.093f, 0},
                                                                  {-0.171f, -0.097f, 0},
                                                                  {0.041f, 0.277f, 0}}};
    static constexpr std::array<engine::Vector3, 10> GlassScale = {{{0, 0, 0},
                                                                    {0.84f, 0.84f, 1},
                                                                    {0.33f, 0.33f, 1},
                                                                    {0.78f, 0.78f, 1},
                                                                    {0.59f, 0.59f, 1},
                                                                    {0.75f, 0.75f, 1},
                                                                    {0.85f, 0.85f, 1},
                                                                    {0.63f, 0.63f, 1},
                                                                    {0.61f, 0.61f, 1},
                                                                    {0.57f, 0.57f, 1}}};
    // Euler angles in degrees.
    static constexpr std::array<engine::Vector3, 10> GlassRotation = {{{0, 0, 0},
                                                                       {0, 0, 0},
                                                                       {0, 0, 0},
                                                                       {0, 0, 0},
                                                                       {0, 0, 0},
                                                                       {0, 0, 0},
                                                                       {0, 0, 0},
                                                                       {0, 0, 0},
                                                                       {0, 0, 135},
                                                                       {0, 0, -10}}};

    static constexpr int kSparkleSortingOrder = 1;
    static constexpr float kSparkleScale = 0.8f;
    static constexpr int kGlassSortingOrder = 2;
    static constexpr float kPulseScale = 0.35f;
    static constexpr float kPulseTime = 0.2225f;
    // Degrees per second of frame time.
    static constexpr float kSparkleSpin = -720.0f;

    using CCharacterState::CCharacterState;

    void Dispose() override;
    void Enter(const std::vector<std::any>& args) override;
    // Spins the sparkle.
    void Update() override;
    // Puts glass and sparkle away and ends the pulse.
    void Exit() override;

    // For the current call only; null while the state is not on.
    [[nodiscard]] engine::SpriteRenderer* Glass() const { return m_pGlass.Get(); }
    [[nodiscard]] engine::SpriteRenderer* Sparkle() const { return m_pEffect.Get(); }

private:
    engine::Ref<engine::SpriteRenderer> m_pEffect;
    engine::Ref<engine::SpriteRenderer> m_pGlass;
    engine::Vector3 startScale = engine::Vector3::One();
    bool m_bPulsing = false;
};
