#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

// A dictionary that walks its entries in the order they were first added; setting an existing
// key changes its value in place. The stored score and item lists are written in this order.
template <class K, class V>
class COrderedDictionary {
public:
    using Entry = std::pair<K, V>;

    [[nodiscard]] const V* Find(const K& key) const {
        auto found = m_index.find(key);
        return found == m_index.end() ? nullptr : &m_entries[found->second].second;
    }
    void Set(const K& key, V value) {
        auto [found, added] = m_index.emplace(key, m_entries.size());
        if (added) {
            m_entries.emplace_back(key, std::move(value));
        } else {
            m_entries[found->second].second = std::move(value);
        }
    }
    [[nodiscard]] bool Contains(const K& key) const { return m_index.contains(key); }
    [[nodiscard]] std::size_t Count() const { return m_entries.size(); }
    [[nodiscard]] bool Empty() const { return m_entries.empty(); }
    void Clear() {
        m_entries.clear();
        m_index.clear();
    }
    [[nodiscard]] auto begin() const { return m_entries.cbegin(); }
    [[nodiscard]] auto end() const { return m_entries.cend(); }

    friend bool operator==(const COrderedDictionary& a, const COrderedDictionary& b) {
        return a.m_entries == b.m_entries;
    }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<K, std::size_t> m_index;
};
