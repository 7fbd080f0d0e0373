/*
 * Gathers the names used by tables, templates, constants and sources, and turns each one without a
 * picture or sound into a line of text. Report does the comparison for both kinds, with the lookup
 * passed in as a predicate.
 */
#include "tools/asset_check/asset_check.h"

#include "tools/asset_check/constant_pictures.h"
#include "tools/asset_check/picture_set.h"
#include "tools/asset_check/sound_calls.h"
#include "tools/asset_check/table_pictures.h"
#include "tools/asset_check/template_pictures.h"

#include <spdlog/fmt/fmt.h>

#include <string_view>

namespace {

template <class Exists>
void Report(const NameReferences& references, std::string_view kind, const Exists& exists,
            std::vector<std::string>& problems) {
    for (const auto& reference : references) {
        if (!exists(reference.name)) {
            problems.push_back(fmt::format("{} names {} \"{}\", which does not exist",
                                           reference.place, kind, reference.name));
        }
    }
}

}  // namespace

std::vector<std::string> CheckAssetNames(const AssetCheckOptions& options,
                                         const std::set<std::string, std::less<>>& sounds) {
    // With no picture folders this set is empty, so every picture name found below is reported.
    const PictureSet pictures = PictureSet::FromFolders(options.pictureFolders);
    const auto hasPicture = [&pictures](const std::string& name) {
        return pictures.Contains(name);
    };
    std::vector<std::string> problems;
    for (const auto& folder : options.tableFolders) {
        // The reader is handed problems too. Arguments are evaluated before Report runs, so
        // anything it adds stands ahead of this folder's missing names.
        Report(TablePictures(folder, problems), "picture", hasPicture, problems);
    }
    for (const auto& folder : options.templateFolders) {
        Report(TemplatePictures(folder, problems), "picture", hasPicture, problems);
    }
    if (options.constants) {
        Report(ConstantPictures(), "picture", hasPicture, problems);
    }
    // Needs no switch: without source folders there are no calls to report.
    Report(
        SourceSounds(options.sourceFolders), "sound",
        [&sounds](const std::string& name) { return sounds.find(name) != sounds.end(); }, problems);
    return problems;
}
