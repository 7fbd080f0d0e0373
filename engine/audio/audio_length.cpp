/*
 * Works out how long a clip lasts from its container alone. MeasureAudioLength picks the parser by
 * the first four bytes. The WAV path walks the chunks until it has a format and a data size, then
 * divides the bytes by frame size and rate; the Ogg path checks pages one by one and turns the
 * highest granule position of the first stream into seconds. The Read helpers do not check bounds,
 * so their callers test the range first.
 */
#include "engine/audio/audio_length.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {
namespace {

using Bytes = std::span<const std::byte>;

// Goes from the highest byte down, so the bytes 44 AC 00 00 give 0xAC44, which is 44100.
std::uint64_t ReadLittle(Bytes bytes, std::size_t at, int width) {
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value =
            (value << 8) | std::to_integer<std::uint64_t>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

std::uint16_t Read16(Bytes bytes, std::size_t at) {
    return static_cast<std::uint16_t>(ReadLittle(bytes, at, 2));
}
std::uint32_t Read32(Bytes bytes, std::size_t at) {
    return static_cast<std::uint32_t>(ReadLittle(bytes, at, 4));
}

bool HasTag(Bytes bytes, std::size_t at, std::string_view tag) {
    if (at + tag.size() > bytes.size()) {
        return false;
    }
    for (std::size_t i = 0; i < tag.size(); ++i) {
        if (std::to_integer<char>(bytes[at + i]) != tag[i]) {
            return false;
        }
    }
    return true;
}

// --- WAV ---

constexpr std::uint16_t kWavPcm = 1;
constexpr std::uint16_t kWavFloat = 3;
constexpr std::uint16_t kWavALaw = 6;
constexpr std::uint16_t kWavMuLaw = 7;
constexpr std::uint16_t kWavExtensible = 0xFFFE;

struct WavFormat {
    std::uint16_t encoding = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// The encodings SDL decodes frame by frame, where the data size alone gives the frame count.
bool CheckWavFormat(const WavFormat& format, std::string& error) {
    bool bitsOk = false;
    switch (format.encoding) {
        case kWavPcm:
            bitsOk =
                format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32;
            break;
        case kWavFloat:
            bitsOk = format.bits == 32;
            break;
        case kWavALaw:
        case kWavMuLaw:
            bitsOk = format.bits == 8;
            break;
        default:
            error = "unsupported WAV encoding " + std::to_string(format.encoding);
            return false;
    }
    if (!bitsOk) {
        error = "unsupported WAV sample size " + std::to_string(format.bits);
        return false;
    }
    if (format.channels == 0 || format.rate == 0) {
        error = "WAV format without channels or sample rate";
        return false;
    }
    // One frame holds one sample per channel: 16-bit stereo needs 2 * (16 / 8) = 4. This match,
    // with the checks above, also keeps blockAlign above zero for the division in MeasureWav.
    if (format.blockAlign != format.channels * (format.bits / 8)) {
        error = "WAV block alignment does not match its samples";
        return false;
    }
    return true;
}

std::optional<double> MeasureWav(Bytes bytes, std::string& error) {
    if (bytes.size() < 12 || !HasTag(bytes, 8, "WAVE")) {
        error = "RIFF data that is not WAVE";
        return std::nullopt;
    }
    std::optional<WavFormat> format;
    std::optional<std::uint64_t> dataSize;
    std::uint64_t at = 12;
    // The two chunks may come in either order with others between them. Offsets are 64-bit, so a
    // 32-bit size near its maximum moves past the end instead of wrapping round.
    while (at + 8 <= bytes.size()) {
        const std::uint64_t size = Read32(bytes, at + 4);
        const std::uint64_t body = at + 8;
        const std::uint64_t available = bytes.size() - body;
        if (HasTag(bytes, at, "fmt ")) {
            if (size < 16 || available < 16) {
                error = "truncated WAV format chunk";
                return std::nullopt;
            }
            WavFormat f;
            f.encoding = Read16(bytes, body);
            f.channels = Read16(bytes, body + 2);
            f.rate = Read32(bytes, body + 4);
            f.blockAlign = Read16(bytes, body + 12);
            f.bits = Read16(bytes, body + 14);
            // The extensible form keeps the real encoding in the first two bytes of its sub-format
            // field, 24 bytes into the chunk body.
            if (f.encoding == kWavExtensible) {
                if (size < 40 || available < 40) {
                    error = "truncated WAV extensible format";
                    return std::nullopt;
                }
                f.encoding = Read16(bytes, body + 24);
            }
            format = f;
        } else if (HasTag(bytes, at, "data")) {
            // Writers that stream leave the size unset; SDL keeps the whole frames that are there.
            dataSize = size < available ? size : available;
        }
        if (format && dataSize) {
            break;
        }
        // Chunks start on even offsets, so a body of 5 bytes is followed by one pad byte and the
        // walk advances 6.
        at = body + size + (size & 1);
    }
    if (!format) {
        error = "WAV without a format chunk";
        return std::nullopt;
    }
    if (!dataSize) {
        error = "WAV without a data chunk";
        return std::nullopt;
    }
    if (!CheckWavFormat(*format, error)) {
        return std::nullopt;
    }
    // Integer division drops a partial last frame: 176403 bytes of 4-byte frames give 44100, which
    // is 1 second at 44100 Hz.
    const std::uint64_t frames = *dataSize / format->blockAlign;
    return static_cast<double>(frames) / format->rate;
}

// --- Ogg ---

constexpr std::array<std::uint32_t, 256> MakeOggCrcTable() {
    std::array<std::uint32_t, 256> table{};
    // Each entry is a byte value put through eight shifts, top bit first, so ReadOggPage can take
    // a whole byte per step.
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit) {
            r = (r & 0x80000000U) != 0 ? (r << 1) ^ 0x04C11DB7U : r << 1;
        }
        table[i] = r;
    }
    return table;
}

constexpr auto kOggCrc = MakeOggCrcTable();

constexpr std::size_t kOggHeader = 27;
constexpr std::size_t kOggCrcAt = 22;
constexpr std::uint8_t kOggFirstPage = 0x02;
constexpr std::uint8_t kOggLastPage = 0x04;
constexpr std::int64_t kOggNoGranule = -1;

// body and end are offsets into the whole input, not into the page, so end is where the next page
// should start.
struct OggPage {
    std::uint8_t type = 0;
    std::int64_t granule = 0;
    std::uint32_t serial = 0;
    std::size_t body = 0;
    std::size_t bodySize = 0;
    std::size_t end = 0;
};

// A whole page at `at` whose checksum holds, else nullopt.
std::optional<OggPage> ReadOggPage(Bytes bytes, std::size_t at) {
    if (at + kOggHeader > bytes.size() || !HasTag(bytes, at, "OggS") ||
        std::to_integer<int>(bytes[at + 4]) != 0) {
        return std::nullopt;
    }
    const std::size_t segments = std::to_integer<std::size_t>(bytes[at + 26]);
    if (at + kOggHeader + segments > bytes.size()) {
        return std::nullopt;
    }
    OggPage page;
    page.type = std::to_integer<std::uint8_t>(bytes[at + 5]);
    // Eight bytes of 0xFF become -1 in the signed type, which is kOggNoGranule.
    page.granule = static_cast<std::int64_t>(ReadLittle(bytes, at + 6, 8));
    page.serial = Read32(bytes, at + 14);
    page.body = at + kOggHeader + segments;
    for (std::size_t i = 0; i < segments; ++i) {
        // The body has no size field of its own; the segment lengths add up to it, for example 255
        // + 255 + 10 = 520.
        page.bodySize += std::to_integer<std::size_t>(bytes[at + kOggHeader + i]);
    }
    page.end = page.body + page.bodySize;
    if (page.end > bytes.size()) {
        return std::nullopt;
    }
    std::uint32_t crc = 0;
    for (std::size_t i = at; i < page.end; ++i) {
        // The checksum is defined with its own four bytes taken as zero, so they count as zero
        // here.
        const bool inCrcField = i >= at + kOggCrcAt && i < at + kOggCrcAt + 4;
        const auto byte = inCrcField ? 0U : std::to_integer<std::uint32_t>(bytes[i]);
        crc = (crc << 8) ^ kOggCrc[((crc >> 24) ^ byte) & 0xFF];
    }
    if (crc != Read32(bytes, at + kOggCrcAt)) {
        return std::nullopt;
    }
    return page;
}

struct OggCodec {
    double granuleRate = 0;
    std::int64_t preSkip = 0;
};

// Looks at the body of the first page only, where both codecs put their identification header. The
// size tests come first so that the fixed offsets after them stay in range.
std::optional<OggCodec> ReadOggCodec(Bytes bytes, const OggPage& page) {
    const Bytes body = bytes.subspan(page.body, page.bodySize);
    if (body.size() >= 30 && std::to_integer<int>(body[0]) == 1 && HasTag(body, 1, "vorbis") &&
        Read32(body, 7) == 0 && std::to_integer<int>(body[11]) > 0 && Read32(body, 12) > 0) {
        return OggCodec{static_cast<double>(Read32(body, 12)), 0};
    }
    // Opus counts granules at 48 kHz whatever the input rate, after the encoder's pre-skip.
    if (body.size() >= 19 && HasTag(body, 0, "OpusHead") &&
        (std::to_integer<int>(body[8]) & 0xF0) == 0 && std::to_integer<int>(body[9]) > 0) {
        return OggCodec{48000.0, Read16(body, 10)};
    }
    return std::nullopt;
}

std::optional<double> MeasureOgg(Bytes bytes, std::string& error) {
    const auto first = ReadOggPage(bytes, 0);
    if (!first || (first->type & kOggFirstPage) == 0) {
        error = "damaged Ogg page";
        return std::nullopt;
    }
    const auto codec = ReadOggCodec(bytes, *first);
    if (!codec) {
        error = "Ogg stream that is neither Vorbis nor Opus";
        return std::nullopt;
    }
    // The last page's granule position is the stream's end in samples. Decoders skip damaged
    // pages, so a damaged or cut-off tail ends the walk instead of failing the clip.
    std::int64_t lastGranule = 0;
    for (auto page = first; page;) {
        if (page->serial == first->serial) {
            // A page on which no packet ends has no position. Keeping the highest value means that
            // a page with a lower one cannot shorten the clip.
            if (page->granule != kOggNoGranule && page->granule > lastGranule) {
                lastGranule = page->granule;
            }
            if ((page->type & kOggLastPage) != 0) {
                break;
            }
        }
        // end lies at least 27 bytes past the page's start, so the walk moves on until ReadOggPage
        // finds no whole page.
        page = ReadOggPage(bytes, page->end);
    }
    // An Opus stream ending at 96312 with a pre-skip of 312 has 96000 samples, 2 seconds at 48
    // kHz. A position within the pre-skip gives 0 rather than a negative length.
    const std::int64_t samples = lastGranule > codec->preSkip ? lastGranule - codec->preSkip : 0;
    return static_cast<double>(samples) / codec->granuleRate;
}

}  // namespace

std::optional<double> MeasureAudioLength(std::span<const std::byte> bytes, std::string& error) {
    if (HasTag(bytes, 0, "RIFF")) {
        return MeasureWav(bytes, error);
    }
    if (HasTag(bytes, 0, "OggS")) {
        return MeasureOgg(bytes, error);
    }
    error = bytes.empty() ? "no bytes" : "neither WAV nor Ogg data";
    return std::nullopt;
}

}  // namespace engine
