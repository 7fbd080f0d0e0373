/*
 * Checks that ContainerReader turns container bytes into typed assets and refuses damaged ones
 * with a useful message. Valid containers come from EncodeContainer; the bad ones are made by
 * cutting or editing those bytes, or by encoding payloads that do not fit their type. Decode works
 * on bytes in memory, while ReadFile takes a path and can report progress. A failed read must
 * carry an error and no assets, even if some entries were sound.
 */
#include "engine/assets/container_reader.h"
#include "engine/assets/container_format.h"
#include "engine/assets/container_writer.h"
#include "engine/assets/fnv1a.h"
#include "tests/engine/assets/asset_fixtures.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Asset;
using engine::AssetType;
using engine::ContainerEntry;
using engine::ContainerReader;
using lumora::test::AssetFixtures;

// Audio and font assets hold unsigned bytes while payloads are strings, so this makes the two
// comparable. The braces select the constructor that takes an iterator range, as string iterators
// cannot serve as byte values.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(ContainerReaderTest, EveryAssetTypeSurvivesARoundTrip) {
    const std::vector<ContainerEntry> entries = AssetFixtures::EveryType();
    const ContainerReader::Result read = ContainerReader::Decode(engine::EncodeContainer(entries));
    ASSERT_TRUE(read.Ok()) << read.error;
    // Must hold before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(read.assets.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Asset& asset = *read.assets[i];
        const ContainerEntry& entry = entries[i];
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(asset.Name(), entry.name);
        EXPECT_EQ(asset.Type(), entry.type);
        switch (entry.type) {
            case AssetType::Text:
                ASSERT_NE(asset.Text(), nullptr);
                EXPECT_EQ(*asset.Text(), entry.payload);
                break;
            case AssetType::Audio:
                ASSERT_NE(asset.Audio(), nullptr);
                EXPECT_EQ(*asset.Audio(), Bytes(entry.payload));
                break;
            case AssetType::Font:
                ASSERT_NE(asset.Font(), nullptr);
                EXPECT_EQ(*asset.Font(), Bytes(entry.payload));
                break;
            case AssetType::Shader:
                ASSERT_NE(asset.ShaderName(), nullptr);
                EXPECT_EQ(*asset.ShaderName(), entry.payload);
                break;
            // The payload is a PNG but the asset holds decoded pixels, so the two cannot be
            // compared directly; the next test checks the pixels.
            case AssetType::Texture:
                ASSERT_NE(asset.Texture(), nullptr);
                break;
            // The remaining kinds hold JSON. They are compared as parsed values, and Text() must
            // be null because an asset answers only for its own kind of content.
            default:
                ASSERT_NE(asset.Json(), nullptr);
                EXPECT_EQ(*asset.Json(), nlohmann::json::parse(entry.payload));
                EXPECT_EQ(asset.Text(), nullptr);
        }
    }
}

TEST(ContainerReaderTest, TextureDecodesToRgbaRowsTopDown) {
    const ContainerReader::Result read = ContainerReader::Decode(
        engine::EncodeContainer({{"tex", AssetType::Texture, AssetFixtures::Png(3, 2)}}));
    ASSERT_TRUE(read.Ok()) << read.error;
    const engine::TextureData* texture = read.assets.front()->Texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 3);
    EXPECT_EQ(texture->height, 2);
    ASSERT_EQ(texture->pixels.size(), 3u * 2u * 4u);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Rows are packed without padding at four bytes a pixel. Pixel (2, 1) starts at (1 * 3
            // + 2) * 4 = 20 and must read 20, 20, 200, 253. Green depends on y alone, so rows
            // stored bottom-up would fail.
            const std::uint8_t* pixel = &texture->pixels[static_cast<std::size_t>((y * 3 + x) * 4)];
            EXPECT_EQ(pixel[0], x * 10);
            EXPECT_EQ(pixel[1], y * 20);
            EXPECT_EQ(pixel[2], 200);
            EXPECT_EQ(pixel[3], 255 - x);
        }
    }
}

TEST(ContainerReaderTest, TruncatedAnywhereIsAFailedOpen) {
    const std::string whole = engine::EncodeContainer(AssetFixtures::EveryType());
    const std::size_t header = engine::container_format::kHeaderSize;
    // The cuts fall at nothing at all, inside the header, right after it, early in the content,
    // halfway and one byte before the end.
    for (const std::size_t length : {std::size_t{0}, std::size_t{3}, header - 1, header, header + 2,
                                     header + 9, whole.size() / 2, whole.size() - 1}) {
        const ContainerReader::Result read = ContainerReader::Decode(whole.substr(0, length));
        EXPECT_FALSE(read.Ok()) << "kept " << length << " bytes";
        EXPECT_TRUE(read.assets.empty());
    }
}

// Rewrites the content of a container and fixes its length and checksum, so only the asset
// itself is at fault.
std::string Resealed(const std::string& content) {
    // An empty container supplies a valid magic and version; cutting it to the header drops its
    // own content.
    std::string file = engine::EncodeContainer({});
    file.resize(engine::container_format::kHeaderSize);
    // The content length sits in bytes 8 to 15, lowest byte first: a length of 300 (0x12c) gives
    // 0x2c, 0x01 and six zeros.
    for (int i = 0; i < 8; ++i) {
        file[8 + i] =
            static_cast<char>((static_cast<std::uint64_t>(content.size()) >> (8 * i)) & 0xff);
    }
    // The checksum covers the content only and fills bytes 16 to 23 in the same order. Without it
    // the reader would stop at a checksum mismatch and never reach the edited entry.
    const std::uint64_t sum = engine::Fnv1a64(content);
    for (int i = 0; i < 8; ++i) {
        file[16 + i] = static_cast<char>((sum >> (8 * i)) & 0xff);
    }
    return file + content;
}

