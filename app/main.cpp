/*
 * Parses the command line into one Options value and runs the game from it, either in a window on
 * the system clock or headless on a virtual one. Bad input ends in main before any engine call;
 * Run then does the set-up both ways share and hands over to RunWindowed or RunHeadless. Each of
 * those makes its drawing target first, then the engine, the modules and the start-up scene, so
 * the target is destroyed after the engine that draws into it. A finished run exits with 0, a
 * target or screenshot that failed with 1, a usage error with 2.
 */
#include "engine/assets/asset_container.h"
#include "engine/assets/data_paths.h"
#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_module.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/sdl_window.h"
#include "engine/platform/user_paths.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_module.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/store/player_prefs.h"
#include "engine/time/clock.h"
#include "engine/tween/tween_module.h"
#include "root/driver.h"

#include <SDL.h>
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int kUsageExitCode = 2;

struct Options {
    bool headless = false;
    bool windowed = false;
    bool fullscreen = false;
    // Unset means no frame limit, which differs from 0: with 0, RunWindowed skips its loop and
    // goes straight to Shutdown.
    std::optional<int> frames;
    // Optional rather than defaulted, so that 0 stays usable as a seed.
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string dataHome;
    std::string screenshot;
};

// The start-up scene holds exactly one object, carrying the root behaviour; it wakes once
// its settings are in place.
void CreateStartupScene() {
    engine::SceneManager::LoadScene("Startup");
    engine::GameObject& root = engine::GameObject::Create("Driver");
    root.SetActive(false);
    Driver& driver = root.AddComponent<Driver>();
    driver.bUseServerStorage = false;
    root.SetActive(true);
}

// The platform's services every run has: touches, 2D physics, tweens and the frame drawn
// through `backend`.
void AddModules(engine::Engine& engine, std::unique_ptr<engine::RenderBackend> backend) {
    // The parameter has the namespace's name; before `::` only namespaces and types are looked up,
    // so these still name the namespace.
    engine.AddModule<engine::InputModule>();
    engine.AddModule<engine::Physics2D>();
    engine.AddModule<engine::TweenModule>();
    // Ownership passes to the module here, so a caller that wants to capture frames later must
    // take its pointer or reference to the backend before calling.
    engine.AddModule<engine::RenderModule>(std::move(backend));
}

// The frame just drawn, saved for --screenshot; false with the reason on stderr, since a
// headless run logs only to its file.
bool SaveScreenshot(const engine::SdlRenderBackend& backend, const std::string& path) {
    if (backend.CaptureFrame(path)) {
        return true;
    }
    // SDL keeps only its latest error, so it is read here before another SDL call can replace it.
    std::fprintf(stderr, "lumora: cannot write the screenshot to %s: %s\n", path.c_str(),
                 SDL_GetError());
    return false;
}

// These deleters let unique_ptr release SDL objects through SDL's own functions; unique_ptr does
// not call them for a null pointer.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

// A headless frame with real pixels: SDL's software renderer on a surface of the layout's
// size, which needs no display and no video driver.
struct OffscreenTarget {
    // Members are destroyed in reverse order, so declaring the surface first keeps it alive until
    // the renderer drawing into it is gone.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;

    bool Open() {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, engine::SdlWindow::kLogicalWidth,
                                                     engine::SdlWindow::kLogicalHeight, 32,
                                                     SDL_PIXELFORMAT_RGBA32));
        if (surface) {
            renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        }
        // One test covers both steps: when the surface fails, the renderer is not attempted and
        // stays null, and SDL's message is still the surface's.
        if (!renderer) {
            engine::Log::Error("cannot render offscreen: {}", SDL_GetError());
            std::fprintf(stderr, "lumora: cannot render offscreen: %s\n", SDL_GetError());
            return false;
        }
        return true;
    }
};

// Frames paced on the system clock, the window's events pumped before each; --frames ends
// the run early. With --screenshot the frame is captured before it is shown, while the
// renderer still holds it.
int RunWindowed(const Options& options) {
    engine::SdlWindow::Options windowOptions;
    // The parser refuses both flags together, so the order of these tests decides nothing; with
    // neither flag the window keeps its default choice.
    if (options.windowed) {
        windowOptions.fullscreen = engine::SdlWindow::FullscreenOverride::Windowed;
    } else if (options.fullscreen) {
        windowOptions.fullscreen = engine::SdlWindow::FullscreenOverride::Fullscreen;
    }
    std::string error;
    // Opened before the engine, so it outlives the render backend drawing into it.
    std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::Open(windowOptions, error);
    if (!window) {
        // Open has logged why.
        return 1;
    }
    const bool capture = !options.screenshot.empty();
    engine::Engine engine;
    // When capturing, the backend is told not to present, and the loop below calls Present itself
    // once the picture is saved.
    auto backend = std::make_unique<engine::SdlRenderBackend>(window->Renderer(), !capture);
    // Moving the unique_ptr leaves the backend where it is, so this reference stays good while the
    // engine owns it.
    engine::SdlRenderBackend& frames = *backend;
    AddModules(engine, std::move(backend));
    CreateStartupScene();
    // The parser accepts --screenshot only together with --frames, so a capture is never pending
    // on this path.
    if (!options.frames) {
        window->Run(engine);
        return 0;
    }
    bool saved = true;
    for (int frame = 0; frame < *options.frames && !engine.QuitRequested(); ++frame) {
        window->PumpEvents();
        engine.RunFrames(1);
        if (!capture) {
            continue;
        }
        // With --frames 3 the capture falls on frame 2, as 2 + 1 == 3. A quit during an earlier
        // frame makes that one the last, so it is saved instead. The sum cannot overflow, since
        // frame is below an int.
        if (frame + 1 == *options.frames || engine.QuitRequested()) {
            saved = SaveScreenshot(frames, options.screenshot);
        }
        frames.Present();
    }
    engine.Shutdown();
    return saved ? 0 : 1;
}

