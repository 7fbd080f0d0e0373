#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

// The part of the game background screen that the obstacles drive: the doubting god freezes its
// time tint and greys it, the grey cloud slides its grey layer in and out. The background
// screen derives from this; the battle hands it to its obstacle.
class CBackgroundGame {
public:
    // "BDBDAC": the background while the doubting god is at work.
    static constexpr engine::Color ZEUS_COLOR{189 / 255.0f, 189 / 255.0f, 172 / 255.0f, 1};

    CBackgroundGame() = default;
    virtual ~CBackgroundGame() = default;
    CBackgroundGame(const CBackgroundGame&) = delete;
    CBackgroundGame& operator=(const CBackgroundGame&) = delete;

    // Stops the time tint and colours the background ZEUS_COLOR.
    virtual void ChangeBackgroundZeus() {
        m_bStop = true;
        SetBackgroundColor(ZEUS_COLOR);
    }
    // Lets the time tint run again.
    virtual void ResetBackgroundZeus() { m_bStop = false; }

    // The grey-cloud layer, hidden at start; its local position is its anchored position. Null
    // while the screen has none. For the current call only.
    [[nodiscard]] engine::GameObject* ImageGrayScale() const { return m_ImageGrayScale.Get(); }
    void SetImageGrayScale(engine::GameObject* image) { m_ImageGrayScale = image; }

    [[nodiscard]] engine::Color BackgroundColor() const { return m_BackgroundColor; }
    // The screen's background image takes the colour too.
    virtual void SetBackgroundColor(engine::Color color) { m_BackgroundColor = color; }

    // Freezes the time tint.
    bool m_bStop = false;

private:
    engine::Ref<engine::GameObject> m_ImageGrayScale;
    engine::Color m_BackgroundColor = engine::Color::White();
};
