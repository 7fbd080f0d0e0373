/*
 * Checks the path from source files to packed containers in two layers. SourceMapping::Map turns a
 * source path into a container path and an asset name, and SourceMapping::Pack adds the file's
 * text to settle the type and payload. ContainerPacker then applies this to whole source folders
 * and brings an output folder into line with them, reporting what it wrote, left alone, removed or
 * refused. The packer tests run it on temporary folders and read the results back from disk.
 */
#include "engine/assets/container_packer.h"
#include "engine/assets/container_reader.h"
#include "engine/assets/source_mapping.h"
#include "tests/engine/assets/asset_fixtures.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::AssetType;
using engine::ContainerPacker;
using engine::SourceMapping;
using lumora::test::AssetFixtures;

// The type is compared only when json is false, because a path alone does not settle the type of a
// JSON source.
struct MappingCase {
    const char* source;
    const char* container;
    const char* assetName;
    bool json;
    AssetType type;
};

TEST(SourceMappingTest, PathsMapToLowerCaseContainersNamedAfterTheFile) {
    // The container path is lower-cased as a whole and its last extension replaced, while the
    // asset name keeps its case and loses the inner suffix too: C_01_Aries.tex.png goes to
    // c_01_aries.tex.android but is named C_01_Aries. The TTF row shows that the extension is
    // matched in any case.
    const MappingCase cases[] = {
        {"resources/staticdata/stage.txt", "resources/staticdata/stage.android", "stage", false,
         AssetType::Text},
        {"resources/textures/C_01_Aries.tex.png", "resources/textures/c_01_aries.tex.android",
         "C_01_Aries", false, AssetType::Texture},
        {"resources/sound/SE-01.x.wav", "resources/sound/se-01.x.android", "SE-01", false,
         AssetType::Audio},
        {"resources/sound/BGM-01.x.ogg", "resources/sound/bgm-01.x.android", "BGM-01", false,
         AssetType::Audio},
        {"DynamicFont/Rounded.TTF", "dynamicfont/rounded.android", "Rounded", false,
         AssetType::Font},
        {"resources/prefab/character.x.json", "resources/prefab/character.x.android", "character",
         true, AssetType::Text},
    };
    for (const MappingCase& c : cases) {
        const std::optional<SourceMapping::Target> target = SourceMapping::Map(c.source);
        ASSERT_TRUE(target) << c.source;
        EXPECT_EQ(target->container, c.container);
        EXPECT_EQ(target->assetName, c.assetName);
        EXPECT_EQ(target->json, c.json) << c.source;
        if (!c.json) {
            EXPECT_EQ(target->type, c.type) << c.source;
        }
    }
    // An unhandled extension, a dot file and a name without an extension all map to nothing, which
    // means the file is skipped rather than reported as an error.
    for (const char* skipped : {"art/star.svg", "resources/.gitkeep", "README.md", "noext"}) {
        EXPECT_FALSE(SourceMapping::Map(skipped)) << skipped;
    }
}

