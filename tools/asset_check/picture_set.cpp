/*
 * Builds the set of picture names by listing folders, without descending into subfolders.
 */
#include "tools/asset_check/picture_set.h"

#include <system_error>

PictureSet PictureSet::FromFolders(const std::vector<std::filesystem::path>& folders) {
    PictureSet set;
    for (const auto& folder : folders) {
        std::error_code error;
        // A folder that cannot be opened adds no names, and the loop goes on to the next.
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            const std::string file = it->path().filename().string();
            const std::string extension = it->path().extension().string();
            // A leading dot would leave an empty name below.
            if (!it->is_regular_file() || file.starts_with('.') ||
                (extension != ".svg" && extension != ".png")) {
                continue;
            }
            // "icon.big.png" becomes "icon".
            set.Add(file.substr(0, file.find('.')));
        }
    }
    return set;
}