// Matching a fragment of the message proves that the container failed for the intended reason and
// not for some other fault on the way.
struct BadContainer {
    const char* what;
    std::string bytes;
    const char* reason;  // a fragment of the error text
};

std::vector<BadContainer> BadContainers() {
    const std::string good = engine::EncodeContainer({{"a", AssetType::Text, "hello"}});
    const std::size_t header = engine::container_format::kHeaderSize;
    std::string wrongMagic = good;
    wrongMagic[0] = 'X';
    std::string wrongVersion = good;
    wrongVersion[4] = 2;
    std::string badChecksum = good;
    // Flips one bit and leaves the stored checksum as it was.
    badChecksum.back() ^= 0x01;
    // Works on the content without its header, where offset 4 is the type of the first entry.
    std::string unknownType = good.substr(header);
    unknownType[4] = 42;
    // Valid JSON apart from its depth. A parser that recursed once per bracket would need 100000
    // nested calls, so the reader has to give up at its limit of 128.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The encoder does not judge payloads, so the header and checksum are right and only the asset
    // is at fault.
    const auto one = [](AssetType type, std::string payload) {
        return engine::EncodeContainer({{"x", type, std::move(payload)}});
    };
    std::string png = AssetFixtures::Png(4, 4);
    std::string corruptPng = png;
    // The closing IEND chunk of a PNG takes 12 bytes, so losing 20 also cuts into the chunk before
    // it. The signature and size at the front stay intact.
    corruptPng.resize(png.size() - 20);
    std::string hugePng = png;
    // Offset 16 is the top byte of the big-endian width, after the 8-byte signature and the
    // chunk's length and type. The width turns from 4 into 2130706436, and the reader must name
    // the size as the problem.
    hugePng[16] = 0x7f;  // width far beyond any texture
    return {
        {"wrong magic", wrongMagic, "wrong magic"},
        {"wrong version", wrongVersion, "version 2"},
        {"bad checksum", badChecksum, "checksum mismatch"},
        {"trailing bytes", good + "x", "trailing bytes"},
        {"no asset", engine::EncodeContainer({}), "holds no asset"},
        {"unknown type", Resealed(unknownType), "unknown type 42"},
        {"duplicate name",
         engine::EncodeContainer({{"a", AssetType::Text, "1"}, {"a", AssetType::Text, "2"}}),
         "appears twice"},
        {"empty name", engine::EncodeContainer({{"", AssetType::Text, "x"}}), "no valid name"},
        {"not a PNG", one(AssetType::Texture, "GIF89a, not a picture at all, no sir"),
         "is not a PNG"},
        {"corrupt PNG", one(AssetType::Texture, corruptPng), "does not decode"},
        {"absurd PNG size", one(AssetType::Texture, hugePng), "unsupported size"},
        {"JSON that does not parse", one(AssetType::Template, R"({"name": )"),
         "JSON does not parse"},
        {"JSON nested absurdly deep", one(AssetType::Scene, deep), "nests deeper than 128"},
        {"audio that is no WAV or Ogg", one(AssetType::Audio, "MThd, a MIDI file"),
         "neither WAV nor Ogg"},
        {"font that is no font", one(AssetType::Font, "<svg>not a font</svg>"), "not a TrueType"},
        {"shader without a name", one(AssetType::Shader, ""), "has no name"},
    };
}

TEST(ContainerReaderTest, MalformedContainersAreFailedOpens) {
    for (const BadContainer& bad : BadContainers()) {
        const ContainerReader::Result read = ContainerReader::Decode(bad.bytes);
        EXPECT_FALSE(read.Ok()) << bad.what;
        EXPECT_FALSE(read.error.empty()) << bad.what;
        // The fragment is searched for because the full message may hold more, such as the asset's
        // name.
        EXPECT_NE(read.error.find(bad.reason), std::string::npos) << bad.what << ": " << read.error;
        EXPECT_TRUE(read.assets.empty()) << bad.what;
    }
}

TEST(ContainerReaderTest, ReadingAFileReportsProgressBelowOne) {
    const lumora::test::TempDir folder;
    const auto path = folder.Path() / "stage.android";
    AssetFixtures::WriteFile(path, engine::EncodeContainer(AssetFixtures::EveryType()));
    std::atomic<float> progress{0.0f};
    const ContainerReader::Result read = ContainerReader::ReadFile(path, &progress);
    ASSERT_TRUE(read.Ok()) << read.error;
    // The reader gets past half but leaves 1.0 unset, which fits the rule that an open request
    // shows 1.0 only when it is done.
    EXPECT_GT(progress.load(), 0.5f);
    EXPECT_LT(progress.load(), 1.0f);
}

TEST(ContainerReaderTest, MissingFileNamesThePath) {
    // Also shows that the progress pointer may be left out.
    const ContainerReader::Result read = ContainerReader::ReadFile("/nonexistent/x.android");
    EXPECT_FALSE(read.Ok());
    EXPECT_NE(read.error.find("/nonexistent/x.android"), std::string::npos);
}

}  // namespace
