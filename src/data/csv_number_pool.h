#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace CSV {

// The numbers of every list cell of one table, packed into a few large blocks so that a table of
// many rows does not allocate for each of its lists. Kept with the table's rows and freed with
// them.
class CSVNumberPool {
public:
    template <class T>
    [[nodiscard]] T* Keep(std::span<const T> items) {
        static_assert(std::is_trivially_copyable_v<T> &&
                      alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        const std::size_t skip = (alignof(T) - m_used % alignof(T)) % alignof(T);
        if (m_blocks.empty() || m_used + skip + items.size_bytes() > m_blockBytes) {
            m_blockBytes = std::max(BlockBytes, items.size_bytes());
            m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(m_blockBytes));
            m_used = 0;
        } else {
            m_used += skip;
        }
        std::byte* at = m_blocks.back().get() + m_used;
        if (!items.empty()) {
            std::memcpy(at, items.data(), items.size_bytes());
        }
        m_used += items.size_bytes();
        return reinterpret_cast<T*>(at);
    }

private:
    static constexpr std::size_t BlockBytes = std::size_t{64} * 1024;

    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::size_t m_blockBytes = 0;
    std::size_t m_used = 0;
};

}  // namespace CSV
