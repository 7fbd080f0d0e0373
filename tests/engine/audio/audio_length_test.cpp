/*
 * Checks MeasureAudioLength, which works out the length in seconds from the bytes of a WAV or Ogg
 * file. The helpers in test_sounds.h build sound files, and many tests then edit bytes at fixed
 * offsets to produce one particular oddity or fault. WAV length is frames over rate; Ogg length
 * comes from the granule position of the last usable page. Input that cannot be measured gives no
 * value and an error text.
 */
#include "engine/audio/audio_length.h"

#include "tests/engine/audio/test_sounds.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Bytes;
using test::MakeWav;
using test::OggStream;
using test::WavLayout;

// Checks on each call that exactly one outcome is reported: a length with an empty error, or no
// length with an error text.
std::optional<double> Measure(const Bytes& bytes) {
    std::string error;
    auto length = MeasureAudioLength(bytes, error);
    EXPECT_EQ(length.has_value(), error.empty()) << error;
    return length;
}

struct WavCase {
    const char* what;
    WavLayout layout;
    double seconds;
};

class WavLength : public testing::TestWithParam<WavCase> {};

TEST_P(WavLength, IsFramesOverRate) {
    const auto length = Measure(MakeWav(GetParam().layout));
    ASSERT_TRUE(length.has_value());
    EXPECT_DOUBLE_EQ(*length, GetParam().seconds);
}

