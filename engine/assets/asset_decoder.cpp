/*
 * Turns one stored payload into an Asset or an error text. Decode wraps DecodeUnguarded, which
 * chooses the path by asset type: pictures go through DecodePng, JSON through ParseJson, and the
 * other types are copied, after a short check for audio, fonts and shader names. Tests on the raw
 * bytes (picture size, amount of image data, JSON nesting) run before SDL_image or the JSON parser
 * sees the content. A failure comes back as a Result with a null asset, built by Fail.
 */
#include "engine/assets/asset_decoder.h"

#include "engine/assets/container_format.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <utility>

namespace engine {

namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

// The caller must make sure that four bytes exist at `at`. The bytes 00 00 01 00 give 256.
std::uint32_t ReadBigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Without the cast a byte of 0x80 or more could be sign-extended where char is signed, and
        // would overwrite the higher bits.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Scans the raw text once with a bracket counter, without building a tree. Brackets inside strings
// do not count, and an escaped quote does not end a string. With a limit of 1, "[1]" passes and
// "[[1]]" is refused at its second bracket. Malformed text is not judged here; that is left to the
// parser.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// Deflate makes at most 1032 bytes out of one (a 258-byte match costs two bits at least), so a
// picture's image data is never shorter than its pixel bytes / 1032. Refusing shorter data before
// decoding keeps a tiny file from making the decoder allocate the whole surface it declares.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

// The bytes of the pixels alone, without the filter byte of each row: a lower bound for any
// interlacing. An invalid colour type or depth counts as one bit per pixel; the decoder refuses it.
std::uint64_t PixelBytes(std::string_view png, std::uint32_t width, std::uint32_t height) {
    // Bit depth and colour type are bytes 24 and 25 of the file, so the payload's length must be
    // checked before this call. An 8-bit picture of colour type 6 and 100x100 pixels gives 100 *
    // 100 * 8 * 4 / 8 = 40000 bytes.
    const std::uint64_t depth =
        std::max(1u, static_cast<unsigned>(static_cast<unsigned char>(png[24])));
    std::uint64_t channels = 1;
    switch (static_cast<unsigned char>(png[25])) {
        case 2:
            channels = 3;
            break;
        case 4:
            channels = 2;
            break;
        case 6:
            channels = 4;
            break;
        // Greyscale (0) and palette (3) pictures store one sample per pixel and keep the count of
        // 1.
        default:
            break;
    }
    return std::uint64_t{width} * height * depth * channels / 8;
}

// The bytes of every IDAT chunk before IEND, as far as the payload holds them.
std::uint64_t ImageDataBytes(std::string_view png) {
    std::uint64_t total = 0;
    for (std::size_t at = kPngSignature.size(); at + 8 <= png.size();) {
        // The declared length is cut to what is left after the chunk's 8-byte head, so a truncated
        // or overstated chunk counts only the bytes that are present.
        const std::size_t length =
            std::min<std::size_t>(ReadBigEndian32(png, at), png.size() - at - 8);
        const std::string_view type = png.substr(at + 4, 4);
        if (type == "IEND") {
            break;
        }
        if (type == "IDAT") {
            total += length;
        }
        // Steps over length and type (8 bytes), the data and the CRC (4 bytes). An IHDR at 8 with
        // 13 bytes of data leads to the next chunk at 8 + 8 + 13 + 4 = 33.
        at += 8 + length + 4;
    }
    return total;
}

// Lets SurfacePtr free the surface on every return path of DecodePng, the early failures included.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

AssetDecoder::Result Fail(std::string error) {
    return {nullptr, std::move(error)};
}

// Checks the header, then the amount of image data, and only then decodes, converts to RGBA32 and
// copies the rows out. The name is moved at the very end because each failure message before that
// needs it.
AssetDecoder::Result DecodePng(std::string name, std::string_view payload) {
    // The IHDR chunk must come first; reading its size up front keeps an absurd picture from
    // asking for gigabytes.
    if (payload.size() < 33 || payload.substr(0, 8) != kPngSignature ||
        payload.substr(12, 4) != "IHDR") {
        return Fail("texture '" + name + "' is not a PNG");
    }
    const std::uint32_t width = ReadBigEndian32(payload, 16);
    const std::uint32_t height = ReadBigEndian32(payload, 20);
    const auto maxSide = static_cast<std::uint32_t>(container_format::kMaxTextureSide);
    if (width == 0 || height == 0 || width > maxSide || height > maxSide) {
        return Fail("texture '" + name + "' has unsupported size " + std::to_string(width) + "x" +
                    std::to_string(height));
    }
    const std::uint64_t imageData = ImageDataBytes(payload);
    // Multiplying the data size avoids a rounding division. For 40000 pixel bytes, 38 bytes of
    // image data reach only 39216 and are refused, while 39 reach 40248 and go on to the decoder.
    if (imageData * kMaxDeflateRatio < PixelBytes(payload, width, height)) {
        return Fail("texture '" + name + "' has too little image data for its size " +
                    std::to_string(width) + "x" + std::to_string(height) + ": " +
                    std::to_string(imageData) + " bytes");
    }
    // IMG_Init keeps unguarded global flags; do it once before any worker decodes.
    static std::once_flag imageInit;
    std::call_once(imageInit, [] { IMG_Init(IMG_INIT_PNG); });
    // The stream reads the payload in place without copying it, so the payload must stay alive
    // until the decoding below is over.
    SDL_RWops* stream = SDL_RWFromConstMem(payload.data(), static_cast<int>(payload.size()));
    if (stream == nullptr) {
        return Fail("texture '" + name + "': " + SDL_GetError());
    }
    // The 1 makes SDL_image close the stream, on failure too, so it must not be closed again here.
    const SurfacePtr decoded(IMG_LoadTyped_RW(stream, 1, "PNG"));
    if (!decoded) {
        return Fail("texture '" + name + "' does not decode: " + IMG_GetError());
    }
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        return Fail("texture '" + name + "' does not convert: " + SDL_GetError());
    }
    TextureData texture;
    texture.width = rgba->w;
    texture.height = rgba->h;
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    texture.pixels.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    // SDL requires the lock before pixels are read from a surface that needs locking; for others
    // it costs next to nothing.
    if (SDL_LockSurface(rgba.get()) != 0) {
        return Fail("texture '" + name + "': " + SDL_GetError());
    }
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        // Copies row by row because the surface's pitch may be larger than width * 4, while
        // TextureData has no padding between rows.
        std::memcpy(texture.pixels.data() + rowBytes * static_cast<std::size_t>(row),
                    source + static_cast<std::ptrdiff_t>(row) * rgba->pitch, rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    return {std::make_shared<const Asset>(Asset::MakeTexture(std::move(name), std::move(texture))),
            {}};
}

bool IsAudio(std::string_view bytes) {
    // Bytes 4 to 7 of a RIFF file hold its size, so they are skipped between the two tags.
    const bool wave =
        bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
    const bool ogg = bytes.size() >= 4 && bytes.substr(0, 4) == "OggS";
    return wave || ogg;
}

bool IsFont(std::string_view bytes) {
    if (bytes.size() < 12) {
        return false;
    }
    const std::string_view tag = bytes.substr(0, 4);
    // The explicit length 4 is needed: this tag starts with a zero byte, and a view made from the
    // bare literal would be empty.
    return tag == std::string_view("\0\1\0\0", 4) || tag == "OTTO" || tag == "true" ||
           tag == "ttcf";
}

std::vector<std::uint8_t> ToBytes(std::string_view payload) {
    return {payload.begin(), payload.end()};
}

// May throw, for instance when memory runs out; Decode catches that. In each case the failure
// message is built before the name is moved into the asset.
AssetDecoder::Result DecodeUnguarded(std::string name, AssetType type, std::string_view payload) {
    const auto make = [](Asset asset) {
        return AssetDecoder::Result{std::make_shared<const Asset>(std::move(asset)), {}};
    };
    switch (type) {
        case AssetType::Text:
            return make(Asset::MakeText(std::move(name), std::string(payload)));
        case AssetType::Texture:
            return DecodePng(std::move(name), payload);
        case AssetType::Audio:
            if (!IsAudio(payload)) {
                return Fail("audio '" + name + "' is neither WAV nor Ogg");
            }
            return make(Asset::MakeAudio(std::move(name), ToBytes(payload)));
        case AssetType::Font:
            if (!IsFont(payload)) {
                return Fail("font '" + name + "' is not a TrueType or OpenType font");
            }
            return make(Asset::MakeFont(std::move(name), ToBytes(payload)));
        case AssetType::Shader:
            if (payload.empty()) {
                return Fail("shader '" + name + "' has no name");
            }
            return make(Asset::MakeShader(std::move(name), std::string(payload)));
        case AssetType::Template:
        case AssetType::Scene:
        case AssetType::Config:
        case AssetType::Material: {
            std::string error;
            std::optional<nlohmann::json> tree = AssetDecoder::ParseJson(payload, error);
            if (!tree) {
                return Fail(std::string(AssetTypeName(type)) + " '" + name + "': " + error);
            }
            return make(Asset::MakeJson(std::move(name), type, std::move(*tree)));
        }
    }
    // Reached only when the type holds a value outside the cases above, since each of those
    // returns.
    return Fail("asset '" + name + "' has an unknown type");
}

}  // namespace

std::optional<nlohmann::json> AssetDecoder::ParseJson(std::string_view text, std::string& error) {
    // Runs before the parse, so text that is nested too deeply never becomes a tree.
    if (NestsDeeperThan(text, container_format::kMaxJsonDepth)) {
        error = "JSON nests deeper than " + std::to_string(container_format::kMaxJsonDepth);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& failure) {
        error = std::string("JSON does not parse: ") + failure.what();
        return std::nullopt;
    }
}

AssetDecoder::Result AssetDecoder::Decode(std::string name, AssetType type,
                                          std::string_view payload) {
    try {
        return DecodeUnguarded(std::move(name), type, payload);
    } catch (const std::exception& failure) {
        // The name was already moved into the call, so this message cannot include it.
        return Fail(std::string("asset does not decode: ") + failure.what());
    }
}

}  // namespace engine
