/*
 * Runs the transforms on files in a temporary folder and on plain buffers, and checks resulting
 * bytes, returned paths and captured log lines. The inputs are mostly counting sequences, in which
 * neighbouring bytes differ, so a change at the wrong index shows up. Test files are written and
 * read back with the same helpers that the transforms use.
 */
#include "tools/assets_encrypt/assets_encrypt.h"

#include "engine/log/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// 0, 1, 2, ... wrapping at 256.
Bytes Counting(std::size_t size) {
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

// A new fixture is made for each test, so files and captured log lines are not shared between
// tests.
class AssetsEncryptTest : public testing::Test {
protected:
    // EXPECT is used because ASSERT cannot appear in a function that returns a value.
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = (m_dir.Path() / name).string();
        EXPECT_TRUE(AssetsEncrypt::WriteByteToFile(bytes, path));
        return path;
    }
    // Only forms a path; no file is created there.
    std::string Missing() const { return (m_dir.Path() / "missing.android").string(); }

    lumora::test::TempDir m_dir;
    engine::LogCapture m_log;
};

TEST_F(AssetsEncryptTest, BeforeLowersEachOfTheFirstBytesByItsIndex) {
    Bytes original = Counting(100);
    original[3] = 1;  // lowered by 3: wraps to 254
    const std::string path = Write("a.android", original);

    EXPECT_EQ(AssetsEncrypt::EncryptBeforeBuildAssetsBundle(path), path);
    const Bytes result = *AssetsEncrypt::ReadFileToByte(path);
    // Stops the test on a size mismatch, since the loop indexes both buffers by the result's size.
    ASSERT_EQ(result.size(), original.size());
    for (std::size_t i = 0; i < result.size(); ++i) {
        // The cast keeps the low eight bits, the same wrapping as in the code under test.
        const std::uint8_t expected =
            i < AssetsEncrypt::kCount ? static_cast<std::uint8_t>(original[i] - i) : original[i];
        EXPECT_EQ(result[i], expected) << i;
    }
    EXPECT_EQ(result[3], 254);
}

TEST_F(AssetsEncryptTest, AfterLowersTheTailBytesTowardsTheStartIntoTheNewFile) {
    const Bytes original = Counting(200);
    const std::string path = Write("b.android", original);
    const std::string out = (m_dir.Path() / ("b" + AssetsEncrypt::ExtenBuf)).string();

    EXPECT_EQ(AssetsEncrypt::EncryptAfterBuildAssetsBundle(path, out), out);
    EXPECT_TRUE(m_log.Contains(engine::LogLevel::Info, "file length : 200"));
    // The source file must stay as it was, since the result goes to the new path.
    EXPECT_EQ(*AssetsEncrypt::ReadFileToByte(path), original);
    const Bytes result = *AssetsEncrypt::ReadFileToByte(out);
    // With 200 bytes, end is 168, so bytes 152 to 167 change. The amount is the distance to end: 1
    // for byte 167, 16 for byte 152.
    const std::size_t end = original.size() - AssetsEncrypt::kTailDistance;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const bool changed = i < end && i >= end - AssetsEncrypt::kCount;
        const std::size_t by = changed ? end - i : 0;
        EXPECT_EQ(result[i], static_cast<std::uint8_t>(original[i] - by)) << i;
    }
}

TEST_F(AssetsEncryptTest, EncryptBytesSwapsMirroredPairsAndIsItsOwnInverse) {
    const Bytes original = Counting(80);
    Bytes bytes = original;
    AssetsEncrypt::EncryptBytes(bytes);
    // Both sides of each pair are checked, so copying in one direction would not pass.
    for (std::size_t i = 0; i < AssetsEncrypt::kCount; ++i) {
        EXPECT_EQ(bytes[i + 1], original[original.size() - 1 - i]);
        EXPECT_EQ(bytes[original.size() - 1 - i], original[i + 1]);
    }
    // The front range starts at index 1, which leaves the first byte without a partner.
    EXPECT_EQ(bytes[0], original[0]);
    AssetsEncrypt::EncryptBytes(bytes);
    EXPECT_EQ(bytes, original);
}

TEST_F(AssetsEncryptTest, ShortInputsAreLeftUnchanged) {
    // kMinLength itself is the longest input that is refused. The shorter size is 1 and not 0
    // because WriteByteToFile does not write an empty file.
    for (std::size_t size : {std::size_t{1}, AssetsEncrypt::kMinLength}) {
        SCOPED_TRACE(size);
        const Bytes original = Counting(size);
        Bytes bytes = original;
        AssetsEncrypt::EncryptBytes(bytes);
        EXPECT_EQ(bytes, original);

        const std::string path = Write("short.android", original);
        const std::string out = (m_dir.Path() / "short.buf").string();
        EXPECT_EQ(AssetsEncrypt::EncryptBeforeBuildAssetsBundle(path), "");
        EXPECT_EQ(AssetsEncrypt::EncryptAfterBuildAssetsBundle(path, out), "");
        EXPECT_EQ(*AssetsEncrypt::ReadFileToByte(path), original);
        // The length is refused before anything is written, so no output file may appear.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

TEST_F(AssetsEncryptTest, MissingFilesAreLoggedAndAnsweredEmpty) {
    const std::string missing = Missing();
    EXPECT_EQ(AssetsEncrypt::EncryptBeforeBuildAssetsBundle(missing), "");
    EXPECT_EQ(AssetsEncrypt::EncryptAfterBuildAssetsBundle(missing, missing + ".buf"), "");
    // Each transform logs this once and returns before it reads, so the count is two.
    // ReadFileToByte words its own message differently.
    EXPECT_EQ(m_log.Count("Can not find file path : " + missing), 2);
    EXPECT_FALSE(AssetsEncrypt::ReadFileToByte(missing).has_value());
    EXPECT_TRUE(
        m_log.Contains(engine::LogLevel::Error, "ReadFileToByte Can not find file : " + missing));
}

TEST_F(AssetsEncryptTest, WriteRefusesNoBytesAndOverwrites) {
    const std::string path = (m_dir.Path() / "w.bin").string();
    EXPECT_FALSE(AssetsEncrypt::WriteByteToFile({}, path));
    EXPECT_TRUE(m_log.Contains(engine::LogLevel::Error, "WriteByteToFile bytes is null"));
    // Empty input must be refused before the file is opened, or an empty file would be left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(path));

    EXPECT_TRUE(AssetsEncrypt::WriteByteToFile(Counting(10), path));
    // Two bytes replace ten; reading back exactly two shows that the old content was cut off.
    EXPECT_TRUE(AssetsEncrypt::WriteByteToFile(Bytes{7, 8}, path));
    EXPECT_EQ(*AssetsEncrypt::ReadFileToByte(path), (Bytes{7, 8}));
}

}  // namespace
