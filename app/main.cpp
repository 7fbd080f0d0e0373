#include "engine/assets/asset_container.h"
#include "engine/assets/data_paths.h"
#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/platform/sdl_window.h"
#include "engine/platform/user_paths.h"
#include "engine/store/player_prefs.h"
#include "engine/time/clock.h"
#include "root/driver.h"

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
    std::optional<int> frames;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string dataHome;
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

// Frames paced on the system clock, the window's events pumped before each; --frames ends
// the run early.
int RunWindowed(const Options& options) {
    engine::SdlWindow::Options windowOptions;
    if (options.windowed) {
        windowOptions.fullscreen = engine::SdlWindow::FullscreenOverride::Windowed;
    } else if (options.fullscreen) {
        windowOptions.fullscreen = engine::SdlWindow::FullscreenOverride::Fullscreen;
    }
    engine::Engine engine;
    std::string error;
    std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::Open(windowOptions, error);
    if (!window) {
        // Open has logged why.
        return 1;
    }
    CreateStartupScene();
    if (!options.frames) {
        window->Run(engine);
        return 0;
    }
    for (int frame = 0; frame < *options.frames && !engine.QuitRequested(); ++frame) {
        window->PumpEvents();
        engine.RunFrames(1);
    }
    engine.Shutdown();
    return 0;
}

int RunHeadless(const Options& options) {
    engine::VirtualClock::InstallNew();
    engine::AssetContainer::SetSynchronous(true);
    engine::AudioDevice::OpenSilent();
    engine::Engine engine;
    CreateStartupScene();
    if (options.frames) {
        engine.RunFrames(*options.frames);
        engine.Shutdown();
    } else {
        engine.Run();
    }
    return 0;
}

int Run(const Options& options) {
    if (!options.dataHome.empty()) {
        engine::UserPaths::SetDataHomeOverride(options.dataHome);
    }
    if (!options.dataDir.empty()) {
        engine::DataPaths::SetData(options.dataDir);
    }
    if (options.headless) {
        engine::Log::SetConsole(false);
    }
    engine::Log::OpenFile(engine::UserPaths::StateHome() / "lumora.log");
    engine::Log::Info("Lumora {}", LUMORA_VERSION);
    if (options.seed) {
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
    app.add_option("--frames", options.frames, "run this many frames, then quit")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    app.add_option("--seed", options.seed, "seed the random numbers");
    app.add_option("--data-dir", options.dataDir, "read the packed data from this folder")
        ->check(CLI::ExistingDirectory);
    app.add_option("--data-home", options.dataHome, "keep the saved progress in this folder");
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
    return Run(options);
}
