#pragma once

#include "tools/asset_check/name_reference.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The pictures named by a template or scene tree: every "sprite" or "texture" text field and
// every texture of a material's "textures", placed by the path of object names that holds it
// ("Character/Root/Icon"). `file` is how the places name the source.
NameReferences TreePictures(std::string_view file, std::string_view text,
                            std::vector<std::string>& problems);

// TreePictures of every .json file under `folder`, in path order.
NameReferences TemplatePictures(const std::filesystem::path& folder,
                                std::vector<std::string>& problems);
