#pragma once

#include "tools/asset_check/name_reference.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The named constants of a source tree (`constexpr int kHideSound = 5;`,
// `static constexpr std::string_view SE_06_B = "SE_06_B";`) by their unqualified name. A text
// value keeps its quotes, so `5` and `"5"` stay apart.
using SourceConstants = std::map<std::string, std::set<std::string>, std::less<>>;

// Source text with comments blanked out and line breaks kept, so positions keep their lines.
std::string WithoutComments(std::string_view text);

void CollectConstants(std::string_view text, SourceConstants& constants);

// The sounds asked for by the PlaySound, PlaySoundLoop and PlayMusic calls in `text`: a number
// names "SE-{0:00}" (music "BGM-{0:00}"), a text names itself, and a constant stands for each of
// its values (the file's own constant of that name when it has one, else every one in
// `constants`). An argument that is none of these (a variable, an expression) is decided at run
// time and is left out.
NameReferences SoundCalls(std::string_view file, std::string_view text,
                          const SourceConstants& constants);

// SoundCalls of every .cpp and .h file under the folders, their constants taken from all of them.
NameReferences SourceSounds(const std::vector<std::filesystem::path>& folders);
