/*
 * Opens real SDL windows on an invisible driver and checks how SDL events become touches, keys,
 * pauses, quitting and saved settings. A test puts hand-made events into SDL's queue with the Push
 * helpers; PumpEvents takes them out and passes them on, and a following engine frame lets Input
 * and the behaviours see them. Window size and full screen are handed over through a settings
 * file, which the tests write before opening and read back afterwards. The last tests need no open
 * window: they check which video drivers are refused, and the error given without a display.
 */
#include "engine/platform/sdl_window.h"

#include "engine/audio/audio_device.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/time/clock.h"
#include "tests/support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes the application callbacks as words in a journal, so a test can check their order as well
// as their number.
class Lifecycle : public Behaviour {
public:
    explicit Lifecycle(std::vector<std::string>* journal) : m_journal(journal) {}
    void OnApplicationPause(bool paused) override {
        m_journal->push_back(paused ? "pause" : "resume");
    }
    void OnApplicationFocus(bool focused) override {
        m_journal->push_back(focused ? "focus" : "blur");
    }
    void OnApplicationQuit() override { m_journal->push_back("quit"); }

private:
    std::vector<std::string>* m_journal;
};

// Headless (the test environment names the offscreen driver): a window, an engine on a virtual
// clock and an input module, with the settings file in a fresh folder.
class SdlWindowTest : public ::testing::Test {
protected:
    lumora::test::TempDir dir;
    // Built from dir, so it has to be declared after it.
    std::filesystem::path settingsFile = dir.Path() / "window.json";
    // Declared before the engine and so destroyed after it, because the Lifecycle listeners in the
    // engine's world hold a pointer to it.
    std::vector<std::string> journal;
    std::unique_ptr<SdlWindow> window;  // outlives the engine, as in the program
    // Members are built in the order of declaration, so the virtual clock is in place before the
    // engine is constructed.
    VirtualClock& clock = VirtualClock::InstallNew();
    Engine engine;
    InputModule& input = engine.AddModule<InputModule>();

    // Opens the window with the given options, but with the fixture's settings file in place of
    // whatever the options name. A failed ASSERT leaves this helper, not the test that called it.
    void Open(SdlWindow::Options options = {}) {
        options.settingsFile = settingsFile;
        std::string error;
        window = SdlWindow::Open(options, error);
        ASSERT_TRUE(window) << error;
        // Whatever SDL queued while opening is not the test's.
        window->PumpEvents();
    }

    void OpenSized(int width, int height) {
        // Hands the size over as an earlier run would have left it. The extra parentheses keep the
        // commas inside the braces from splitting the macro's arguments.
        ASSERT_TRUE((WindowSettings{false, width, height}.Save(settingsFile)));
        Open();
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window->Window(), &w, &h);
        // The size is read back because the pixel positions in the tests hold just for the exact
        // window size.
        ASSERT_EQ(w, width);
        ASSERT_EQ(h, height);
    }

    // Events first, then the engine frame, so that what a test has pushed is seen in this very
    // frame.
    void Frame() {
        window->PumpEvents();
        engine.RunFrames(1);
    }

    Uint32 Id() const { return SDL_GetWindowID(window->Window()); }

    // SDL copies the event into its queue, so the local variable may go out of scope; the same
    // holds for the other Push helpers.
    void PushWindowEvent(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = Id();
        event.window.event = static_cast<Uint8>(what);
        SDL_PushEvent(&event);
    }

    // The coordinates are window pixels from the top left. A motion and a button press use
    // different members of SDL's event union, so the type decides which one is filled. Passing
    // SDL_TOUCH_MOUSEID as "which" marks the event as made from a finger.
    void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = Id();
            event.motion.which = which;
            event.motion.x = x;
            event.motion.y = y;
            // The motion is sent with the left button held, as in a drag.
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.windowID = Id();
            event.button.which = which;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }

    // (x, y) in window coordinates, sent as SDL sends fingers: normalised to the window.
    void PushFinger(Uint32 type, SDL_FingerID finger, Vector2 at, SDL_TouchID touch = 1) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window->Window(), &w, &h);
        SDL_Event event{};
        event.type = type;
        event.tfinger.windowID = Id();
        event.tfinger.touchId = touch;
        event.tfinger.fingerId = finger;
        // In a window 540 wide, x = 270 is sent as 0.5.
        event.tfinger.x = at.x / static_cast<float>(w);
        event.tfinger.y = at.y / static_cast<float>(h);
        event.tfinger.pressure = 1;
        SDL_PushEvent(&event);
    }

    // The key is given by its symbol and the scancode is looked up from it. A repeat other than 0
    // marks a press that the system sends while the key is held.
    void PushKey(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = Id();
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        event.key.keysym.mod = mod;
        SDL_PushEvent(&event);
    }

    // The phases of the current touches in index order, so one comparison checks their number and
    // their states.
    static std::vector<TouchPhase> Phases() {
        std::vector<TouchPhase> phases;
        for (int i = 0; i < Input::TouchCount(); ++i) {
            phases.push_back(Input::GetTouch(i).phase);
        }
        return phases;
    }
};

