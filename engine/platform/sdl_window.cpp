/*
 * Opens a desktop window with an SDL renderer and turns SDL's events into InputEvents and engine
 * notifications. Open builds the object step by step, and the destructor releases whatever was
 * reached, so a failed step just returns null. Run alternates PumpEvents with one engine frame,
 * and HandleEvent sorts the events to the window, key, mouse and finger code. Focus and minimise
 * flags meet in SetActivity, which reacts to changes of their combined state. The full-screen flag
 * decides whether the live window size or the remembered one is saved.
 */
#include "engine/platform/sdl_window.h"

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/input/input_event.h"
#include "engine/input/input_module.h"
#include "engine/log/log.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace engine {
namespace {

// Shared by SDL_InitSubSystem and SDL_QuitSubSystem: SDL counts references per subsystem, so both
// calls must name the same set.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr std::array<std::string_view, 2> kInvisibleDrivers = {"offscreen", "dummy"};
// Without a remembered size the window takes this share of the desktop's height.
constexpr double kDesktopShare = 0.9;
constexpr int kFallbackWidth = 540;
constexpr int kFallbackHeight = 960;

// Ignores case. The lengths are compared first because std::equal reads as many characters from
// `b` as `a` has.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return SDL_tolower(static_cast<unsigned char>(x)) ==
                      SDL_tolower(static_cast<unsigned char>(y));
           });
}

// Without a current input module the event is dropped, not kept for later.
void Send(const InputEvent& event) {
    if (InputModule* input = InputModule::Current()) {
        input->Push(event);
    }
}

// SDL's buttons to the layout's: 0 left, 1 right, 2 middle; -1 for the others.
int ButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

KeyCode KeyFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        default:
            return KeyCode::None;
    }
}

// A 9:16 window of most of the desktop's height, narrower when the desktop is.
void DefaultSize(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0 || usable.w <= 0) {
        width = kFallbackWidth;
        height = kFallbackHeight;
        return;
    }
    // A usable area of 1920 x 1080 gives height 972 and width 972 * 9 / 16 = 546, under the 1728
    // allowed. On 400 x 1000 the height 900 asks for width 506, more than 360, so the width
    // becomes 360 and the height is worked back to 640.
    height = static_cast<int>(usable.h * kDesktopShare);
    width = height * 9 / 16;
    if (width > usable.w * kDesktopShare) {
        width = static_cast<int>(usable.w * kDesktopShare);
        height = width * 16 / 9;
    }
    // The minimums are applied last, so on a very small desktop they win over the desktop's share.
    width = std::max(width, WindowSettings::kMinWidth);
    height = std::max(height, WindowSettings::kMinHeight);
}

// Accelerated with vsync, accelerated, then software.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
    const std::array<Uint32, 3> attempts = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
                                            SDL_RENDERER_ACCELERATED, SDL_RENDERER_SOFTWARE};
    for (Uint32 flags : attempts) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) {
            return renderer;
        }
    }
    return nullptr;
}

}  // namespace

bool SdlWindow::IsUnrequestedInvisibleDriver(std::string_view driver, const char* requested) {
    auto invisible =
        std::find_if(kInvisibleDrivers.begin(), kInvisibleDrivers.end(),
                     [driver](std::string_view name) { return SameName(name, driver); });
    if (invisible == kInvisibleDrivers.end()) {
        return false;
    }
    // With driver "dummy" and the request "x11,dummy", "x11" differs, the list shrinks to "dummy",
    // and that matches, so the answer is false. After the last name `comma` is npos, and the
    // emptied list ends the loop. A null request skips the loop and gives true.
    std::string_view list = requested ? requested : "";
    while (!list.empty()) {
        std::size_t comma = list.find(',');
        if (SameName(list.substr(0, comma), driver)) {
            return false;
        }
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return true;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, std::string& error) {
    auto window = std::make_unique<SdlWindow>(Passkey{});
    // Touches SDL would make up from the mouse would arrive a second time as fingers.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = std::string(kNoDisplay) + ": " + SDL_GetError();
        Log::Error("{}", error);
        return nullptr;
    }
    // Set only after the init succeeded, so the destructor quits the subsystems on the failure
    // returns below but not on the one above.
    window->m_videoInitialised = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // The init can succeed with a driver that shows nothing, so success alone does not prove there
    // is a display.
    if (!driver || IsUnrequestedInvisibleDriver(driver, SDL_getenv("SDL_VIDEODRIVER"))) {
        error = std::string(kNoDisplay);
        Log::Error("{}", error);
        return nullptr;
    }

    window->m_settingsFile =
        options.settingsFile.empty() ? WindowSettings::DefaultPath() : options.settingsFile;
    const WindowSettings settings = WindowSettings::Load(window->m_settingsFile);
    // m_fullscreen is the mode now, m_savedFullscreen the one to write back. With a saved true and
    // a Windowed override, the window opens windowed while Settings still reports full screen.
    window->m_savedFullscreen = settings.fullscreen;
    window->m_overridden = options.fullscreen != FullscreenOverride::None;
    window->m_fullscreen = window->m_overridden
                               ? options.fullscreen == FullscreenOverride::Fullscreen
                               : settings.fullscreen;
    int width = settings.width;
    int height = settings.height;
    if (!settings.HasSize()) {
        DefaultSize(width, height);
    }
    // Recorded even when opening full screen, because Settings then has no windowed size to
    // measure.
    window->m_windowedWidth = width;
    window->m_windowedHeight = height;

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (window->m_fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window->m_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        Log::Error("{}", error);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window->m_window, WindowSettings::kMinWidth,
                             WindowSettings::kMinHeight);
    window->m_renderer = CreateRenderer(window->m_window);
    if (!window->m_renderer) {
        error = std::string("cannot open a window: no renderer: ") + SDL_GetError();
        Log::Error("{}", error);
        return nullptr;
    }
    // Makes SDL scale and letter-box the drawing and map mouse and finger events to the layout;
    // LogicalFromMouse and LogicalFromFinger rely on it.
    SDL_RenderSetLogicalSize(window->m_renderer, kLogicalWidth, kLogicalHeight);

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window->m_renderer, &info);
    Log::Info("Window {}x{}{} on {}, renderer {}{}", width, height,
              window->m_fullscreen ? " (full screen)" : "", driver, info.name ? info.name : "?",
              (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : "");

    if (options.openAudio) {
        AudioDevice::Open();
        // Tells the destructor to close the audio device; with openAudio false it is left alone.
        window->m_ownsAudio = true;
    }
    return window;
}

