#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

// What to check, every part optional; paths are printed as given.
struct AssetCheckOptions {
    std::vector<std::filesystem::path> pictureFolders;
    // Table folder (staticdata) whose character, stage and item tables name pictures.
    std::vector<std::filesystem::path> tableFolders;
    // Folders of template and scene trees (*.json, searched through).
    std::vector<std::filesystem::path> templateFolders;
    // Source trees whose PlaySound, PlaySoundLoop and PlayMusic calls name sounds.
    std::vector<std::filesystem::path> sourceFolders;
    // Also the picture names of the game's constants.
    bool constants = false;
};

// One line per problem, "<place> names picture "X", which does not exist" (or sound), in the
// order of the parts above; empty when every name has its picture or sound. `sounds` are the
// names that exist (the synthesiser's catalogue).
std::vector<std::string> CheckAssetNames(const AssetCheckOptions& options,
                                         const std::set<std::string, std::less<>>& sounds);
