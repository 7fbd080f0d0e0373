#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace CSV {

// The numbers of one list cell, read like a vector. A parsed row's lists view the numbers that
// its table keeps (CSVNumberPool); a list built or copied by hand owns its numbers, so a copy of
// a row's list stays valid on its own.
template <class T>
class NumberList {
public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = T*;
    using const_iterator = const T*;

    NumberList() = default;
    NumberList(std::initializer_list<T> items) { Own(items.begin(), items.size()); }
    // Implicit, so code that builds a row by hand can assign a vector.
    NumberList(const std::vector<T>& items) {  // NOLINT(google-explicit-constructor)
        Own(items.data(), items.size());
    }
    NumberList(const NumberList& other) { Own(other.m_data, other.m_size); }
    NumberList(NumberList&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)),
          m_size(std::exchange(other.m_size, 0)),
          m_owned(std::move(other.m_owned)) {}
    NumberList& operator=(NumberList other) noexcept {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_owned, other.m_owned);
        return *this;
    }
    ~NumberList() = default;

    // A list over `size` numbers that something else keeps for as long as the list is used.
    [[nodiscard]] static NumberList Viewing(T* data, std::size_t size) {
        NumberList list;
        list.m_data = data;
        list.m_size = size;
        return list;
    }

    operator std::vector<T>() const {  // NOLINT(google-explicit-constructor)
        return std::vector<T>(begin(), end());
    }

    [[nodiscard]] std::size_t size() const { return m_size; }
    [[nodiscard]] bool empty() const { return m_size == 0; }
    [[nodiscard]] T* data() { return m_data; }
    [[nodiscard]] const T* data() const { return m_data; }
    [[nodiscard]] T* begin() { return m_data; }
    [[nodiscard]] T* end() { return m_data + m_size; }
    [[nodiscard]] const T* begin() const { return m_data; }
    [[nodiscard]] const T* end() const { return m_data + m_size; }
    [[nodiscard]] T& operator[](std::size_t i) { return m_data[i]; }
    [[nodiscard]] const T& operator[](std::size_t i) const { return m_data[i]; }
    [[nodiscard]] const T& front() const { return m_data[0]; }
    [[nodiscard]] const T& back() const { return m_data[m_size - 1]; }

    friend bool operator==(const NumberList& a, const NumberList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const NumberList& a, const std::vector<T>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    void Own(const T* items, std::size_t size) {
        if (size != 0) {
            m_owned = std::make_unique_for_overwrite<T[]>(size);
            std::copy(items, items + size, m_owned.get());
        }
        m_data = m_owned.get();
        m_size = size;
    }

    T* m_data = nullptr;
    std::size_t m_size = 0;
    std::unique_ptr<T[]> m_owned;  // null for a list that views its table's numbers
};

}  // namespace CSV
