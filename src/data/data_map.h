#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace CSV {

// One installed table: rows by id, walked in the order of the text. Rows are shared and
// read-only, so a row kept by a reader stays valid after the table is replaced.
template <class T>
class DataMap {
public:
    using Row = std::shared_ptr<const T>;

    // False, and nothing added, when a row with the same id is already present.
    bool Add(std::shared_ptr<const T> row) {
        auto [it, added] = m_index.emplace(row->id, m_rows.size());
        if (added) {
            m_rows.push_back(std::move(row));
        }
        return added;
    }

    // The row with `id`, or null.
    [[nodiscard]] Row Find(std::uint32_t id) const {
        auto it = m_index.find(id);
        return it == m_index.end() ? nullptr : m_rows[it->second];
    }
    [[nodiscard]] bool Contains(std::uint32_t id) const { return m_index.count(id) != 0; }
    [[nodiscard]] std::size_t size() const { return m_rows.size(); }
    [[nodiscard]] bool empty() const { return m_rows.empty(); }
    [[nodiscard]] auto begin() const { return m_rows.cbegin(); }
    [[nodiscard]] auto end() const { return m_rows.cend(); }

private:
    std::vector<Row> m_rows;
    std::unordered_map<std::uint32_t, std::size_t> m_index;
};

}  // namespace CSV
