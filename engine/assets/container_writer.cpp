/*
 * Lays assets out as container bytes. The content is built first, because the header in front of
 * it needs its length and checksum.
 */
#include "engine/assets/container_writer.h"

#include "engine/assets/container_format.h"
#include "engine/assets/fnv1a.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// Stores sizeof(T) bytes, low byte first, so the argument types at the calls fix the field widths:
// a 16-bit 0x0102 becomes 02 01.
template <class T>
void PutLittleEndian(std::string& out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xff));
    }
}

}  // namespace

std::string EncodeContainer(const std::vector<ContainerEntry>& entries) {
    namespace fmt = container_format;
    std::string content;
    PutLittleEndian(content, static_cast<std::uint32_t>(entries.size()));
    for (const ContainerEntry& entry : entries) {
        // Names over 1024 bytes are cut to that length, so the number fits its 16-bit field and
        // matches the bytes appended below.
        const std::size_t nameLength = std::min(entry.name.size(), fmt::kMaxNameLength);
        PutLittleEndian(content, static_cast<std::uint8_t>(entry.type));
        PutLittleEndian(content, static_cast<std::uint16_t>(nameLength));
        content.append(entry.name, 0, nameLength);
        PutLittleEndian(content, static_cast<std::uint64_t>(entry.payload.size()));
        content += entry.payload;
    }
    std::string file;
    file.reserve(fmt::kHeaderSize + content.size());
    file += fmt::kMagic;
    PutLittleEndian(file, fmt::kVersion);
    PutLittleEndian(file, static_cast<std::uint64_t>(content.size()));
    PutLittleEndian(file, Fnv1a64(content));
    file += content;
    return file;
}

}  // namespace engine
