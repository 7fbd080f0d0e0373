#pragma once

#include "engine/core/ref.h"
#include "engine/event/guard.h"
#include "engine/math/vector.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/character_state.h"

#include <functional>
#include <string_view>

// The doubting god brings the character back: it shows the god's picture on its back, flips
// over to show its face and goes idle, 0.75 s in all.
class CZeusState : public CCharacterState, public engine::Guarded {
public:
    enum class eState {
        CreateZeus = 0,
        Scale = 1,
        Rotate = 2,
        Done = 3,
    };

    // The god's place on the character; x of the scale is negative because the character is
    // shown turned by 180 degrees about its vertical axis.
    static constexpr engine::Vector3 ZUES_OFFSET{-0.03f, 0.01f, 0.001f};
    static constexpr engine::Vector3 ZUES_SCALE{-0.5f, 0.5f, 1};
    static constexpr float kStartScale = 0.1f;
    static constexpr int kSortingOrder = 1;
    static constexpr float kStepTime = 0.25f;

    using CCharacterState::CCharacterState;

    void Enter(const std::vector<std::any>& args) override;
    // Puts the god away; the character shows, face on.
    void Exit() override;

    [[nodiscard]] eState State() const { return m_eState; }
    // For the current call only; null while the god is not shown.
    [[nodiscard]] engine::SpriteRenderer* Zeus() const { return m_pZeus.Get(); }

    [[nodiscard]] static std::string_view Name(eState state);

private:
    void ChangeState(eState state);
    // The character turns a quarter about its vertical axis, then `then` runs (unless the state
    // has been left or entered again meanwhile).
    void Turn(const std::function<void()>& then);
    void SetColor(engine::Color color) const;
    void HideZeus();

    engine::Ref<engine::SpriteRenderer> m_pZeus;
    eState m_eState = eState::Done;
    // Counts entries, so an animation of an earlier entry cannot move this one on.
    int m_iEntry = 0;
};
