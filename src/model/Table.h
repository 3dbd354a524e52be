// SPDX-License-Identifier: GPL-3.0-or-later
// Tables numbered from 1, as the user sees element numbers: the truss's four element tables and
// whatever is kept per element alongside them.
#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace quervale {

// Slot 0 holds a default element that is never written, so that element n sits in slot n and
// no caller converts between numbers and positions. Numbers are ints: a table holds at most
// a few tens of thousands of elements.
template <class T> class Table {
public:
    Table() : items_(1) {}
    explicit Table(int count, const T& value = T())
        : items_(static_cast<std::size_t>(count) + 1, value) {}

    int count() const { return static_cast<int>(items_.size()) - 1; }

    // Number 0 reads the default element.
    const T& operator[](int number) const {
        assert(number >= 0 && number <= count());
        return items_[static_cast<std::size_t>(number)];
    }
    T& operator[](int number) {
        assert(number >= 0 && number <= count());
        return items_[static_cast<std::size_t>(number)];
    }

    void Append(T item) { items_.push_back(std::move(item)); }
    // Opens a gap: the element takes this number and those from it on move up one.
    void Insert(int number, T item) {
        assert(number >= 1 && number <= count() + 1);
        items_.insert(items_.begin() + number, std::move(item));
    }
    // Closes the gap: the elements after it move down one number. Returns the element taken.
    T Take(int number) {
        assert(number >= 1 && number <= count());
        T taken = std::move(items_[static_cast<std::size_t>(number)]);
        items_.erase(items_.begin() + number);
        return taken;
    }
    // Back to no elements, slot 0 alone.
    void Reset() { items_.resize(1); }

    // The bytes the table holds for its slots, slot 0 and room to grow included; what an
    // element holds elsewhere (a long word) is not counted.
    std::size_t slotBytes() const { return items_.capacity() * sizeof(T); }

    // The elements 1 ... count, for range loops.
    auto begin() const { return items_.begin() + 1; }
    auto end() const { return items_.end(); }
    auto begin() { return items_.begin() + 1; }
    auto end() { return items_.end(); }

private:
    std::vector<T> items_;
};

} // namespace quervale