int RunHeadless(const Options& options) {
    // Clock, loading and audio are switched over before the engine exists, so its first frame
    // already runs under them.
    engine::VirtualClock::InstallNew();
    engine::AssetContainer::SetSynchronous(true);
    engine::AudioDevice::OpenSilent();
    // Outlives the engine, whose render backend draws into it.
    OffscreenTarget offscreen;
    std::unique_ptr<engine::RenderBackend> backend;
    // Stays null when no screenshot is wanted, which the end of the run counts as success.
    engine::SdlRenderBackend* frames = nullptr;
    if (options.screenshot.empty()) {
        backend = std::make_unique<engine::NullRenderBackend>();
    } else {
        if (!offscreen.Open()) {
            // Open has reported the reason, and no engine exists yet that would need a Shutdown.
            return 1;
        }
        auto sdl = std::make_unique<engine::SdlRenderBackend>(offscreen.renderer.get());
        // Taken before the move because `backend` holds only the base type, while SaveScreenshot
        // wants an SdlRenderBackend.
        frames = sdl.get();
        backend = std::move(sdl);
    }
    engine::Engine engine;
    AddModules(engine, std::move(backend));
    CreateStartupScene();
    if (!options.frames) {
        engine.Run();
        return 0;
    }
    engine.RunFrames(*options.frames);
    const bool saved = !frames || SaveScreenshot(*frames, options.screenshot);
    engine.Shutdown();
    return saved ? 0 : 1;
}

int Run(const Options& options) {
    if (!options.dataHome.empty()) {
        // Both folder overrides go in ahead of the log and the preferences, so whatever asks for a
        // folder below finds them set.
        engine::UserPaths::SetDataHomeOverride(options.dataHome);
    }
    if (!options.dataDir.empty()) {
        engine::DataPaths::SetData(options.dataDir);
    }
    if (options.headless) {
        // Must precede the first log line, or the version line would still reach the console.
        engine::Log::SetConsole(false);
    }
    engine::Log::OpenFile(engine::UserPaths::StateHome() / "lumora.log");
    engine::Log::Info("Lumora {}", LUMORA_VERSION);
    if (options.seed) {
        // Seeded before the scene is created, so random draws made during start-up repeat as well.
        engine::Random::Seed(*options.seed);
    }
    engine::PlayerPrefs::OpenDefault();
    return options.headless ? RunHeadless(options) : RunWindowed(options);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Lumora: tap every character of one type, against the clock.", "lumora"};
    app.set_version_flag("--version", std::string("lumora ") + LUMORA_VERSION);
    Options options;
    app.add_flag("--windowed", options.windowed)->description("play in a window this time");
    app.add_flag("--fullscreen", options.fullscreen)
        ->description("play full screen this time")
        ->excludes("--windowed");
    app.add_flag("--headless", options.headless)
        ->description("run without a window or sound, on a virtual clock (1/30 s per frame)");
    // Negative counts are refused here, so the run functions can use the number unchecked.
    app.add_option("--frames", options.frames, "run this many frames, then quit")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    app.add_option("--seed", options.seed, "seed the random numbers");
    app.add_option("--data-dir", options.dataDir, "read the packed data from this folder")
        ->check(CLI::ExistingDirectory);
    app.add_option("--data-home", options.dataHome, "keep the saved progress in this folder");
    app.add_option("--screenshot", options.screenshot,
                   "save the last frame as a PNG to this file, then quit (headless runs draw "
                   "it offscreen)")
        ->needs("--frames");
    // Help and version requests derive from ParseError in CLI11, so their handlers must come
    // first; otherwise --help would be printed as an error and return 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "lumora: %s\n\n%s", error.what(), app.help().c_str());
        return kUsageExitCode;
    }
    // The optional equals 0 only when it holds 0, so this catches `--frames 0`, where there would
    // be no last frame to save.
    if (!options.screenshot.empty() && options.frames == 0) {
        std::fprintf(stderr, "lumora: --screenshot needs at least one frame\n\n%s",
                     app.help().c_str());
        return kUsageExitCode;
    }
    return Run(options);
}
