#pragma once

#include <algorithm>
#include <unordered_map>

#include "engine/core/Object.h"

namespace cb {

/// What a service remembers about objects that it does not own. Entries of objects that are gone are swept out as
/// the map grows, so it stays in proportion to the living ones. An entry keeps its address while its object lives.
template <class Key, class Mapped>
class HandleMap {
public:
    /// Null when the object has no entry.
    Mapped* find(Handle<Key> key) {
        const auto found = _entries.find(key);
        return found == _entries.end() ? nullptr : &found->second;
    }

    /// Adds an empty entry when the object has none.
    Mapped& operator[](Handle<Key> key) {
        if (_entries.size() >= _sweepAt) sweep();
        return _entries[key];
    }

    /// The object's entry; `make()` gives it when there is none.
    template <class Maker>
    Mapped& findOrAdd(Handle<Key> key, Maker&& make) {
        if (Mapped* known = find(key)) return *known;
        Mapped made = make();
        return (*this)[key] = std::move(made);
    }

    void erase(Handle<Key> key) { _entries.erase(key); }
    void clear() { _entries.clear(); }
    size_t size() const { return _entries.size(); }

    /// In no particular order.
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }

private:
    static constexpr size_t firstSweep = 256;

    void sweep() {
        std::erase_if(_entries, [](const auto& entry) { return !entry.first; });
        _sweepAt = std::max(firstSweep, _entries.size() * 2);
    }

    std::unordered_map<Handle<Key>, Mapped> _entries;
    size_t _sweepAt = firstSweep;
};

}  // namespace cb
