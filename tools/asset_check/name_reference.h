#pragma once

#include <string>
#include <vector>

// One name that the game's data or code uses to find a picture or a sound, with where it stands
// ("assets/resources/staticdata/item.txt:3: item table column sIcon").
struct NameReference {
    std::string place;
    std::string name;
};

using NameReferences = std::vector<NameReference>;
