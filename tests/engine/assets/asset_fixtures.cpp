/*
 * Produces sample assets for the asset tests, along with helpers to write and read files and to
 * count log lines. The picture goes through SDL_image's encoder and a temporary file, while sound
 * and font samples are assembled byte by byte. EveryType gathers the samples into one list of
 * container entries, in an order that tests compare against.
 */
#include "tests/engine/assets/asset_fixtures.h"

#include "tests/support/temp_dir.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace lumora::test {

namespace {

// Lowest byte first, as RIFF wants its numbers: 22050, or 0x5622, becomes 22 56 00 00.
void PutLittleEndian32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

}  // namespace

// Throws when SDL can't make or save the picture, so a caller never goes on with an empty one.
std::string AssetFixtures::Png(int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        throw std::runtime_error(SDL_GetError());
    }
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Steps down by pitch and not by width x 4, since SDL may pad the rows.
            std::uint8_t* pixel = pixels + y * surface->pitch + x * 4;
            // The colours vary with the place, so a swapped axis or channel shows: at x 2, y 1 the
            // pixel is 20, 20, 200, 253. The casts wrap for larger pictures, x 26 giving 260 - 256
            // = 4.
            pixel[0] = static_cast<std::uint8_t>(x * 10);
            pixel[1] = static_cast<std::uint8_t>(y * 20);
            pixel[2] = 200;
            pixel[3] = static_cast<std::uint8_t>(255 - x);
        }
    }
    const TempDir folder;
    const std::filesystem::path path = folder.Path() / "fixture.png";
    // The result is kept so that the surface is freed on both paths before a failure throws.
    const int saved = IMG_SavePNG(surface, path.string().c_str());
    SDL_FreeSurface(surface);
    if (saved != 0) {
        throw std::runtime_error(IMG_GetError());
    }
    return ReadFile(path);
}

// A complete mono file with 8 bytes of silence, which is four 16-bit samples.
std::string AssetFixtures::Wav() {
    std::string data(8, '\0');
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus 8 of data is 44.
    PutLittleEndian32(wav, static_cast<std::uint32_t>(36 + data.size()));
    wav += "WAVEfmt ";
    PutLittleEndian32(wav, 16);
    wav += std::string("\x01\x00\x01\x00", 4);  // PCM, mono
    PutLittleEndian32(wav, 22050);
    // Bytes per second: 22050 samples of 2 bytes.
    PutLittleEndian32(wav, 22050 * 2);
    wav += std::string("\x02\x00\x10\x00", 4);  // block align 2, 16 bits
    wav += "data";
    PutLittleEndian32(wav, static_cast<std::uint32_t>(data.size()));
    return wav + data;
}

// Just the start of an Ogg page padded with zeros to 28 bytes, with no sound in it. The explicit
// length keeps the zero byte inside the literal.
std::string AssetFixtures::Ogg() {
    return std::string("OggS\0\2", 6) + std::string(22, '\0');
}

// 16 bytes that begin like a TrueType file but hold no glyphs, so this can't be used to draw text.
std::string AssetFixtures::Ttf() {
    return std::string("\0\1\0\0\0\0", 6) + std::string(10, '\0');
}

std::vector<engine::ContainerEntry> AssetFixtures::EveryType() {
    using engine::AssetType;
    // The order matters: a container's first entry is its main asset, and a container test expects
    // that to be "stage".
    return {
        {"stage", AssetType::Text, "id\tname\n1\tアリエス\n"},
        {"C_01_Aries", AssetType::Texture, Png(3, 2)},
        {"SE-01", AssetType::Audio, Wav()},
        {"BGM-01", AssetType::Audio, Ogg()},
        {"character", AssetType::Template, R"({"name":"Character","children":[]})"},
        {"Home", AssetType::Scene, R"({"name":"Home","children":[{"name":"DynamicObject"}]})"},
        {"HomeConfig", AssetType::Config, R"([{"nID":1,"sName":"star"}])"},
        {"Font", AssetType::Font, Ttf()},
        {"Gray", AssetType::Material, R"({"shader":"Sprites/GrayScale","_GrayScale":1.0})"},
        {"GrayScale", AssetType::Shader, "Sprites/GrayScale"},
    };
}

// Makes the parent folders first and replaces an existing file, so a test can write the same path
// again with new content.
void AssetFixtures::WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Binary mode keeps the bytes as they are; a file that can't be opened gives an empty string.
std::string AssetFixtures::ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int AssetFixtures::CountLogged(const engine::LogCapture& log, engine::LogLevel level,
                               std::string_view fragment) {
    const auto lines = log.Lines();
    // A line counts once if its level is exactly the given one and the fragment occurs anywhere in
    // its text.
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    }));
}

}  // namespace lumora::test
