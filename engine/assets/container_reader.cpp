/*
 * Turns container bytes into decoded assets in three passes: check the header and checksum, split
 * the content into entries, then decode each entry. Nothing is decoded until the whole list of
 * entries has passed its checks, and the first failure drops everything gathered so far. ReadFile
 * loads the file and hands its bytes to Decode, which turns standard exceptions into error
 * results. The passes work on views into the caller's bytes, so those must stay alive and
 * unchanged until the call returns.
 */
#include "engine/assets/container_reader.h"

#include "engine/assets/asset_decoder.h"
#include "engine/assets/container_format.h"
#include "engine/assets/fnv1a.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <fstream>
#include <set>
#include <system_error>

namespace engine {

namespace {

namespace format = container_format;

// Share of the progress taken by reading the file; decoding the assets takes the rest.
constexpr float kReadShare = 0.4f;
constexpr float kProgressCeiling = 0.99f;
constexpr std::size_t kReadChunk = std::size_t{256} * 1024;

// Moves the value only upwards and no further than the ceiling. The separate load and store rely
// on a single thread writing to a given progress value.
void Report(std::atomic<float>* progress, float value) {
    if (progress != nullptr) {
        const float clamped = std::min(value, kProgressCeiling);
        if (clamped > progress->load(std::memory_order_relaxed)) {
            progress->store(clamped, std::memory_order_relaxed);
        }
    }
}

// Walks the bytes from front to back. A Take that would run past the end returns false and moves
// nothing, so calls can be chained with || and stop at the first short read.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : m_bytes(bytes) {}

    [[nodiscard]] std::size_t Remaining() const { return m_bytes.size() - m_at; }

    template <class T>
    bool Take(T& value) {
        if (Remaining() < sizeof(T)) {
            return false;
        }
        std::uint64_t result = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            // Assembled byte by byte so the result does not depend on the host's byte order: bytes
            // 02 01 give 0x0102. The unsigned char cast keeps bytes from 0x80 up from being
            // sign-extended over the higher bits.
            result |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_bytes[m_at + i]))
                      << (8 * i);
        }
        value = static_cast<T>(result);
        m_at += sizeof(T);
        return true;
    }

    bool Take(std::uint64_t length, std::string_view& out) {
        // Compares with what is left instead of adding to `m_at`, because a length near 2^64 would
        // wrap the sum. Passing this test also means the casts to size_t lose nothing.
        if (length > Remaining()) {
            return false;
        }
        out = m_bytes.substr(m_at, static_cast<std::size_t>(length));
        m_at += static_cast<std::size_t>(length);
        return true;
    }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

ContainerReader::Result Fail(std::string error) {
    return {{}, std::move(error)};
}

struct RawEntry {
    AssetType type;
    std::string_view name;
    std::string_view payload;
};

