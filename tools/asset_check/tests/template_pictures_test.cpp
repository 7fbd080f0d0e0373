/*
 * Feeds JSON text straight to the tree reader, without files, and compares the places and names it
 * finds. The cases cover nested object paths, the two ways a tree counts as a scene, and text that
 * does not parse.
 */
#include "tools/asset_check/template_pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pair = std::pair<std::string, std::string>;

// Turns references into pairs so that a whole result can be compared at once, order included.
std::vector<Pair> Found(std::string_view file, std::string_view json,
                        std::vector<std::string>& problems) {
    std::vector<Pair> out;
    for (const auto& reference : TreePictures(file, json, problems)) {
        out.emplace_back(reference.place, reference.name);
    }
    return out;
}

TEST(TemplatePictures, PlacesEachPictureAtTheObjectThatHoldsIt) {
    // "Dissolve" is named but has no components or children, so its texture is placed at Spark.
    // The number under "sprite" next to E_Dot is not text and must give no reference.
    const char* json = R"({
      "type": "template",
      "name": "Effect",
      "components": [{"type": "SpriteRenderer", "sprite": "E_Glow"}],
      "children": [
        {"name": "Ring", "children": [
          {"name": "Spark", "components": [
            {"type": "SpriteRenderer", "sprite": "E_Sparkle",
             "material": {"name": "Dissolve", "textures": {"_DissolveTex": "Dissolve"}}},
            {"type": "Custom", "texture": "E_Dot", "sprite": 3}
          ]}
        ]}
      ]
    })";
    std::vector<std::string> problems;
    // The order follows the file: E_Sparkle stands before the material in its component, and E_Dot
    // is in the component after it.
    const std::vector<Pair> expected = {
        {"fx.x.json: template object \"Effect\"", "E_Glow"},
        {"fx.x.json: template object \"Effect/Ring/Spark\"", "E_Sparkle"},
        {"fx.x.json: template object \"Effect/Ring/Spark\"", "Dissolve"},
        {"fx.x.json: template object \"Effect/Ring/Spark\"", "E_Dot"},
    };
    EXPECT_EQ(Found("fx.x.json", json, problems), expected);
    EXPECT_TRUE(problems.empty());
}

TEST(TemplatePictures, ScenesAreNamedAsScenes) {
    std::vector<std::string> problems;
    // The empty "children" array is what makes this a scene object; without it the name "A" would
    // not enter the path.
    const std::vector<Pair> byExtension = {{"a.scene.json: scene object \"A\"", "P"}};
    EXPECT_EQ(Found("a.scene.json", R"({"name": "A", "children": [], "sprite": "P"})", problems),
              byExtension);
    // This file name has no ".scene" part, so the "type" field alone makes it a scene.
    const std::vector<Pair> byType = {{"b.json: scene object \"B\"", "P"}};
    EXPECT_EQ(Found("b.json", R"({"type": "scene", "name": "B", "children": [], "sprite": "P"})",
                    problems),
              byType);
}

TEST(TemplatePictures, TreeThatDoesNotParseIsAProblem) {
    std::vector<std::string> problems;
    // The text breaks off after the "sprite" key. Nothing from the part before the break is
    // reported.
    EXPECT_TRUE(Found("bad.x.json", R"({"name": "A", "sprite": )", problems).empty());
    EXPECT_EQ(problems,
              std::vector<std::string>{
                  "bad.x.json: does not parse as JSON, so its pictures cannot be checked"});
}

}  // namespace
