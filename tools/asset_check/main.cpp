// lumora-asset-check: fails when the data or the code names a picture or a sound that the build
// does not make, one line per name, so a typo shows at build time instead of as a blank sprite or
// a silent effect in play.
#include "tools/asset_check/asset_check.h"
#include "tools/synth/catalogue.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Checks that every picture and sound Lumora names exists."};
    AssetCheckOptions options;
    app.add_option("--pictures", options.pictureFolders,
                   "Folder of picture sources (.svg, .png), named up to the first dot");
    app.add_option("--tables", options.tableFolders,
                   "Folder of the character, stage and item tables");
    app.add_option("--templates", options.templateFolders,
                   "Folder searched for template and scene trees (.json)");
    app.add_option("--sources", options.sourceFolders,
                   "Source tree whose PlaySound, PlaySoundLoop and PlayMusic calls are read");
    app.add_flag("--constants", options.constants, "Check the pictures of the game's constants");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        std::cerr << error.what() << "\n\n" << app.help();
        return 2;
    }

    std::set<std::string, std::less<>> sounds;
    for (const auto& sound : lumora::synth::Catalogue()) {
        sounds.insert(sound.name);
    }
    const std::vector<std::string> problems = CheckAssetNames(options, sounds);
    for (const auto& line : problems) {
        std::cout << line << '\n';
    }
    return problems.empty() ? 0 : 1;
}