ContainerReader::Result DecodeUnguarded(std::string_view bytes, std::atomic<float>* progress) {
    if (bytes.size() < format::kHeaderSize) {
        return Fail("truncated: " + std::to_string(bytes.size()) + " bytes, shorter than a header");
    }
    Cursor header(bytes.substr(0, format::kHeaderSize));
    std::string_view magic;
    std::uint32_t version = 0;
    std::uint64_t contentLength = 0;
    std::uint64_t checksum = 0;
    // The size check above guarantees the 24 bytes these four reads need, 4 + 4 + 8 + 8, so their
    // results are not tested.
    header.Take(format::kMagic.size(), magic);
    header.Take(version);
    header.Take(contentLength);
    header.Take(checksum);
    if (magic != format::kMagic) {
        return Fail("not a container (wrong magic)");
    }
    if (version != format::kVersion) {
        return Fail("unsupported container version " + std::to_string(version));
    }
    const std::string_view content = bytes.substr(format::kHeaderSize);
    if (content.size() < contentLength) {
        return Fail("truncated: content is " + std::to_string(content.size()) + " of " +
                    std::to_string(contentLength) + " bytes");
    }
    if (content.size() > contentLength) {
        return Fail("trailing bytes after the content");
    }
    if (Fnv1a64(content) != checksum) {
        return Fail("checksum mismatch");
    }

    Cursor cursor(content);
    std::uint32_t count = 0;
    if (!cursor.Take(count) || count == 0) {
        return Fail("holds no asset");
    }
    // An entry takes at least 11 bytes, so 100 remaining bytes can hold 9 at most. Without this
    // bound a corrupt count could make the reserve below ask for a huge block.
    if (count > cursor.Remaining() / format::kEntryOverhead) {
        return Fail("asset count " + std::to_string(count) + " exceeds the content");
    }
    std::vector<RawEntry> entries;
    entries.reserve(count);
    std::set<std::string_view> names;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t typeCode = 0;
        std::uint16_t nameLength = 0;
        std::uint64_t payloadLength = 0;
        RawEntry entry{};
        // Each length has to be read before the Take that uses it; || keeps that order and stops
        // at the first failure.
        if (!cursor.Take(typeCode) || !cursor.Take(nameLength) ||
            !cursor.Take(nameLength, entry.name) || !cursor.Take(payloadLength) ||
            !cursor.Take(payloadLength, entry.payload)) {
            return Fail("asset " + std::to_string(i) + " runs past the content");
        }
        const std::optional<AssetType> type = AssetTypeFromCode(typeCode);
        if (!type) {
            return Fail("asset " + std::to_string(i) + " has unknown type " +
                        std::to_string(typeCode));
        }
        if (entry.name.empty() || nameLength > format::kMaxNameLength) {
            return Fail("asset " + std::to_string(i) + " has no valid name");
        }
        if (!names.insert(entry.name).second) {
            return Fail("asset name '" + std::string(entry.name) + "' appears twice");
        }
        entry.type = *type;
        entries.push_back(entry);
    }
    if (cursor.Remaining() != 0) {
        return Fail("trailing bytes after the last asset");
    }

    ContainerReader::Result result;
    const auto total = static_cast<float>(std::max<std::size_t>(content.size(), 1));
    std::size_t decoded = 0;
    for (const RawEntry& entry : entries) {
        AssetDecoder::Result asset =
            AssetDecoder::Decode(std::string(entry.name), entry.type, entry.payload);
        if (!asset.asset) {
            return Fail(asset.error);
        }
        result.assets.push_back(std::move(asset.asset));
        decoded += entry.payload.size();
        // The total also covers names and length fields, so the fraction stays below 1. With 1000
        // content bytes and 500 payload bytes decoded, the value is 0.4 + 0.6 * 0.5 = 0.7.
        Report(progress, kReadShare + (1.0f - kReadShare) * static_cast<float>(decoded) / total);
    }
    return result;
}

}  // namespace

ContainerReader::Result ContainerReader::Decode(std::string_view bytes,
                                                std::atomic<float>* progress) {
    try {
        return DecodeUnguarded(bytes, progress);
    } catch (const std::exception& failure) {
        return Fail(std::string("cannot be read: ") + failure.what());
    }
}

ContainerReader::Result ContainerReader::ReadFile(const std::filesystem::path& path,
                                                  std::atomic<float>* progress) {
    try {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (error) {
            return Fail("cannot open " + path.string() + ": " + error.message());
        }
        // Tested before the buffer is allocated, so an oversized file costs no memory.
        if (size > format::kMaxFileSize) {
            return Fail(path.string() + " is too large to be a container");
        }
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            return Fail("cannot open " + path.string());
        }
        std::string bytes(static_cast<std::size_t>(size), '\0');
        std::size_t done = 0;
        // Reads in chunks of 256 KiB so that progress can be reported between them. An empty file
        // never enters the loop, which also keeps the division by `size` below from being by zero.
        while (done < bytes.size()) {
            const std::size_t chunk = std::min(kReadChunk, bytes.size() - done);
            file.read(bytes.data() + done, static_cast<std::streamsize>(chunk));
            const auto got = static_cast<std::size_t>(file.gcount());
            done += got;
            // Getting no bytes means the file ended before its reported size or the read failed;
            // stopping here keeps the loop from spinning forever.
            if (got == 0) {
                break;
            }
            Report(progress, kReadShare * static_cast<float>(done) / static_cast<float>(size));
        }
        // Cuts off the zero fill left by a read that stopped early, so the length checks in Decode
        // see the number of bytes really read.
        bytes.resize(done);
        Result result = Decode(bytes, progress);
        if (!result.Ok()) {
            // Decode is given no path, so the file is named here.
            result.error = path.string() + ": " + result.error;
        }
        return result;
    } catch (const std::exception& failure) {
        return Fail(path.string() + " cannot be read: " + failure.what());
    }
}

}  // namespace engine