TEST(SourceMappingTest, JsonTypeComesFromItsTypeFieldOrItsPath) {
    struct JsonCase {
        const char* source;
        const char* text;
        AssetType type;
        const char* payload;  // null: the source bytes
    };
    // A "type" field that names an asset type decides first, otherwise the path does. Shader
    // sources are reduced to the bare shader name, taken from a JSON string or from the "name" of
    // an object; the other kinds keep their source bytes unchanged.
    const JsonCase cases[] = {
        {"resources/prefab/character.x.json", R"({"name":"character"})", AssetType::Template,
         nullptr},
        {"resources/scenes/scene/Home.scene.json", R"({"name":"Home"})", AssetType::Scene, nullptr},
        {"resources/uiresources/config/Panel_Home.config.json", "[]", AssetType::Config, nullptr},
        {"resources/scenes/fbx/materials/Gray.mat.json", "{}", AssetType::Material, nullptr},
        {"resources/scenes/shader/Gray.shader.json", R"("Sprites/GrayScale")", AssetType::Shader,
         "Sprites/GrayScale"},
        {"resources/scenes/shader/Cut.shader.json", R"({"name":"Shader Forge/SpriteCutout"})",
         AssetType::Shader, "Shader Forge/SpriteCutout"},
        {"Loading/Panel_FullScreen_Loading.json", R"({"type":"template","name":"p"})",
         AssetType::Template, nullptr},
        // A "type" naming no asset type belongs to the tree.
        {"resources/prefab/star.x.json", R"({"type":"Sprite"})", AssetType::Template, nullptr},
    };
    for (const JsonCase& c : cases) {
        // The mapping is dereferenced without a check, so each source in these tables must be one
        // that Map accepts.
        const SourceMapping::Packed packed =
            SourceMapping::Pack(*SourceMapping::Map(c.source), c.text);
        ASSERT_TRUE(packed.error.empty()) << c.source << ": " << packed.error;
        EXPECT_EQ(packed.entry.type, c.type) << c.source;
        EXPECT_EQ(packed.entry.payload, c.payload != nullptr ? c.payload : c.text) << c.source;
    }
    // Three ways to fail: neither the text nor the path gives a type, the type named is not one a
    // JSON source can supply, and a shader source is a number where a name is needed.
    for (const auto& [source, text] :
         {std::pair{"untyped.json", "{}"}, std::pair{"t.json", R"({"type":"texture"})"},
          std::pair{"s.shader.json", "42"}}) {
        EXPECT_FALSE(SourceMapping::Pack(*SourceMapping::Map(source), text).error.empty())
            << source;
    }
}

class ContainerPackerTest : public testing::Test {
protected:
    // Returns the full path so that a test can delete the source again later.
    fs::path Source(const std::string& relative, const std::string& bytes) {
        const fs::path path = m_sources.Path() / relative;
        AssetFixtures::WriteFile(path, bytes);
        return path;
    }
    ContainerPacker::Report Pack() {
        // The inner list holds folders to leave out of the walk, so nothing under builtin reaches
        // the output.
        return ContainerPacker::Pack({{m_sources.Path(), {m_sources.Path() / "builtin"}}},
                                     m_out.Path());
    }

    lumora::test::TempDir m_sources;
    // Kept apart from the sources, and alive for the whole test, so that a second Pack() meets the
    // containers the first one wrote.
    lumora::test::TempDir m_out;
};

TEST_F(ContainerPackerTest, PacksReadableContainersAndRewritesOnlyChangedOnes) {
    Source("resources/staticdata/stage.txt", "id\n1\n");
    Source("resources/textures/C_01_Aries.tex.png", AssetFixtures::Png(2, 2));
    Source("resources/prefab/character.x.json", R"({"name":"character"})");
    Source("builtin/Loading/Panel.json", R"({"type":"template"})");
    ContainerPacker::Report first = Pack();
    ASSERT_TRUE(first.Ok()) << first.errors.front();
    // Three of the four sources count, since the one under builtin is left out.
    EXPECT_EQ(first.written, 3u);
    EXPECT_FALSE(fs::exists(m_out.Path() / "builtin"));

    const auto read = engine::ContainerReader::ReadFile(
        m_out.Path() / "resources/textures/c_01_aries.tex.android");
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.assets.front()->Name(), "C_01_Aries");
    EXPECT_EQ(read.assets.front()->Texture()->width, 2);

    // Only this source changes, so the second run must write one container and leave the other two
    // as they are. Reading the file back proves that the new text reached the disk.
    Source("resources/staticdata/stage.txt", "id\n2\n");
    const ContainerPacker::Report second = Pack();
    ASSERT_TRUE(second.Ok());
    EXPECT_EQ(second.written, 1u);
    EXPECT_EQ(second.unchanged, 2u);
    const auto stage =
        engine::ContainerReader::ReadFile(m_out.Path() / "resources/staticdata/stage.android");
    EXPECT_EQ(*stage.assets.front()->Text(), "id\n2\n");
}