// Each layout lists rate, channels, bits, frames and format tag. For pcm8_mono, 11025 frames at
// 22050 Hz last 0.5 s. A data chunk without frames is valid and lasts 0.0 s.
INSTANTIATE_TEST_SUITE_P(Encodings, WavLength,
                         testing::Values(WavCase{"pcm16_stereo", {44100, 2, 16, 44100, 1}, 1.0},
                                         WavCase{"pcm8_mono", {22050, 1, 8, 11025, 1}, 0.5},
                                         WavCase{"pcm24_stereo", {48000, 2, 24, 12000, 1}, 0.25},
                                         WavCase{"float32", {8000, 1, 32, 4000, 3}, 0.5},
                                         WavCase{"mu_law", {8000, 1, 8, 2000, 7}, 0.25},
                                         WavCase{"empty_data", {44100, 2, 16, 0, 1}, 0.0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(WavLength, SkipsOtherChunksWithTheirPadding) {
    Bytes wav = MakeWav({.rate = 1000, .frames = 250});
    // An odd-sized LIST chunk (padded to even) between the RIFF header and "fmt ".
    Bytes list;
    test::PutTag(list, "LIST");
    // The size says 3 although 4 bytes follow, because RIFF does not count the padding byte. A
    // reader that missed it would look for the next chunk one byte too early.
    test::PutLittle(list, 3, 4);
    list.insert(list.end(), {std::byte{'a'}, std::byte{'b'}, std::byte{'c'}, std::byte{0}});
    // Offset 12 is just past "RIFF", the size and "WAVE". The RIFF size is not adjusted, so the
    // result must not depend on it.
    wav.insert(wav.begin() + 12, list.begin(), list.end());
    EXPECT_EQ(Measure(wav), 0.25);
}

TEST(WavLength, CutOffDataCountsOnlyWholeFramesThatArePresent) {
    Bytes wav = MakeWav({.rate = 1000, .channels = 2, .frames = 1000});
    // A stereo 16-bit frame takes 4 bytes. Cutting 2003 of the 4000 data bytes leaves 1997, which
    // is 499 whole frames and one stray byte, so 0.499 s. The data chunk still claims its full
    // size.
    wav.resize(wav.size() - std::size_t{500} * 4 - 3);
    EXPECT_EQ(Measure(wav), 0.499);
}

TEST(WavLength, ExtensibleFormatUsesItsSubFormat) {
    Bytes wav = MakeWav({.rate = 1000, .channels = 2, .frames = 500});
    // Grow "fmt " to 40 bytes: tag 0xFFFE, cbSize 22, valid bits, channel mask, GUID led by PCM.
    wav[20] = std::byte{0xFE};
    wav[21] = std::byte{0xFF};
    wav[16] = std::byte{40};
    // The extension adds 2 + 2 + 4 + 2 + 14 = 24 bytes, which is the step from 16 to 40.
    Bytes extension;
    test::PutLittle(extension, 22, 2);
    test::PutLittle(extension, 16, 2);
    test::PutLittle(extension, 3, 4);
    test::PutLittle(extension, 1, 2);
    extension.insert(extension.end(), 14, std::byte{0});
    // The 16-byte format body starts at 20 and ends at 36, so the extension goes there, before the
    // data chunk.
    wav.insert(wav.begin() + 36, extension.begin(), extension.end());
    EXPECT_EQ(Measure(wav), 0.5);
}

// A good WAV with the little-endian field of `width` bytes at `at` set to `value`.
Bytes WavWith(std::size_t at, std::uint32_t value, int width) {
    Bytes wav = MakeWav({});
    // Lowest byte first: WavWith(34, 12, 2) writes 0x0C and 0x00 over the bits per sample.
    for (int i = 0; i < width; ++i) {
        wav[at + static_cast<std::size_t>(i)] = static_cast<std::byte>((value >> (8 * i)) & 0xFF);
    }
    return wav;
}

Bytes Text(std::string_view text) {
    Bytes out;
    test::PutTag(out, text);
    return out;
}

TEST(AudioLength, RejectsWhatIsNotAPlayableWavOrOgg) {
    const Bytes wav = MakeWav({});
    Bytes noData = wav;
    // Spoils the first letter of the "data" tag, so the chunk looks like an unknown one. Offset 12
    // below does the same to "fmt ".
    noData[36] = std::byte{'x'};
    Bytes noFormat = wav;
    noFormat[12] = std::byte{'x'};
    Bytes damagedOgg = OggStream(test::VorbisIdHeader(44100), {44100});
    // Byte 30 lies in the body of the first page, which the page's checksum covers.
    damagedOgg[30] ^= std::byte{0xFF};
    Bytes speex = OggStream(Text("Speex   1.2"), {44100});
    Bytes notFirstPage = OggStream(test::VorbisIdHeader(44100), {44100});
    // The first page is 58 bytes: a 27-byte header, one segment length and the 30-byte Vorbis
    // packet.
    notFirstPage.erase(notFirstPage.begin(), notFirstPage.begin() + 58);

    // The offsets are those of a plain WAV header: format tag 20, channels 22, rate 24, block
    // align 32, bits 34. The "AVI " text needs its explicit length of 12, since a plain literal
    // would end at the first zero byte.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"text", Text("hello, this is not a sound")},
        {"riff_only", Text("RIFF")},
        {"riff_not_wave", Text(std::string_view("RIFF\x04\0\0\0AVI ", 12))},
        {"no_format_chunk", noFormat},
        {"no_data_chunk", noData},
        {"truncated_format", Bytes(wav.begin(), wav.begin() + 28)},
        {"zero_channels", WavWith(22, 0, 2)},
        {"zero_rate", WavWith(24, 0, 4)},
        {"adpcm", WavWith(20, 2, 2)},
        {"twelve_bits", WavWith(34, 12, 2)},
        {"block_align_mismatch", WavWith(32, 3, 2)},
        {"ogg_damaged_first_page", damagedOgg},
        {"ogg_speex", speex},
        {"ogg_without_first_page", notFirstPage},
    };
    for (const auto& [what, bytes] : cases) {
        std::string error;
        EXPECT_FALSE(MeasureAudioLength(bytes, error).has_value()) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
}

TEST(OggLength, VorbisIsLastGranuleOverRate) {
    // Only the last position counts: 110250 / 44100 = 2.5.
    EXPECT_EQ(Measure(OggStream(test::VorbisIdHeader(44100), {0, 44100, 88200, 110250})), 2.5);
}

TEST(OggLength, OpusCountsAt48kHzAfterPreSkip) {
    // Opus positions count at 48 kHz and include the pre-skip: (48312 - 312) / 48000 = 1.0.
    EXPECT_EQ(Measure(OggStream(test::OpusIdHeader(312), {24312, 48312})), 1.0);
}

TEST(OggLength, DamagedTailEndsAtTheLastGoodPage) {
    Bytes ogg = OggStream(test::VorbisIdHeader(1000), {500, 1500});
    // The changed byte breaks the last page's checksum, so the length falls back to the page
    // before: 500 / 1000 = 0.5. Cutting the page short afterwards must give the same answer.
    ogg[ogg.size() - 1] ^= std::byte{0xFF};
    EXPECT_EQ(Measure(ogg), 0.5);
    ogg.resize(ogg.size() - 100);
    EXPECT_EQ(Measure(ogg), 0.5);
}

TEST(OggLength, IgnoresPagesOfOtherStreams) {
    Bytes ogg = OggStream(test::VorbisIdHeader(1000), {500, 750});
    const Bytes other = test::OggPage(0x00, 99000, 0x9999, 1, Bytes(10, std::byte{1}));
    // The last page of the measured stream is 329 bytes long, so the foreign page lands just
    // before it. Taking its position into account would give 99 s in place of 0.75.
    ogg.insert(ogg.end() - 329, other.begin(), other.end());
    EXPECT_EQ(Measure(ogg), 0.75);
}

}  // namespace
}  // namespace engine
