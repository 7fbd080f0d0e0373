/*
 * Alters a small fixed range of bytes in a file or buffer, keeping no state between calls. Both
 * file operations check that the file exists, read it whole, refuse short content, lower the bytes
 * in range and write the result, answering with the path written or an empty string. The buffer
 * operation touches no file, so its caller does the reading and writing.
 */
#include "tools/assets_encrypt/assets_encrypt.h"

#include "engine/log/log.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace {

void LogMissing(const std::string& path) {
    engine::Log::Error("Can not find file path : {}", path);
}

// The mask keeps the low eight bits, so the result wraps: 1 lowered by 3 gives 254. Adding the
// same amount modulo 256 undoes it.
std::uint8_t Lowered(std::uint8_t byte, std::size_t by) {
    return static_cast<std::uint8_t>((byte - by) & 0xFFu);
}

}  // namespace

std::string AssetsEncrypt::EncryptBeforeBuildAssetsBundle(const std::string& fileFullPath) {
    if (!std::filesystem::is_regular_file(fileFullPath)) {
        LogMissing(fileFullPath);
        return "";
    }
    auto bytes = ReadFileToByte(fileFullPath);
    if (!bytes || bytes->size() <= kMinLength) {
        return "";
    }
    // Byte 0 is lowered by 0 and so keeps its value. The result replaces the input file, so a
    // second run would lower the same bytes again.
    for (std::size_t i = 0; i < kCount; ++i) {
        (*bytes)[i] = Lowered((*bytes)[i], i);
    }
    return WriteByteToFile(*bytes, fileFullPath) ? fileFullPath : "";
}

std::string AssetsEncrypt::EncryptAfterBuildAssetsBundle(const std::string& fileFullPath,
                                                         const std::string& newPath) {
    if (!std::filesystem::is_regular_file(fileFullPath)) {
        LogMissing(fileFullPath);
        return "";
    }
    auto bytes = ReadFileToByte(fileFullPath);
    if (!bytes) {
        return "";
    }
    engine::Log::Info("file length : {}", bytes->size());
    if (bytes->size() <= kMinLength) {
        LogMissing(fileFullPath);
        return "";
    }
    // For 200 bytes, end is 168: byte 167 is lowered by 1 and byte 152 by 16. The length check
    // above keeps end - k from going below zero.
    const std::size_t end = bytes->size() - kTailDistance;
    for (std::size_t k = 1; k <= kCount; ++k) {
        (*bytes)[end - k] = Lowered((*bytes)[end - k], k);
    }
    return WriteByteToFile(*bytes, newPath) ? newPath : "";
}

void AssetsEncrypt::EncryptBytes(std::vector<std::uint8_t>& bytes) {
    if (bytes.size() <= kMinLength) {
        return;
    }
    const std::size_t last = bytes.size() - 1;
    // Byte 0 takes no part. Even at 65 bytes the front range is 1 to 16 and the back range 49 to
    // 64, so they never overlap and a second call restores the buffer.
    for (std::size_t i = 0; i < kCount; ++i) {
        std::swap(bytes[i + 1], bytes[last - i]);
    }
}

std::optional<std::vector<std::uint8_t>> AssetsEncrypt::ReadFileToByte(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in || !std::filesystem::is_regular_file(path)) {
        engine::Log::Error("ReadFileToByte Can not find file : {}", path);
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

bool AssetsEncrypt::WriteByteToFile(std::span<const std::uint8_t> bytes, const std::string& path) {
    // Tested before the stream is opened, because opening would already create or empty the file.
    if (bytes.empty()) {
        engine::Log::Error("WriteByteToFile bytes is null");
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),  // NOLINT: byte view of the buffer
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        engine::Log::Error("WriteByteToFile can not write : {}", path);
        return false;
    }
    return true;
}