// Undoes Open in reverse: the renderer goes before its window, and the video subsystem last, since
// both depend on it. Each step tests its own flag or pointer, as Open may have stopped early.
SdlWindow::~SdlWindow() {
    if (m_ownsAudio) {
        AudioDevice::Close();
    }
    if (m_renderer) {
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
    if (m_videoInitialised) {
        SDL_QuitSubSystem(kSubsystems);
    }
}

void SdlWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
    }
}

void SdlWindow::Run(Engine& engine) {
    // The quit request is tested once per round, so one raised while pumping is noticed after one
    // more RunFrames call.
    while (!engine.QuitRequested()) {
        PumpEvents();
        engine.RunFrames(1);
    }
    // Saves here too because a quit need not have come through Close; the window still exists, so
    // its size can be read.
    SaveSettings();
    engine.Shutdown();
}

// SDL's renderer has already mapped mouse and finger events into its logical layout (its event
// watch undoes the letter-box and the HiDPI scale), so only the axis and the units are left.
void SdlWindow::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Close();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID == SDL_GetWindowID(m_window)) {
                HandleWindowEvent(event.window);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            const int button = ButtonIndex(b.button);
            if (b.which == SDL_TOUCH_MOUSEID || button < 0) {
                break;
            }
            const Vector2 at = LogicalFromMouse(b.x, b.y);
            Send(b.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(button, at)
                                               : InputEvent::MouseUp(button, at));
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                Send(InputEvent::MouseMove(LogicalFromMouse(event.motion.x, event.motion.y)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger);
            break;
        default:
            break;
    }
}

void SdlWindow::HandleWindowEvent(const SDL_WindowEvent& event) {
    // Each focus or visibility event changes one flag and passes the other on unchanged, so a
    // window restored without focus stays inactive until it gains it.
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            Close();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetActivity(true, m_minimised);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetActivity(false, m_minimised);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetActivity(m_focused, true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            SetActivity(m_focused, false);
            break;
        default:
            break;
    }
}

void SdlWindow::HandleKey(const SDL_KeyboardEvent& event) {
    // Auto-repeat is dropped, so a held key sends one KeyDown and a held F11 toggles once.
    if (event.repeat) {
        return;
    }
    const bool down = event.type == SDL_KEYDOWN;
    const SDL_Keycode key = event.keysym.sym;
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    // Tested before KeyFor, so Alt+Enter does not also send Return. The release of the combination
    // is swallowed too, but only the press toggles.
    if (key == SDLK_F11 || (enter && (event.keysym.mod & KMOD_ALT))) {
        if (down) {
            ToggleFullscreen();
        }
        return;
    }
    const KeyCode code = KeyFor(key);
    if (code != KeyCode::None) {
        Send(down ? InputEvent::KeyDown(code) : InputEvent::KeyUp(code));
    }
}

