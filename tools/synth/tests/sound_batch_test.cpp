/*
 * Checks the WAV encoding byte by byte, then runs RenderSounds on temporary folders and looks at
 * what is on disk afterwards. The expected content of a written sound comes from running
 * FindSound, RenderSound and EncodeWav in memory, so only the first test pins the format itself.
 * Little reads numbers back without using the encoder's own helpers.
 */
#include "tools/synth/sound_batch.h"

#include "tools/synth/catalogue.h"
#include "tools/synth/sound_renderer.h"
#include "tools/synth/wav_file.h"

#include "engine/log/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace lumora::synth {
namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Goes from the highest byte down, so the byte at `at` ends up lowest: 2C 00 00 00 reads as 44.
// The index is unchecked, so at + size must stay within bytes.
std::uint32_t Little(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

TEST(WavFile, HeaderDescribes16BitPcmAndTheSamplesFollowLittleEndian) {
    RenderedSound sound;
    sound.channels = 2;
    // Two stereo frames holding both signs and both ends of the 16-bit range; four samples of two
    // bytes make the 8 data bytes expected below.
    sound.samples = {1, -1, 32767, -32768};
    const std::vector<std::uint8_t> bytes = EncodeWav(sound);
    // Must be an ASSERT, since the reads below index up to byte 51 without a bounds check.
    ASSERT_EQ(bytes.size(), 44u + 8u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(Little(bytes, 4, 4), 36u + 8u);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Little(bytes, 20, 2), 1u);      // PCM
    EXPECT_EQ(Little(bytes, 22, 2), 2u);      // channels
    EXPECT_EQ(Little(bytes, 24, 4), 44100u);  // frames per second
    EXPECT_EQ(Little(bytes, 28, 4), 44100u * 4u);
    EXPECT_EQ(Little(bytes, 32, 2), 4u);
    EXPECT_EQ(Little(bytes, 34, 2), 16u);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(Little(bytes, 40, 4), 8u);
    EXPECT_EQ(Little(bytes, 44, 2), 1u);
    // Little returns unsigned values, so negative samples are compared by their two's-complement
    // bits: -1 is 0xFFFF and -32768 is 0x8000.
    EXPECT_EQ(Little(bytes, 46, 2), 0xFFFFu);
    EXPECT_EQ(Little(bytes, 48, 2), 0x7FFFu);
    EXPECT_EQ(Little(bytes, 50, 2), 0x8000u);
}

TEST(RenderSounds, WritesTheNamedSoundsAsTheyRender) {
    lumora::test::TempDir dir;
    // Nothing here creates the "sound" subfolder, so RenderSounds has to.
    ASSERT_TRUE(RenderSounds(dir.Path() / "sound", {"SE-01", "SE_06_B"}));
    for (const char* name : {"SE-01", "SE_06_B"}) {
        const std::filesystem::path file = dir.Path() / "sound" / SoundFileName(name);
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_EQ(ReadFile(file), EncodeWav(*RenderSound(*FindSound(name)))) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "sound" / "SE-02.x.wav"));
    EXPECT_EQ(SoundFileName("BGM-01"), "BGM-01.x.wav");
}

TEST(RenderSounds, UnknownNameFailsButTheOthersAreStillWritten) {
    lumora::test::TempDir dir;
    engine::LogCapture capture;
    // The unknown name comes first, so a batch that stopped at its first failure would never reach
    // SE-03.
    EXPECT_FALSE(RenderSounds(dir.Path(), {"SE-99", "SE-03"}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "No sound is called \"SE-99\""));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "SE-03.x.wav"));
}

TEST(RenderSounds, FullRenderWritesEverySoundAndClearsStaleOnes) {
    lumora::test::TempDir dir;
    // Both streams are temporaries that close at the end of their statement, so the old files are
    // complete before the render starts.
    std::ofstream(dir.Path() / "SE-42.x.wav") << "old";
    std::ofstream(dir.Path() / "notes.txt") << "kept";
    // An empty list of names asks for the whole catalogue.
    ASSERT_TRUE(RenderSounds(dir.Path(), {}));
    for (const SoundDef& def : Catalogue()) {
        EXPECT_TRUE(std::filesystem::exists(dir.Path() / SoundFileName(def.name))) << def.name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "SE-42.x.wav"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "notes.txt"));
    // WriteWav goes through a ".part" file, so one left here would mean a sound never reached its
    // final name.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
    }
}

TEST(RenderSounds, UnwritableFolderFails) {
    lumora::test::TempDir dir;
    std::ofstream(dir.Path() / "file") << "x";
    engine::LogCapture capture;
    // A regular file stands where a parent folder is needed, so the path cannot be created
    // whatever the permissions.
    EXPECT_FALSE(RenderSounds(dir.Path() / "file" / "sound", {"SE-01"}));
}

}  // namespace
}  // namespace lumora::synth
