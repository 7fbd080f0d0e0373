#include "engine/log/log.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    CLI::App app{"Lumora: tap every character of one type, against the clock.", "lumora"};
    app.set_version_flag("--version", std::string("lumora ") + LUMORA_VERSION);
    bool windowed = false;
    bool fullscreen = false;
    bool headless = false;
    app.add_flag("--windowed", windowed)->description("play in a window this time");
    app.add_flag("--fullscreen", fullscreen)->description("play full screen this time")->excludes("--windowed");
    app.add_flag("--headless", headless)->description("run without a window or sound");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    engine::Log::Info("Lumora {}", LUMORA_VERSION);
    return 0;
}
