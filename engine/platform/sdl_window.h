#pragma once

#include "engine/math/vector.h"
#include "engine/platform/window_settings.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// The desktop window: the portrait 1080 x 1920 layout letter-boxed into a resizable, HiDPI
// window, with SDL's renderer (accelerated with vsync first, software last). It turns SDL's
// events into the input module's raw events and the engine's lifecycle notifications:
//   - the mouse's left button is touch 0, SDL's fingers are further touches (a point in the
//     black bars counts at the nearest edge of the layout); the mouse events
//     SDL makes up from fingers (and touches it makes up from the mouse) are dropped, so
//     nothing arrives twice; the wheel is ignored;
//   - Escape and the back key are KeyCode::Escape; F11 and Alt+Enter toggle full screen;
//   - losing the focus or being minimised pauses (focus false, then pause true) once, and
//     coming back resumes (pause false, then focus true) once; the sound pauses with it and
//     every touch is cancelled;
//   - closing saves the settings and asks the engine to quit.
class SdlWindow {
public:
    static constexpr int kLogicalWidth = 1080;
    static constexpr int kLogicalHeight = 1920;
    static constexpr std::string_view kNoDisplay = "cannot open a window (no display found)";

    enum class FullscreenOverride { None, Windowed, Fullscreen };

    struct Options {
        std::string title = "Lumora";
        // --windowed / --fullscreen: this run only; the remembered choice stays as it was.
        FullscreenOverride fullscreen = FullscreenOverride::None;
        // Empty: WindowSettings::DefaultPath().
        std::filesystem::path settingsFile;
        // Opens the sound card (the silent backend when there is none) and closes it again.
        bool openAudio = true;
    };

    // Null when no window opens, with `error` saying why in words a person can read. SDL's
    // invisible drivers (offscreen, dummy) are refused unless SDL_VIDEODRIVER names them.
    [[nodiscard]] static std::unique_ptr<SdlWindow> Open(const Options& options,
                                                         std::string& error);
    // Whether SDL fell back on an invisible driver that nobody asked for. `requested` is the
    // SDL_VIDEODRIVER value (a comma-separated list, or null).
    [[nodiscard]] static bool IsUnrequestedInvisibleDriver(std::string_view driver,
                                                           const char* requested);

private:
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // Made by Open only.
    explicit SdlWindow(Passkey /*key*/) {}
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    [[nodiscard]] SDL_Window* Window() const { return m_window; }
    // For the render backend; lives as long as this window.
    [[nodiscard]] SDL_Renderer* Renderer() const { return m_renderer; }

    // Polls every waiting SDL event into HandleEvent.
    void PumpEvents();
    // Input goes to the current input module, lifecycle to the current engine (when there are).
    void HandleEvent(const SDL_Event& event);
    // Pumps events and runs paced frames until the engine is asked to quit, saves the settings,
    // then shuts the engine down. Events are pumped even while the engine idles unfocused.
    void Run(Engine& engine);

    [[nodiscard]] bool IsFullscreen() const { return m_fullscreen; }
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!m_fullscreen); }
    // Focused and not minimised.
    [[nodiscard]] bool IsActive() const { return m_focused && !m_minimised; }

    // What would be saved now.
    [[nodiscard]] WindowSettings Settings() const;
    bool SaveSettings() const;
    [[nodiscard]] const std::filesystem::path& SettingsFile() const { return m_settingsFile; }

    // Window coordinates (origin top-left, as SDL's window events) to the layout's logical
    // pixels (origin bottom-left, y up), through the letter-box, and back.
    [[nodiscard]] Vector2 WindowToLogical(Vector2 window) const;
    [[nodiscard]] Vector2 LogicalToWindow(Vector2 logical) const;

private:
    struct Finger {
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        std::int64_t id = 0;
    };

    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    void HandleFinger(const SDL_TouchFingerEvent& event);
    void SetActivity(bool focused, bool minimised);
    void Close();
    [[nodiscard]] static Vector2 LogicalFromFinger(float x, float y);
    [[nodiscard]] static Vector2 LogicalFromMouse(int x, int y);
    void RememberWindowedSize();

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_videoInitialised = false;
    bool m_ownsAudio = false;
    std::filesystem::path m_settingsFile;
    bool m_overridden = false;
    bool m_savedFullscreen = false;
    bool m_fullscreen = false;
    int m_windowedWidth = 0;
    int m_windowedHeight = 0;
    bool m_focused = true;
    bool m_minimised = false;
    std::vector<Finger> m_fingers;
    std::int64_t m_nextFinger = 1;
};

}  // namespace engine