// The label tells the checks apart when a test makes several of them.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// The viewport SDL keeps: the layout scaled to fit, centred, the rest black bars.
struct LetterBoxCase {
    const char* name;
    int width, height;
    Vector2 window;   // a point in the window
    Vector2 logical;  // where it lies in the layout (origin bottom-left)
};

// Opens a window of the case's size and tests a single point in it.
class LetterBoxTest : public SdlWindowTest, public ::testing::WithParamInterface<LetterBoxCase> {};

TEST_P(LetterBoxTest, WindowPointsMapThroughTheLetterBoxBothWaysAndTouchesAgree) {
    const LetterBoxCase& c = GetParam();
    OpenSized(c.width, c.height);
    // One window pixel is about two logical ones at these sizes.
    const float tolerance = 2.5f;
    // This tolerance is in layout pixels, the one on the next line in window pixels, which are
    // larger here.
    ExpectNear(window->WindowToLogical(c.window), c.logical, tolerance, "window to logical");
    ExpectNear(window->LogicalToWindow(c.logical), c.window, 1.5f, "logical to window");

    // The mouse and a finger press the same point in one frame. The mouse becomes touch 0 and the
    // finger touch 1, and both must land where the conversion above says.
    PushMouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(c.window.x), static_cast<int>(c.window.y));
    PushFinger(SDL_FINGERDOWN, 5, c.window);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    // Touches in the black bars count at the layout's nearest edge.
    const Vector2 touch{std::clamp(c.logical.x, 0.0f, 1080.0f),
                        std::clamp(c.logical.y, 0.0f, 1920.0f)};
    // For "WideLeftBar" the bar is 218.75 wide, so x = 100 gives (100 - 218.75) * 1.92 = -228 in
    // the layout, and the touch is expected at x = 0.
    ExpectNear(Input::GetTouch(0).position, touch, tolerance, "mouse touch");
    ExpectNear(Input::GetTouch(1).position, touch, tolerance, "finger touch");
}