TEST_F(ContainerPackerTest, RemovesContainersWhoseSourceIsGone) {
    const fs::path gone = Source("resources/prefab/effects/old.x.json", "{}");
    Source("resources/staticdata/stage.txt", "x");
    ASSERT_TRUE(Pack().Ok());
    fs::remove(gone);
    const ContainerPacker::Report report = Pack();
    EXPECT_TRUE(report.Ok());
    EXPECT_EQ(report.removed, 1u);
    // The removed container was the only one below prefab, so its emptied parent folders must go
    // as well, not just the file.
    EXPECT_FALSE(fs::exists(m_out.Path() / "resources/prefab"));
    EXPECT_TRUE(fs::exists(m_out.Path() / "resources/staticdata/stage.android"));
}

TEST_F(ContainerPackerTest, RefusesBadSourcesNamingTheFile) {
    struct Bad {
        const char* relative;
        std::string bytes;
    };
    // The 1000 brackets are balanced, so only their depth can get that source refused. The other
    // rows are unfinished JSON and files whose content does not match their extension.
    const Bad cases[] = {
        {"resources/prefab/broken.x.json", R"({"name": "broken",)"},
        {"resources/scenes/scene/deep.scene.json", std::string(500, '[') + std::string(500, ']')},
        {"resources/textures/broken.tex.png", "not a png at all, just words"},
        {"resources/sound/broken.x.wav", "not a wave"},
    };
    for (const Bad& bad : cases) {
        // Fresh folders for each case keep the counts exact and stop one case's output from
        // showing up in the next.
        const lumora::test::TempDir sources;
        const lumora::test::TempDir out;
        const fs::path path = sources.Path() / bad.relative;
        AssetFixtures::WriteFile(path, bad.bytes);
        // A good neighbour shows that a refused source does not stop the run: one error and one
        // written container are expected together.
        AssetFixtures::WriteFile(sources.Path() / "good.txt", "fine");
        const ContainerPacker::Report report =
            ContainerPacker::Pack({{sources.Path(), {}}}, out.Path());
        ASSERT_EQ(report.errors.size(), 1u) << bad.relative;
        EXPECT_NE(report.errors.front().find(path.string()), std::string::npos)
            << report.errors.front();
        EXPECT_EQ(report.written, 1u);
        // The mapping tells where the container would have gone, and nothing may be left there.
        EXPECT_FALSE(fs::exists(out.Path() / SourceMapping::Map(bad.relative)->container));
    }
}

TEST_F(ContainerPackerTest, TwoSourcesForOneContainerAreRefused) {
    Source("resources/textures/Star.tex.png", AssetFixtures::Png(1, 1));
    // The two names differ only in case, so they meet once lower-cased. Putting them in separate
    // roots means the clash has to be noticed across all the roots of one call, and it is reported
    // once for the pair.
    const lumora::test::TempDir generated;
    AssetFixtures::WriteFile(generated.Path() / "resources/textures/star.tex.png",
                             AssetFixtures::Png(1, 1));
    const ContainerPacker::Report report =
        ContainerPacker::Pack({{m_sources.Path(), {}}, {generated.Path(), {}}}, m_out.Path());
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors.front().find("both map to resources/textures/star.tex.android"),
              std::string::npos);
}

TEST_F(ContainerPackerTest, MissingOrEmptySourcesSucceedWithNothing) {
    // The first root does not exist and the second has no files in it; neither counts as an error.
    const ContainerPacker::Report report = ContainerPacker::Pack(
        {{m_sources.Path() / "absent", {}}, {m_sources.Path(), {}}}, m_out.Path());
    EXPECT_TRUE(report.Ok());
    EXPECT_EQ(report.written + report.unchanged + report.removed, 0u);
}

}  // namespace
