/*
 * Builds small WAV and Ogg sounds in memory, so the audio tests need no sound files. The builders
 * append tags and little-endian numbers to a byte vector, field by field in file order. The broken
 * clips are made from good ones by changing or cutting bytes at fixed offsets, so a change to a
 * header's layout must be matched there.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::test {

using Bytes = std::vector<std::byte>;

inline void PutTag(Bytes& out, std::string_view tag) {
    for (const char c : tag) {
        out.push_back(static_cast<std::byte>(c));
    }
}

// `width` is at most 8.
inline void PutLittle(Bytes& out, std::uint64_t value, int width) {
    // The lowest byte goes first: 0x1234 at width 2 becomes 34 12. Higher bytes that do not fit
    // the width are dropped.
    for (int i = 0; i < width; ++i) {
        out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
    }
}

// The defaults describe 0.1 s of mono 16-bit PCM, 4410 frames at 44100 Hz. Tests name just the
// fields they want to differ.
struct WavLayout {
    std::uint32_t rate = 44100;
    std::uint16_t channels = 1;
    std::uint16_t bits = 16;
    std::uint32_t frames = 4410;
    std::uint16_t encoding = 1;
};

// A 440 Hz sine (for 16-bit PCM; other encodings get silence of the right size).
inline Bytes MakeWav(const WavLayout& layout) {
    // Bytes in one frame over its channels: 16-bit stereo gives 2 * 2 = 4.
    const std::uint32_t blockAlign = layout.channels * (layout.bits / 8U);
    Bytes samples;
    for (std::uint32_t frame = 0; frame < layout.frames; ++frame) {
        const double phase = 2 * std::numbers::pi * 440.0 * frame / layout.rate;
        // The phase comes from the frame number rather than a running sum, so no error builds up.
        // The peak of 8000 fits easily in 16 bits.
        const auto value = static_cast<std::int16_t>(std::lround(8000 * std::sin(phase)));
        for (std::uint16_t channel = 0; channel < layout.channels; ++channel) {
            if (layout.bits == 16 && layout.encoding == 1) {
                PutLittle(samples, static_cast<std::uint16_t>(value), 2);
            } else {
                samples.insert(samples.end(), layout.bits / 8U, std::byte{0});
            }
        }
    }
    Bytes out;
    PutTag(out, "RIFF");
    // The RIFF size counts what follows it: the WAVE tag (4), the format chunk's header (8) and
    // body (16), the data chunk's header (8) and the samples. The default layout has 8820 sample
    // bytes, which makes 8856.
    PutLittle(out, 4 + 8 + 16 + 8 + samples.size(), 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, layout.encoding, 2);
    PutLittle(out, layout.channels, 2);
    PutLittle(out, layout.rate, 4);
    PutLittle(out, static_cast<std::uint64_t>(layout.rate) * blockAlign, 4);
    PutLittle(out, blockAlign, 2);
    PutLittle(out, layout.bits, 2);
    PutTag(out, "data");
    PutLittle(out, samples.size(), 4);
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

// Mono 16-bit sine lasting `seconds` at 44.1 kHz.
inline Bytes SineWav(double seconds) {
    // Rounded to whole frames: 0.02 s becomes 882.
    return MakeWav({.frames = static_cast<std::uint32_t>(std::lround(seconds * 44100))});
}

// Ogg's page checksum, bit by bit.
inline std::uint32_t OggCrc(const Bytes& page) {
    std::uint32_t crc = 0;
    for (const std::byte b : page) {
        // Bits are taken from the highest down, starting from zero and with no final inversion, so
        // the usual reflected CRC-32 routines give other results.
        crc ^= std::to_integer<std::uint32_t>(b) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000U) != 0 ? (crc << 1) ^ 0x04C11DB7U : crc << 1;
        }
    }
    return crc;
}

// Wraps the body as one complete packet on one page. The segment count is a single byte, so at
// most 255 segments fit, which limits the body to 65024 bytes.
inline Bytes OggPage(std::uint8_t type, std::int64_t granule, std::uint32_t serial,
                     std::uint32_t sequence, const Bytes& body) {
    Bytes page;
    PutTag(page, "OggS");
    page.push_back(std::byte{0});
    page.push_back(static_cast<std::byte>(type));
    PutLittle(page, static_cast<std::uint64_t>(granule), 8);
    PutLittle(page, serial, 4);
    PutLittle(page, sequence, 4);
    // The checksum is computed with its own field zero, so the field is left blank here and filled
    // in once the page is complete.
    PutLittle(page, 0, 4);
    std::size_t left = body.size();
    Bytes lacing;
    // A packet of a multiple of 255 bytes ends with an empty segment.
    while (true) {
        // A body of 300 bytes gives segments 255 and 45, one of 255 gives 255 and 0, and an empty
        // one gives a single 0.
        const std::size_t segment = left < 255 ? left : 255;
        lacing.push_back(static_cast<std::byte>(segment));
        left -= segment;
        if (segment < 255) {
            break;
        }
    }
    page.push_back(static_cast<std::byte>(lacing.size()));
    page.insert(page.end(), lacing.begin(), lacing.end());
    page.insert(page.end(), body.begin(), body.end());
    const std::uint32_t crc = OggCrc(page);
    for (int i = 0; i < 4; ++i) {
        // The checksum field starts at byte 22, after the tag (4), version (1), type (1), granule
        // (8), serial (4) and sequence (4).
        page[22 + static_cast<std::size_t>(i)] = static_cast<std::byte>((crc >> (8 * i)) & 0xFF);
    }
    return page;
}

inline Bytes VorbisIdHeader(std::uint32_t rate) {
    Bytes body{std::byte{1}};
    PutTag(body, "vorbis");
    PutLittle(body, 0, 4);
    body.push_back(std::byte{2});
    PutLittle(body, rate, 4);
    body.insert(body.end(), 12, std::byte{0});  // bit rates
    body.push_back(std::byte{0xB8});
    body.push_back(std::byte{1});
    return body;
}

// Opus granule positions count at 48 kHz whatever input rate the header names, and the pre-skip is
// taken off them when a length is worked out.
inline Bytes OpusIdHeader(std::uint16_t preSkip) {
    Bytes body;
    PutTag(body, "OpusHead");
    body.push_back(std::byte{1});
    body.push_back(std::byte{2});
    PutLittle(body, preSkip, 2);
    PutLittle(body, 44100, 4);
    PutLittle(body, 0, 3);
    return body;
}

// An Ogg stream's framing: the identification page, then one page per granule position, the
// last marked as the end. The packets inside are filler, so only the framing is real.
inline Bytes OggStream(const Bytes& idHeader, const std::vector<std::int64_t>& granules) {
    constexpr std::uint32_t kSerial = 0x1234;
    Bytes out = OggPage(0x02, 0, kSerial, 0, idHeader);
    for (std::size_t i = 0; i < granules.size(); ++i) {
        // With no granules the loop does not run, and the stream is the identification page alone,
        // without an end mark.
        const std::uint8_t type = i + 1 == granules.size() ? 0x04 : 0x00;
        const Bytes page = OggPage(type, granules[i], kSerial, static_cast<std::uint32_t>(i + 1),
                                   Bytes(300, std::byte{0x5A}));
        out.insert(out.end(), page.begin(), page.end());
    }
    return out;
}

// Bytes that no backend may take for a sound, by name.
inline std::vector<std::pair<std::string_view, Bytes>> BadClips() {
    Bytes noChannels = SineWav(0.1);
    // Byte 22 is the low byte of the channel count: 12 bytes of RIFF header, 8 of chunk header and
    // 2 of encoding come before it. The high byte is already zero, so the count becomes 0.
    noChannels[22] = std::byte{0};
    Bytes text;
    PutTag(text, "<html>not found</html>");
    Bytes damagedOgg = OggStream(VorbisIdHeader(44100), {44100});
    // The first page's header takes 28 bytes, 27 fixed and one segment length, so byte 30 lies in
    // the "vorbis" tag of the body. The flip spoils the tag and makes the page's checksum wrong.
    damagedOgg[30] ^= std::byte{0xFF};
    return {{"empty", {}},
            {"text", text},
            {"wav_without_channels", noChannels},
            {"wav_header_only", Bytes(noChannels.begin(), noChannels.begin() + 12)},
            {"damaged_ogg", damagedOgg}};
}

}  // namespace engine::test
