/*
 * Checks that the container reader refuses a picture whose compressed data is far too small for
 * the size it declares, and still accepts honest ones. The small PNGs are put together by hand,
 * because an encoder would not write a header that disagrees with its data. PutChunk adds the
 * length and checksum to each part, Png joins the parts, and Open wraps the result in a container
 * and decodes it. The same 18 bytes serve a false size and a true one, so the size is what
 * decides.
 */
#include "engine/assets/container_reader.h"
#include "engine/assets/container_writer.h"
#include "tests/engine/assets/asset_fixtures.h"
#include "tests/support/temp_dir.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

using engine::AssetType;
using engine::ContainerReader;
using lumora::test::AssetFixtures;

// zlib's best effort on 1040 zero bytes: the image data of a transparent 16 x 16 RGBA picture.
constexpr std::string_view kZeroRows{
    "\x78\xda\x63\x60\x18\x05\xa3\x60\x14\x8c\x02\x08\x00\x00\x04\x10\x00\x01", 18};

// Highest byte first, as PNG wants its numbers: 8192, or 0x2000, becomes 00 00 20 00.
void PutBigEndian32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xff));
    }
}

// The CRC-32 that PNG uses, worked out bit by bit without a table.
std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char c : bytes) {
        // The cast keeps a byte above 0x7f from being sign-extended into the upper bits where char
        // is signed.
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            // 0 minus the low bit is all ones when the bit is set and 0 otherwise, so the constant
            // is mixed in just for a set bit, without a branch.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// The length counts the data alone, while the checksum covers the type and the data. A slip in
// either would get the picture refused for the wrong reason.
void PutChunk(std::string& png, std::string_view type, std::string_view data) {
    PutBigEndian32(png, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type) + std::string(data);
    png += body;
    PutBigEndian32(png, Crc32(body));
}

// A well-formed 8-bit RGBA PNG that declares `width` x `height` around the given image data.
std::string Png(std::uint32_t width, std::uint32_t height, std::string_view imageData) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBigEndian32(header, width);
    PutBigEndian32(header, height);
    // The explicit length is needed: the bytes hold zeros, at which a plain C string would end.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", imageData);
    PutChunk(png, "IEND", "");
    return png;
}

ContainerReader::Result Open(const std::string& png) {
    return ContainerReader::Decode(engine::EncodeContainer({{"picture", AssetType::Texture, png}}));
}

// The declared size needs 8192 x 8192 x 4 = 268,435,456 bytes of pixels, while deflate expands
// about 1032 to 1 at best, so 18 bytes can yield less than 19 KB.
TEST(AssetDecoderTest, PictureDeclaringFarMorePixelsThanItsDataCanHoldIsRefused) {
    const std::string container =
        engine::EncodeContainer({{"picture", AssetType::Texture, Png(8192, 8192, kZeroRows)}});
    ASSERT_LT(container.size(), 200u);
    const ContainerReader::Result read = ContainerReader::Decode(container);
    EXPECT_FALSE(read.Ok());
    EXPECT_TRUE(read.assets.empty());
    EXPECT_NE(read.error.find("texture 'picture' has too little image data for its size "
                              "8192x8192: 18 bytes"),
              std::string::npos)
        << read.error;
}

TEST(AssetDecoderTest, TheSameDataAtItsTrueSizeDecodes) {
    // 16 rows of one filter byte and 16 x 4 pixel bytes make 16 x 65 = 1040, just what the data
    // unpacks to.
    const ContainerReader::Result read = Open(Png(16, 16, kZeroRows));
    ASSERT_TRUE(read.Ok()) << read.error;
    ASSERT_EQ(read.assets.size(), 1u);
}

// A flat picture is the compressor's best case: the rule must leave the encoder's output alone.
TEST(AssetDecoderTest, LargeFlatPictureFromTheEncoderDecodes) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_FillRect(surface, nullptr, 0);
    const lumora::test::TempDir folder;
    const std::filesystem::path path = folder.Path() / "flat.png";
    const int saved = IMG_SavePNG(surface, path.string().c_str());
    // Freed before the result is checked, because a failed ASSERT leaves the function at once.
    SDL_FreeSurface(surface);
    ASSERT_EQ(saved, 0) << IMG_GetError();
    const std::string png = AssetFixtures::ReadFile(path);
    // Makes sure the case is a hard one: 16,777,216 bytes of pixels must have shrunk to under
    // 33,554, more than 500 to 1.
    ASSERT_LT(png.size(), std::size_t{2048} * 2048 * 4 / 500) << "the encoder compressed it hard";
    const ContainerReader::Result read = Open(png);
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.assets.size(), 1u);
}

}  // namespace
