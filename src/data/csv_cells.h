#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace CSV {

// The cells of one row, read-only views into the text that its table keeps for as long as any of
// its rows is held. A row parsed from text keeps only its line and finds a cell by walking the
// tabs, so indexing costs the length of the row; rows stored already split keep one view each.
class CSVCells {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string_view*;
        using reference = std::string_view;

        const_iterator() = default;

        std::string_view operator*() const {
            if (m_view != nullptr) {
                return m_view[m_index];
            }
            return {m_pos, static_cast<std::size_t>(CellEnd() - m_pos)};
        }
        const_iterator& operator++() {
            if (m_view == nullptr) {
                const char* end = CellEnd();
                m_pos = end == m_end ? end : end + 1;
            }
            ++m_index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.m_index == b.m_index;
        }

    private:
        friend class CSVCells;
        const_iterator(const char* pos, const char* end, const std::string_view* view,
                       std::size_t index)
            : m_pos(pos), m_end(end), m_view(view), m_index(index) {}

        [[nodiscard]] const char* CellEnd() const {
            if (m_pos == m_end) {
                return m_end;
            }
            const void* tab = std::memchr(m_pos, '\t', static_cast<std::size_t>(m_end - m_pos));
            return tab != nullptr ? static_cast<const char*>(tab) : m_end;
        }

        const char* m_pos = nullptr;
        const char* m_end = nullptr;
        const std::string_view* m_view = nullptr;
        std::size_t m_index = 0;
    };
    using value_type = std::string_view;
    using iterator = const_iterator;

    CSVCells() = default;

    // `line` holds `count` cells separated by tabs.
    static CSVCells OfLine(std::string_view line, std::size_t count) {
        CSVCells cells;
        cells.m_at.text = line.data();
        cells.m_bytes = line.size();
        cells.m_count = count;
        return cells;
    }
    static CSVCells OfViews(const std::string_view* views, std::size_t count) {
        CSVCells cells;
        cells.m_at.views = views;
        cells.m_bytes = Views;
        cells.m_count = count;
        return cells;
    }

    [[nodiscard]] std::size_t size() const { return m_count; }
    [[nodiscard]] bool empty() const { return m_count == 0; }
    [[nodiscard]] const_iterator begin() const {
        if (m_bytes == Views) {
            return {nullptr, nullptr, m_at.views, 0};
        }
        return {m_at.text, m_at.text + m_bytes, nullptr, 0};
    }
    [[nodiscard]] const_iterator end() const { return {nullptr, nullptr, nullptr, m_count}; }
    [[nodiscard]] std::string_view front() const { return *begin(); }
    [[nodiscard]] std::string_view operator[](std::size_t i) const {
        return *std::next(begin(), static_cast<std::ptrdiff_t>(i));
    }

    // A copy that owns its strings, for code that keeps cells apart from their row.
    operator std::vector<std::string>() const {  // NOLINT(google-explicit-constructor)
        return std::vector<std::string>(begin(), end());
    }

    friend bool operator==(const CSVCells& a, const CSVCells& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator==(const CSVCells& a, const std::vector<std::string>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    // m_bytes of a row that was stored already split, whose cells are views of their own.
    static constexpr std::size_t Views = static_cast<std::size_t>(-1);

    union At {
        const char* text;
        const std::string_view* views;
    };
    At m_at{nullptr};
    std::size_t m_bytes = 0;
    std::size_t m_count = 0;
};

}  // namespace CSV
