// lumora-synth: lists and renders the game's sounds.
//   lumora-synth list               names, groups and lengths
//   lumora-synth render DIR [NAME]  writes DIR/<NAME>.x.wav (every sound when no name is given)
//   lumora-synth play NAME [--loops N]  plays one sound; a loop repeats N times (default 2)
#include "tools/synth/catalogue.h"
#include "tools/synth/play_command.h"
#include "tools/synth/sound_batch.h"

#include "engine/log/log.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    CLI::App app{"Renders Lumora's sound effects and music"};
    app.require_subcommand(1);

    CLI::App* list = app.add_subcommand("list", "Print every sound with its group and length");

    std::string dir;
    std::vector<std::string> names;
    CLI::App* render = app.add_subcommand("render", "Write sounds as 16-bit 44.1 kHz WAV files");
    render->add_option("dir", dir, "Folder to write into")->required();
    render->add_option("names", names, "Sounds to render (default: all)");

    std::string playName;
    int loops = 2;
    CLI::App* play = app.add_subcommand("play", "Play a sound through the engine's audio device");
    play->add_option("name", playName, "The sound to play")->required();
    play->add_option("--loops", loops, "How many times a looping sound plays")
        ->check(CLI::Range(1, 1000));

    CLI11_PARSE(app, argc, argv);

    if (list->parsed()) {
        for (const lumora::synth::SoundDef& def : lumora::synth::Catalogue()) {
            std::printf("%-8s %-8s %s %6.2f s\n", def.name.c_str(),
                        std::string(lumora::synth::GroupName(def.group)).c_str(),
                        def.channels == 2 ? "stereo" : "mono  ", def.seconds);
        }
        return 0;
    }
    if (render->parsed()) {
        if (!lumora::synth::RenderSounds(dir, names)) {
            engine::Log::Error("Some sounds were not written");
            return 1;
        }
        return 0;
    }
    if (play->parsed()) {
        return lumora::synth::PlayCommand(playName, loops);
    }
    return 1;
}
