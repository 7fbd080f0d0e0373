#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// The layout of a container file; docs/containers.md describes it in full. All numbers are
// little-endian.
namespace container_format {

inline constexpr std::string_view kMagic{"LMRC", 4};
inline constexpr std::uint32_t kVersion = 1;
// magic, version, content length (u64), FNV-1a 64 of the content (u64).
inline constexpr std::size_t kHeaderSize = 4 + 4 + 8 + 8;
// Per asset: type (u8), name length (u16), name, payload length (u64), payload.
inline constexpr std::size_t kEntryOverhead = 1 + 2 + 8;
inline constexpr std::size_t kMaxNameLength = 1024;
// Deeper JSON is refused before it reaches the parser.
inline constexpr int kMaxJsonDepth = 128;
// Larger pictures are refused before any pixel memory is taken.
inline constexpr int kMaxTextureSide = 8192;
inline constexpr std::uint64_t kMaxFileSize = 1ULL << 30;
// What the packaged files are called: relative path in lower case plus this.
inline constexpr std::string_view kExtension{".android"};

}  // namespace container_format

}  // namespace engine
