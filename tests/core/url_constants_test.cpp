/*
 * Checks how resource names become paths. The full path joins the data folder, the lower-cased
 * name and the container extension, while the scene builders only put a name between a fixed
 * folder and an ending. Both folders come from static settings, which each test sets before it
 * asks for a path.
 */
#include "core/url_constants.h"

#include "engine/assets/data_paths.h"
#include "engine/platform/user_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(URLConstantsTest, FullPathIsTheLowerCaseContainerInTheDataFolder) {
    engine::DataPaths::SetData("/opt/Lumora/data");
    // Lower-casing applies to the resource name alone: the capital L of the data folder survives.
    EXPECT_EQ(URLConstants::GetResourceFullPath("resources/textures/C_01_Aries.tex"),
              "/opt/Lumora/data/resources/textures/c_01_aries.tex.android");
    EXPECT_EQ(URLConstants::GetExtension(), ".android");
    EXPECT_EQ(URLConstants::InternalPath(), "/opt/Lumora/data");
}

TEST(URLConstantsTest, ExternalPathIsTheUserDataHome) {
    engine::UserPaths::SetDataHomeOverride("/tmp/lumora-home");
    // Compares with DataHome instead of a literal, so the test holds whatever DataHome makes of
    // the override.
    EXPECT_EQ(URLConstants::ExternalPath(), engine::UserPaths::DataHome());
}

TEST(URLConstantsTest, PathBuilders) {
    struct Case {
        std::string built;
        std::string expected;
    };
    // These builders keep the case of their argument, so "Home" stays capitalised, and they add no
    // container extension.
    const Case cases[] = {
        {URLConstants::GetScenePath("Home"), "resources/scenes/scene/Home.scene"},
        {URLConstants::GetSceneConfigPath("Home"),
         "resources/scenes/config/sceneconfig/Home.config"},
        {URLConstants::GetSceneDynamicPath("tree01"),
         "resources/scenes/config/dynamicdependencies/tree01.config"},
        {URLConstants::GetSceneTexturePath("sky"), "resources/scenes/texture/sky.tex"},
        {URLConstants::GetSceneShaderPath("fx"), "resources/scenes/shader/fx.shader"},
        {URLConstants::GetSceneMaterialsPath("m"), "resources/scenes/fbx/materials/m.mat"},
        {URLConstants::GetScenePrefabPath("tree", "oak"), "resources/scenes/prefab/tree/oak.x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.built, c.expected);
    }
}

}  // namespace