void SdlWindow::HandleFinger(const SDL_TouchFingerEvent& event) {
    if (event.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    // Device and finger id are matched together, since finger ids need not be unique across touch
    // devices.
    auto it = std::find_if(m_fingers.begin(), m_fingers.end(), [&event](const Finger& f) {
        return f.touch == event.touchId && f.finger == event.fingerId;
    });
    const Vector2 at = LogicalFromFinger(event.x, event.y);
    if (event.type == SDL_FINGERDOWN) {
        // A new finger takes the next number, starting at 1 and only growing, so an id is not
        // reused after a lift. A repeated down for a listed finger keeps its id.
        if (it == m_fingers.end()) {
            it = m_fingers.insert(m_fingers.end(),
                                  Finger{event.touchId, event.fingerId, m_nextFinger++});
        }
        Send(InputEvent::FingerDown(it->id, at));
        return;
    }
    if (it == m_fingers.end()) {
        return;
    }
    if (event.type == SDL_FINGERMOTION) {
        Send(InputEvent::FingerMove(it->id, at));
        return;
    }
    // Sent before the erase, which invalidates `it`.
    Send(InputEvent::FingerUp(it->id, at));
    m_fingers.erase(it);
}

// Compares the combined state before and after. Losing focus and then being minimised notifies
// once: the first call goes from active to inactive, the second finds it inactive already.
void SdlWindow::SetActivity(bool focused, bool minimised) {
    const bool wasActive = IsActive();
    m_focused = focused;
    m_minimised = minimised;
    const bool active = IsActive();
    if (active == wasActive) {
        return;
    }
    Engine* engine = Engine::Current();
    if (!active) {
        // Touches are cancelled before the engine hears of the pause, since their releases may not
        // arrive while another window has the focus.
        Send(InputEvent::Cancel());
        AudioDevice::Installed().Pause(true);
        if (engine) {
            engine->NotifyFocus(false);
            engine->NotifyPause(true);
        }
        return;
    }
    AudioDevice::Installed().Pause(false);
    if (engine) {
        engine->NotifyPause(false);
        engine->NotifyFocus(true);
    }
}

void SdlWindow::Close() {
    SaveSettings();
    if (Engine* engine = Engine::Current()) {
        engine->Quit();
    }
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (fullscreen == m_fullscreen) {
        return;
    }
    if (fullscreen) {
        // Measured before the switch; afterwards SDL would report the full-screen size.
        RememberWindowedSize();
    }
    // The fields change only once SDL has succeeded, so after a failure m_fullscreen still matches
    // the window and a later toggle tries again.
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Cannot {} full screen: {}", fullscreen ? "enter" : "leave", SDL_GetError());
        return;
    }
    m_fullscreen = fullscreen;
    if (!m_overridden) {
        m_savedFullscreen = fullscreen;
    }
    SaveSettings();
}

void SdlWindow::RememberWindowedSize() {
    if (m_fullscreen || m_minimised) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    if (width > 0 && height > 0) {
        m_windowedWidth = width;
        m_windowedHeight = height;
    }
}

// Asks the live window when it is windowed, because a resize by the user updates no field. In full
// screen or minimised it falls back on the last remembered windowed size.
WindowSettings SdlWindow::Settings() const {
    WindowSettings settings;
    settings.fullscreen = m_savedFullscreen;
    settings.width = m_windowedWidth;
    settings.height = m_windowedHeight;
    if (!m_fullscreen && !m_minimised) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(m_window, &width, &height);
        if (width > 0 && height > 0) {
            settings.width = width;
            settings.height = height;
        }
    }
    return settings;
}

bool SdlWindow::SaveSettings() const {
    return Settings().Save(m_settingsFile);
}

// A point in the black bars goes to the nearest edge of the layout, as SDL does for fingers.
Vector2 SdlWindow::LogicalFromMouse(int x, int y) {
    // SDL's y runs down and the layout's runs up: mouse (-30, 500) becomes (0, 1920 - 500) = (0,
    // 1420).
    return {static_cast<float>(std::clamp(x, 0, kLogicalWidth)),
            static_cast<float>(kLogicalHeight - std::clamp(y, 0, kLogicalHeight))};
}

Vector2 SdlWindow::LogicalFromFinger(float x, float y) {
    // Finger positions are fractions of the layout, so (0.25, 0.75) becomes (270, 480).
    return {x * static_cast<float>(kLogicalWidth), (1.0f - y) * static_cast<float>(kLogicalHeight)};
}

Vector2 SdlWindow::WindowToLogical(Vector2 window) const {
    float x = 0;
    float y = 0;
    // The casts drop fractions, as SDL takes whole window positions here. The flip of y follows
    // the mapping, while LogicalToWindow flips first, because both SDL calls count logical y
    // downwards.
    SDL_RenderWindowToLogical(m_renderer, static_cast<int>(window.x), static_cast<int>(window.y),
                              &x, &y);
    return {x, static_cast<float>(kLogicalHeight) - y};
}

Vector2 SdlWindow::LogicalToWindow(Vector2 logical) const {
    int x = 0;
    int y = 0;
    SDL_RenderLogicalToWindow(m_renderer, logical.x, static_cast<float>(kLogicalHeight) - logical.y,
                              &x, &y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace engine
