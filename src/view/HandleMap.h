#pragma once

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/core/Object.h"

namespace cb {

/// What a service remembers about objects that it does not own. Entries of objects that are gone are swept out as
/// the map grows, so it stays in proportion to the living ones. An entry keeps its address while its object lives.
template <class Key, class Mapped>
class HandleMap {
    using Entries = std::unordered_map<Handle<Key>, Mapped>;

public:
    /// The memory of one entry, made ahead so that adding the entry later allocates nothing. Its value goes in with it.
    /// While it is out, the map keeps buckets enough for it, so that adding it does not grow them either.
    class Room {
    public:
        Room() = default;
        Room(Room&& other) noexcept : _node(std::move(other._node)), _map(std::exchange(other._map, nullptr)) {}
        Room& operator=(Room&& other) noexcept {
            release();
            _node = std::move(other._node);
            _map = std::exchange(other._map, nullptr);
            return *this;
        }
        ~Room() { release(); }

        explicit operator bool() const { return _map != nullptr; }
        Mapped& value() { return _node.mapped(); }

    private:
        friend class HandleMap;
        void release() {
            if (_map) --_map->_roomsOut;
            _map = nullptr;
        }

        typename Entries::node_type _node;
        HandleMap* _map = nullptr;
    };

    /// A room with a value-initialised value.
    Room makeRoom() {
        Entries one;
        one.try_emplace(Handle<Key>{});
        const size_t promised = _entries.size() + ++_roomsOut;
        if (promised > _entries.bucket_count() * _entries.max_load_factor()) {
            _entries.reserve(std::max(promised, 2 * _entries.size()));
        }
        Room room;
        room._node = one.extract(one.begin());
        room._map = this;
        return room;
    }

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

    /// Adds the object's entry in a room of this map, with the room's value. An object that has an entry already keeps
    /// it as it is.
    Mapped& add(Handle<Key> key, Room room) {
        if (_entries.size() >= _sweepAt) sweep();
        room.release();
        room._node.key() = key;
        return _entries.insert(std::move(room._node)).position->second;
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

    Entries _entries;
    size_t _sweepAt = firstSweep;
    size_t _roomsOut = 0;  ///< made and not yet added or dropped
};

}  // namespace cb
