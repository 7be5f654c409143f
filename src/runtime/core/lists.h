// Small operations on registries and tables.
#pragma once

#include <iterator>
#include <string_view>

namespace inkstride {

// The position of the first equal item, or -1.
template <class List, class Item>
constexpr int indexOf(const List& list, const Item& item) {
    int index = 0;
    for (const auto& entry : list) {
        if (entry == item) return index;
        ++index;
    }
    return -1;
}

template <class List, class Item>
constexpr bool contains(const List& list, const Item& item) {
    return indexOf(list, item) >= 0;
}

// Removes the first equal item; false when there is none.
template <class List, class Item>
bool removeFirst(List& list, const Item& item) {
    const int index = indexOf(list, item);
    if (index >= 0) list.erase(list.begin() + index);
    return index >= 0;
}

template <class List>
constexpr int countOf(const List& list) {
    return static_cast<int>(std::size(list));
}

template <class List>
constexpr bool hasIndex(const List& list, int index) {
    return index >= 0 && index < countOf(list);
}

// The row of a table whose member `name` matches, or null.
template <class Table>
constexpr auto findByName(const Table& table, std::string_view name) -> decltype(&*std::begin(table)) {
    for (const auto& row : table) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

}  // namespace inkstride
