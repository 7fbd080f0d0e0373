#pragma once

#include "tools/asset_check/name_reference.h"

#include <filesystem>
#include <string>
#include <vector>

// The pictures named by the character (sIcon, sDefaultBackground, sEffectRemoveIcon), stage
// (sIconPath) and item (sIcon) tables in `folder`, read with the game's own table code. A table
// file that is absent is skipped; one that does not parse is a problem, since its names cannot
// be checked.
NameReferences TablePictures(const std::filesystem::path& folder,
                             std::vector<std::string>& problems);
