#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Byte scrambling of built containers. Every transform works on a fixed count of bytes and
// leaves files of at most kMinLength bytes as they are.
class AssetsEncrypt {
public:
    AssetsEncrypt() = delete;

    inline static const std::string ExtenBuf = ".buf";
    // Bytes each transform changes.
    static constexpr std::size_t kCount = 16;
    // How far before the end the bytes of EncryptAfterBuildAssetsBundle end.
    static constexpr std::size_t kTailDistance = 32;
    // Inputs of at most this many bytes are left unchanged.
    static constexpr std::size_t kMinLength = 64;

    // Lowers byte i by i for the first kCount bytes, in place. Returns the path, or "" when the
    // file is missing (logged) or too short.
    static std::string EncryptBeforeBuildAssetsBundle(const std::string& fileFullPath);
    // Lowers the kCount bytes that end kTailDistance before the end by 1, 2, ... going towards
    // the start and writes the result to `newPath`. Returns `newPath`, or "" when the file is
    // missing or too short (logged).
    static std::string EncryptAfterBuildAssetsBundle(const std::string& fileFullPath,
                                                     const std::string& newPath);
    // Swaps byte i + 1 with byte size - 1 - i for i below kCount, in place.
    static void EncryptBytes(std::vector<std::uint8_t>& bytes);

    // The file's bytes; none (logged) when it cannot be read.
    static std::optional<std::vector<std::uint8_t>> ReadFileToByte(const std::string& path);
    // Creates or overwrites the file; false (logged) for no bytes or a file that cannot be
    // written.
    static bool WriteByteToFile(std::span<const std::uint8_t> bytes, const std::string& path);
};
