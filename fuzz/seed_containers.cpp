// Writes the seed corpus of fuzz_container_reader: one small container of each asset type and one
// holding them all, made with the engine's own writer. Run by hand when the format changes:
//   fuzz_seed_containers fuzz/corpus/fuzz_container_reader
#include "engine/assets/container_writer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// Draws a 2 by 2 opaque single-colour picture and encodes it in memory. An empty string means that
// the surface, the stream or the encoding failed, and main then writes no seed at all.
std::string TinyPng() {
    const std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return {};
    }
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 200, 120, 40, 255));
    std::array<char, 4096> buffer{};
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The last argument 0 leaves the stream open after saving, because the length is still to be
    // read from it.
    if (out == nullptr || IMG_SavePNG_RW(surface.get(), out, 0) != 0) {
        if (out != nullptr) {
            SDL_RWclose(out);
        }
        return {};
    }
    // The picture was written from offset 0, so the stream position is its encoded length. It has
    // to be read before the close; the rest of the 4096-byte buffer is left out.
    const auto size = static_cast<std::size_t>(SDL_RWtell(out));
    SDL_RWclose(out);
    return {buffer.data(), size};
}

std::string TinyWav() {
    std::string wav = "RIFF";
    // The explicit length matters: these bytes contain zeros, and a plain literal would stop at
    // the first one, giving 1 byte here instead of 4.
    wav += std::string("\x24\x00\x00\x00", 4);
    wav += "WAVEfmt ";
    wav += std::string(
        "\x10\x00\x00\x00\x01\x00\x01\x00\x44\xac\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00", 20);
    wav += "data";
    wav += std::string("\x00\x00\x00\x00", 4);
    return wav;
}

// The length 12 is spelled out because the first byte is zero, so a plain literal would give an
// empty string.
std::string TinyFont() {
    return std::string("\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 12);
}

bool Write(const std::filesystem::path& path, const std::string& bytes) {
    // An open that fails leaves the stream in a failed state, which the write keeps, so the result
    // is false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    const std::string png = TinyPng();
    if (png.empty()) {
        std::fprintf(stderr, "cannot encode the seed picture: %s\n", SDL_GetError());
        return 1;
    }
    using engine::AssetType;
    // The template's sprite names the texture entry, so that reference has a match only in the
    // container holding every entry.
    const std::vector<engine::ContainerEntry> every = {
        {"stage", AssetType::Text, "id\tsName\n1\tStage 01\n"},
        {"C_01_Aries", AssetType::Texture, png},
        {"SE-01", AssetType::Audio, TinyWav()},
        {"character", AssetType::Template,
         R"({"name":"Root","components":[{"type":"SpriteRenderer","sprite":"C_01_Aries"}],)"
         R"("children":[{"name":"Icon","position":[0,0.5,0]}]})"},
        {"GameScene", AssetType::Scene, R"({"name":"GameScene","children":[]})"},
        {"Config", AssetType::Config, R"({"steps":[1,2,3],"weight":0.5})"},
        {"Font", AssetType::Font, TinyFont()},
        {"Gray", AssetType::Material, R"({"name":"Gray","floats":{"_GrayScale":1}})"},
        {"Shader", AssetType::Shader, "Sprites/Default"},
    };
    bool ok = true;
    for (const engine::ContainerEntry& entry : every) {
        // Write stands before the && so that it still runs after an earlier failure; one bad file
        // does not stop the others, but the exit code becomes 1.
        ok = Write(dir / ("seed-" + entry.name + ".android"), engine::EncodeContainer({entry})) &&
             ok;
    }
    ok = Write(dir / "seed-every-type.android", engine::EncodeContainer(every)) && ok;
    return ok ? 0 : 1;
}
