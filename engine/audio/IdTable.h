#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

// Values by integer id, in ascending id order, for ids handed out in rising
// order (a new id goes at the end). Erased values are kept aside and reused,
// strings and callbacks with their storage, so a table that holds about as
// many values as before allocates nothing.
template <typename T>
class IdTable {
public:
    using Item = std::pair<int, T>;
    using iterator = typename std::vector<Item>::iterator;
    using const_iterator = typename std::vector<Item>::const_iterator;

    iterator begin() { return _items.begin(); }
    iterator end() { return _items.end(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }

    iterator find(int id)
    {
        auto it = lowerBound(id);
        return it != _items.end() && it->first == id ? it : _items.end();
    }
    const_iterator find(int id) const
    {
        auto it = std::lower_bound(_items.begin(), _items.end(), id,
                                   [](const Item& item, int key) { return item.first < key; });
        return it != _items.end() && it->first == id ? it : _items.end();
    }
    std::size_t count(int id) const { return find(id) != end() ? 1 : 0; }

    // The value of id, a reused one (holding whatever it held) or a new one;
    // the caller sets every field.
    T& add(int id)
    {
        T value = _spare.empty() ? T() : std::move(_spare.back());
        if (!_spare.empty()) _spare.pop_back();
        auto at = lowerBound(id);
        if (at != _items.end() && at->first == id) {
            at->second = std::move(value);
            return at->second;
        }
        return _items.insert(at, Item(id, std::move(value)))->second;
    }

    // Erases one value; the iterator to the value after it.
    iterator erase(iterator it)
    {
        const auto index = it - _items.begin();
        std::rotate(it, it + 1, _items.end());
        _spare.push_back(std::move(_items.back().second));
        _items.pop_back();
        return _items.begin() + index;
    }
    void erase(int id)
    {
        auto it = find(id);
        if (it != _items.end()) erase(it);
    }
    // Erases every value the predicate (given id and value) picks, in one
    // pass over the table: many sounds ending in one frame cost no more
    // than one.
    template <typename Predicate>
    void eraseIf(Predicate picks)
    {
        auto kept = _items.begin();
        for (auto it = _items.begin(); it != _items.end(); ++it) {
            if (picks(it->first, it->second)) {
                _spare.push_back(std::move(it->second));
            } else {
                if (kept != it) *kept = std::move(*it);
                ++kept;
            }
        }
        _items.erase(kept, _items.end());
    }
    void clear()
    {
        eraseIf([](int, const T&) { return true; });
    }

private:
    iterator lowerBound(int id)
    {
        return std::lower_bound(_items.begin(), _items.end(), id,
                                [](const Item& item, int key) { return item.first < key; });
    }

    std::vector<Item> _items;
    std::vector<T> _spare;
};

}  // namespace engine
