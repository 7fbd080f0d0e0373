#pragma once

#include "data/csv_number_pool.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace CSV {

template <class T>
class CSVData;

// Bytes after the end of a table's kept text that may be read (never a tab or a line feed), so
// the parser can scan whole machine words.
inline constexpr std::size_t TextPadding = 8;

// One installed table: rows by id, walked in the order of the text. Rows are shared and
// read-only, so a row kept by a reader stays valid after the table is replaced: it keeps alive
// the block that holds its table's rows and text.
template <class T>
class DataMap {
public:
    using Row = std::shared_ptr<const T>;

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using iterator_concept = std::forward_iterator_tag;
        using value_type = Row;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Row;

        const_iterator() = default;
        Row operator*() const { return m_map->RowAt(m_index); }
        const_iterator& operator++() {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++m_index;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.m_index == b.m_index;
        }

    private:
        friend class DataMap;
        const_iterator(const DataMap* map, std::size_t index) : m_map(map), m_index(index) {}

        const DataMap* m_map = nullptr;
        std::size_t m_index = 0;
    };
    using iterator = const_iterator;

    DataMap() : m_store(std::make_shared<Store>()) {}

    // The row with `id`, or null.
    [[nodiscard]] Row Find(std::uint32_t id) const {
        if (m_slots.empty()) {
            return nullptr;
        }
        const Slot& slot = m_slots[SlotOf(id)];
        return slot.row == 0 ? nullptr : RowAt(slot.row - 1);
    }
    [[nodiscard]] bool Contains(std::uint32_t id) const {
        return !m_slots.empty() && m_slots[SlotOf(id)].row != 0;
    }
    [[nodiscard]] std::size_t size() const { return m_rows.size(); }
    [[nodiscard]] bool empty() const { return m_rows.empty(); }
    [[nodiscard]] const_iterator begin() const { return {this, 0}; }
    [[nodiscard]] const_iterator end() const { return {this, m_rows.size()}; }

private:
    friend class CSVData<void>;

    struct Store {
        std::unique_ptr<char[]> text;
        std::vector<std::string_view> views;
        std::vector<std::unique_ptr<T[]>> chunks;
        CSVNumberPool numbers;
    };
    // An open-addressed index entry; `row` is the row's position + 1, and 0 marks a free slot.
    // A table of 2^32 rows would not fit in memory, so 32 bits are enough.
    struct Slot {
        std::uint32_t id = 0;
        std::uint32_t row = 0;
    };
    static constexpr std::size_t MinChunkRows = 16;
    static constexpr std::size_t MaxChunkRows = 4096;

    // Room for a copy of a text of `bytes` that the rows may view, followed by TextPadding zero
    // bytes; the parser copies the text in as it scans it.
    char* KeepText(std::size_t bytes) {
        m_store->text = std::make_unique_for_overwrite<char[]>(bytes + TextPadding);
        std::memset(m_store->text.get() + bytes, 0, TextPadding);
        return m_store->text.get();
    }

    // A copy of every cell of `rows`, as one view per cell in row order.
    const std::string_view* KeepCells(const std::vector<std::vector<std::string>>& rows) {
        std::size_t bytes = 0;
        std::size_t cells = 0;
        for (const auto& row : rows) {
            cells += row.size();
            for (const std::string& cell : row) {
                bytes += cell.size();
            }
        }
        m_store->text = std::make_unique_for_overwrite<char[]>(bytes + TextPadding);
        char* at = m_store->text.get();
        m_store->views.reserve(cells);
        for (const auto& row : rows) {
            for (const std::string& cell : row) {
                std::copy(cell.begin(), cell.end(), at);
                m_store->views.emplace_back(at, cell.size());
                at += cell.size();
            }
        }
        return m_store->views.data();
    }

    // A fresh row after the others, not yet part of the table; the same one again until it is
    // added.
    T& NewRow() {
        if (m_pending == nullptr) {
            if (m_chunkFree == 0) {
                m_chunkFree = std::clamp(m_rows.size(), MinChunkRows, MaxChunkRows);
                m_store->chunks.push_back(std::make_unique_for_overwrite<T[]>(m_chunkFree));
                m_chunkNext = m_store->chunks.back().get();
            }
            m_pending = m_chunkNext++;
            --m_chunkFree;
        }
        return *m_pending;
    }

    // Makes the row of NewRow part of the table. False, and the row reset for the next NewRow,
    // when a row with the same id is already present.
    bool AddNewRow() {
        if ((m_rows.size() + 1) * 2 > m_slots.size()) {
            Grow();
        }
        Slot& slot = m_slots[SlotOf(m_pending->id)];
        if (slot.row != 0) {
            std::destroy_at(m_pending);
            std::construct_at(m_pending);
            return false;
        }
        m_rows.push_back(m_pending);
        slot = {m_pending->id, static_cast<std::uint32_t>(m_rows.size())};
        m_pending = nullptr;
        return true;
    }

    [[nodiscard]] CSVNumberPool& Numbers() { return m_store->numbers; }
    [[nodiscard]] Row RowAt(std::size_t i) const { return Row(m_store, m_rows[i]); }

    // The slot holding `id`, or the free slot where it belongs. Ids mostly run on from 1, so the
    // low bits place neighbours in neighbouring slots (a scattering hash would miss the cache on
    // every row); the high bits are folded in so that ids far apart still spread.
    [[nodiscard]] std::size_t SlotOf(std::uint32_t id) const {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = (std::size_t{id} ^ (std::size_t{id} >> m_bits)) & mask;
        while (m_slots[i].row != 0 && m_slots[i].id != id) {
            i = (i + 1) & mask;
        }
        return i;
    }

    void Grow() {
        const std::size_t capacity = std::max<std::size_t>(64, m_slots.size() * 2);
        m_slots.assign(capacity, Slot{});
        m_bits = static_cast<unsigned>(std::countr_zero(capacity));
        for (std::size_t r = 0; r < m_rows.size(); ++r) {
            m_slots[SlotOf(m_rows[r]->id)] = {m_rows[r]->id, static_cast<std::uint32_t>(r + 1)};
        }
    }

    std::shared_ptr<Store> m_store;
    std::vector<const T*> m_rows;
    std::vector<Slot> m_slots;  // a power of two in size, at most half full
    unsigned m_bits = 0;
    T* m_pending = nullptr;
    T* m_chunkNext = nullptr;
    std::size_t m_chunkFree = 0;
};

}  // namespace CSV