// Window y runs down and layout y runs up. In "Half" the factor is 2, so y = 240 lies 480 below
// the top, which is 1920 - 480 = 1440.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterBoxTest,
    ::testing::Values(
        // Wide: 1000 / 1920 scale, 562 pixels of layout between bars 219 pixels wide.
        LetterBoxCase{"WideCentre", 1000, 1000, {500, 500}, {540, 960}},
        LetterBoxCase{"WideTopLeft", 1000, 1000, {219, 0}, {0, 1920}},
        // The last pixels of the layout: a window pixel is 1.92 logical ones.
        LetterBoxCase{"WideBottomRight", 1000, 1000, {780, 999}, {1077, 2}},
        LetterBoxCase{"WideLeftBar", 1000, 1000, {100, 500}, {-228, 960}},
        // Tall: 500 / 1080 scale, 888 pixels of layout between bars 156 pixels high.
        LetterBoxCase{"TallTopLeft", 500, 1200, {0, 156}, {0, 1920}},
        LetterBoxCase{"TallCentre", 500, 1200, {250, 600}, {540, 960}},
        LetterBoxCase{"TallBottomRight", 500, 1200, {499, 1043}, {1078, 4}},
        // Exactly half the layout: no bars.
        LetterBoxCase{"Half", 540, 960, {270, 240}, {540, 1440}}),
    [](const ::testing::TestParamInfo<LetterBoxCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(SdlWindowTest, RendererDrawsTheLetterBoxedPortraitLayout) {
    Open();
    int w = 0;
    int h = 0;
    // The logical size makes SDL scale and centre what is drawn, so drawing code can work in
    // layout pixels whatever the window's size.
    SDL_RenderGetLogicalSize(window->Renderer(), &w, &h);
    EXPECT_EQ(w, SdlWindow::kLogicalWidth);
    EXPECT_EQ(h, SdlWindow::kLogicalHeight);
    EXPECT_TRUE(SDL_GetWindowFlags(window->Window()) & SDL_WINDOW_RESIZABLE);
    EXPECT_TRUE(SDL_GetWindowFlags(window->Window()) & SDL_WINDOW_ALLOW_HIGHDPI);
}

TEST_F(SdlWindowTest, MouseIsTouchZeroFingersFollowAndSynthesisedEventsAreDropped) {
    // At half the layout's size a window pixel is exactly two layout pixels: (100, 900) becomes
    // (200, 1920 - 1800), so (200, 120).
    OpenSized(540, 960);
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 900);
    PushFinger(SDL_FINGERDOWN, 77, {200, 100});
    PushFinger(SDL_FINGERDOWN, 78, {300, 100});
    // What SDL makes of the first finger for programs that only read the mouse.
    PushMouse(SDL_MOUSEBUTTONDOWN, 200, 100, SDL_TOUCH_MOUSEID);
    // And a touch made up from the mouse.
    PushFinger(SDL_FINGERDOWN, 0, {100, 900}, SDL_MOUSE_TOUCHID);
    // A wheel turn is neither a press nor a touch and must not add to the count.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = Id();
    wheel.wheel.y = 1;
    SDL_PushEvent(&wheel);
    Frame();

    // The real mouse press and the two real fingers remain; the two synthesised presses and the
    // wheel are left out.
    ASSERT_EQ(Input::TouchCount(), 3);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // The fingers get small ids in the order they came down, after the mouse's 0, and not SDL's
    // own 77 and 78.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(2).fingerId, 2);
    EXPECT_THAT(Phases(), ElementsAre(TouchPhase::Began, TouchPhase::Began, TouchPhase::Began));
    ExpectNear(Input::GetTouch(0).position, {200, 120}, 2.5f, "mouse");
    ExpectNear(Input::GetTouch(2).position, {600, 1720}, 2.5f, "second finger");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    PushMouse(SDL_MOUSEMOTION, 150, 900);
    // Synthesised motion must be dropped as well, or touch 0 would jump to this point.
    PushMouse(SDL_MOUSEMOTION, 400, 400, SDL_TOUCH_MOUSEID);
    PushFinger(SDL_FINGERMOTION, 78, {300, 200});
    Frame();
    EXPECT_THAT(Phases(),
                ElementsAre(TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Moved));
    // Fifty window pixels to the right are 100 in the layout.
    ExpectNear(Input::GetTouch(0).deltaPosition, {100, 0}, 2.5f, "mouse drag");

    PushMouse(SDL_MOUSEBUTTONUP, 150, 900);
    PushMouse(SDL_MOUSEBUTTONUP, 200, 100, SDL_TOUCH_MOUSEID);
    PushFinger(SDL_FINGERUP, 77, {200, 100});
    Frame();
    EXPECT_THAT(Phases(),
                ElementsAre(TouchPhase::Ended, TouchPhase::Ended, TouchPhase::Stationary));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // An ended touch is reported for one frame and is gone in the next.
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    // The remaining finger moves up to index 0 but keeps its id, so a touch has to be followed by
    // id, not by index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(SdlWindowTest, EscapeAndBackAreOneKeyAndRepeatsAreNoPresses) {
    Open();
    // The Back key of Android devices arrives as the Escape key.
    PushKey(SDL_KEYDOWN, SDLK_AC_BACK);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // A repeat and a release in one frame: the release counts, the repeat is not a new press.
    PushKey(SDL_KEYDOWN, SDLK_AC_BACK, KMOD_NONE, 1);
    PushKey(SDL_KEYUP, SDLK_AC_BACK);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    PushKey(SDL_KEYDOWN, SDLK_SPACE);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

// The parameter is a list of window events whose first half takes the window away and whose second
// half gives it back.
class FocusTest : public SdlWindowTest,
                  public ::testing::WithParamInterface<std::vector<SDL_WindowEventID>> {};

TEST_P(FocusTest, LosingAndRegainingTheWindowPausesAndResumesOnce) {
    Open();
    GameObject::Create("Listener").AddComponent<Lifecycle>(&journal);
    // The button stays down, so there is a live touch to cancel when the window loses focus.
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Frame();
    Frame();

    const auto& events = GetParam();
    const std::size_t half = events.size() / 2;
    for (std::size_t i = 0; i < half; ++i) {
        PushWindowEvent(events[i]);
    }
    Frame();
    // One blur and one pause, in that order, also where the sequence sends the loss twice or as
    // two different events.
    EXPECT_THAT(journal, ElementsAre("blur", "pause"));
    EXPECT_TRUE(AudioDevice::Installed().IsPaused());
    EXPECT_FALSE(window->IsActive());
    EXPECT_THAT(Phases(), ElementsAre(TouchPhase::Canceled));

    for (std::size_t i = half; i < events.size(); ++i) {
        PushWindowEvent(events[i]);
    }
    Frame();
    // Coming back runs in the opposite order: resume first, then focus.
    EXPECT_THAT(journal, ElementsAre("blur", "pause", "resume", "focus"));
    EXPECT_FALSE(AudioDevice::Installed().IsPaused());
    EXPECT_TRUE(window->IsActive());
    // No button release was ever sent, yet the cancelled touch must not come back with the focus.
    EXPECT_THAT(Phases(), IsEmpty());
}

// Each sequence has an even number of events, as the test splits it in the middle.
INSTANTIATE_TEST_SUITE_P(
    Sequences, FocusTest,
    ::testing::Values(
        std::vector<SDL_WindowEventID>{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST,
                                       SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_GAINED},
        std::vector<SDL_WindowEventID>{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST,
                                       SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
        // Focus comes back while still minimised: nothing resumes until it is restored.
        std::vector<SDL_WindowEventID>{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                                       SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESTORED},
        std::vector<SDL_WindowEventID>{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}));

TEST_F(SdlWindowTest, ClosingSavesTheSizeAndQuits) {
    OpenSized(600, 1000);
    // Changed after opening, so the file must get the size at closing time and not the one it was
    // opened with.
    SDL_SetWindowSize(window->Window(), 630, 1100);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    // Just the events are pumped, with no engine frame, so the quit request and the saved file
    // both come from handling the close event.
    window->PumpEvents();
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(WindowSettings::Load(settingsFile), (WindowSettings{false, 630, 1100}));
}

TEST_F(SdlWindowTest, RunEndsOnQuitAndShutsTheEngineDown) {
    Open();
    GameObject::Create("Listener").AddComponent<Lifecycle>(&journal);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before Run starts, because Run does not return until the engine has been asked to
    // quit.
    SDL_PushEvent(&quit);
    window->Run(engine);
    EXPECT_THAT(journal, ElementsAre("quit"));
    // Neither the test nor Open() wrote this file, so it comes from the window itself.
    EXPECT_TRUE(std::filesystem::exists(settingsFile));
}

TEST_F(SdlWindowTest, F11AndAltEnterToggleFullScreenAndAreRemembered) {
    OpenSized(600, 1000);
    PushKey(SDL_KEYDOWN, SDLK_F11);
    window->PumpEvents();
    EXPECT_TRUE(window->IsFullscreen());
    EXPECT_TRUE(SDL_GetWindowFlags(window->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Saved at the moment of the switch. The size stays that of the window, not of the screen, so
    // leaving full screen can bring it back.
    EXPECT_EQ(WindowSettings::Load(settingsFile), (WindowSettings{true, 600, 1000}));

    // Press and release both arrive before the frame, so the frame would see the Return key if the
    // shortcut let it through.
    PushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    PushKey(SDL_KEYUP, SDLK_RETURN, KMOD_LALT);
    Frame();
    EXPECT_FALSE(window->IsFullscreen());
    // The shortcut uses the key up: the game must not take it for a Return press.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_FALSE(WindowSettings::Load(settingsFile).fullscreen);
}

TEST_F(SdlWindowTest, RememberedFullScreenOpensFullScreen) {
    // Saved before opening, since the file is read when the window opens.
    ASSERT_TRUE((WindowSettings{true, 600, 1000}.Save(settingsFile)));
    Open();
    EXPECT_TRUE(window->IsFullscreen());
    EXPECT_TRUE(SDL_GetWindowFlags(window->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// A full-screen choice given for one run, set against the one in the settings file.
struct OverrideCase {
    const char* name;
    bool remembered;
    // "override" is a keyword only in certain places, so it may name a member.
    SdlWindow::FullscreenOverride override;
    bool opensFullscreen;
};

class OverrideTest : public SdlWindowTest, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(OverrideTest, OverrideHoldsForOneRunAndTogglingDoesNotSaveIt) {
    const OverrideCase& c = GetParam();
    ASSERT_TRUE((WindowSettings{c.remembered, 600, 1000}.Save(settingsFile)));
    SdlWindow::Options options;
    options.fullscreen = c.override;
    Open(options);
    EXPECT_EQ(window->IsFullscreen(), c.opensFullscreen);

    PushKey(SDL_KEYDOWN, SDLK_F11);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    window->PumpEvents();
    // F11 still works during an overridden run and flips the state the window opened in.
    EXPECT_EQ(window->IsFullscreen(), !c.opensFullscreen);
    // Without an override both F11 and closing save the state; here the file must keep the
    // remembered value through both.
    EXPECT_EQ(WindowSettings::Load(settingsFile).fullscreen, c.remembered);
}

// Each case asks for the opposite of what is remembered, so the state at opening can come only
// from the override.
INSTANTIATE_TEST_SUITE_P(
    Overrides, OverrideTest,
    ::testing::Values(
        OverrideCase{"Windowed", true, SdlWindow::FullscreenOverride::Windowed, false},
        OverrideCase{"Fullscreen", false, SdlWindow::FullscreenOverride::Fullscreen, true}),
    [](const ::testing::TestParamInfo<OverrideCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(SdlWindowTest, WithoutARememberedSizeTheWindowIsPortraitAndFitsTheDesktop) {
    Open();
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window->Window(), &w, &h);
    // The usable bounds leave out areas the system keeps for itself, such as a task bar.
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    EXPECT_LE(h, usable.h);
    // At least eight tenths of the usable height. Multiplying first matters with whole numbers,
    // since 8 / 10 alone would be 0.
    EXPECT_GE(h, usable.h * 8 / 10);
    // Width to height as 9 to 16, or 0.5625, with some room for rounding to whole pixels.
    EXPECT_NEAR(static_cast<double>(w) / h, 9.0 / 16.0, 0.01);
}

// The video driver in use, the text that asked for one, and whether the pair must be refused.
struct DriverCase {
    const char* name;
    const char* driver;
    // Null or empty when no driver was asked for; otherwise one name or several with commas
    // between them.
    const char* requested;
    bool refused;
};

class InvisibleDriverTest : public ::testing::TestWithParam<DriverCase> {};

TEST_P(InvisibleDriverTest, InvisibleDriversCountOnlyWhenAskedForByName) {
    const DriverCase& c = GetParam();
    // The decision depends on the two strings alone, so no window is opened and SDL is not
    // started.
    EXPECT_EQ(SdlWindow::IsUnrequestedInvisibleDriver(c.driver, c.requested), c.refused);
}

// Asking for one invisible driver does not allow the other, and a name counts in any position of
// the list and in any case. Visible drivers are not refused, even when another was asked for.
INSTANTIATE_TEST_SUITE_P(
    Drivers, InvisibleDriverTest,
    ::testing::Values(DriverCase{"OffscreenByItself", "offscreen", nullptr, true},
                      DriverCase{"DummyByItself", "dummy", "", true},
                      DriverCase{"OffscreenForX11", "offscreen", "x11", true},
                      DriverCase{"DummyForOffscreen", "dummy", "offscreen", true},
                      DriverCase{"OffscreenAsked", "offscreen", "offscreen", false},
                      DriverCase{"OffscreenInAList", "offscreen", "x11,OffScreen", false},
                      DriverCase{"X11", "x11", nullptr, false},
                      DriverCase{"WaylandForX11", "wayland", "x11", false}),
    [](const ::testing::TestParamInfo<DriverCase>& info) { return std::string(info.param.name); });

TEST(SdlWindowWithoutDisplay, RefusesTheInvisibleFallbackWithAClearError) {
    // Put back afterwards, for runs of the whole binary in one process.
    std::vector<std::pair<std::string, std::string>> saved;
    // Without these variables SDL is not told of a driver or of an X11 or Wayland display, so it
    // can fall back only to an invisible one.
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) {
        if (const char* value = std::getenv(name)) {
            // The value is copied into a string before the variable is removed, as the pointer
            // from getenv need not stay valid. Variables that were not set are not saved and stay
            // unset afterwards.
            saved.emplace_back(name, value);
        }
        unsetenv(name);
    }
    lumora::test::TempDir dir;
    SdlWindow::Options options;
    options.settingsFile = dir.Path() / "window.json";
    options.openAudio = false;
    std::string error;
    EXPECT_EQ(SdlWindow::Open(options, error), nullptr);
    // Compares just the start, so further details may follow the fixed text.
    EXPECT_TRUE(error.starts_with(SdlWindow::kNoDisplay)) << error;
    // The checks above are EXPECT and not ASSERT, so a failed one still lets this loop restore the
    // environment.
    for (const auto& [name, value] : saved) {
        setenv(name.c_str(), value.c_str(), 1);
    }
}

}  // namespace
}  // namespace engine
