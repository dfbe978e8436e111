#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cb {

/// A hashed map that is walked in insertion order. Text keys are looked up by view, without building a string.
///
/// Adding a key may move every entry, so hold no pointer into the map across a call that could add one; walk by
/// `entryAt` instead. `erase` keeps the order and is linear. `clear` keeps the storage.
template <class Key, class Mapped>
class OrderedMap {
public:
    using Entry = std::pair<Key, Mapped>;
    using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) (*this)[entry.first] = entry.second;
    }

    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    bool contains(const KeyView& key) const { return indexOf(key) >= 0; }

    /// Null when the key is absent.
    Mapped* find(const KeyView& key) { return const_cast<Mapped*>(std::as_const(*this).find(key)); }
    const Mapped* find(const KeyView& key) const {
        const int index = indexOf(key);
        return index < 0 ? nullptr : &_entries[index].second;
    }

    /// A copy of the key's value, or of `fallback` when the key is absent.
    Mapped valueOr(const KeyView& key, Mapped fallback = {}) const {
        const Mapped* value = find(key);
        return value ? *value : fallback;
    }

    /// Appends an empty value when the key is absent.
    Mapped& operator[](const KeyView& key) {
        if (Mapped* value = find(key)) return *value;
        _entries.emplace_back(Key(key), Mapped());
        if (_entries.size() * 2 <= _buckets.size()) {
            link(_entries.size() - 1);
        } else if (_entries.size() > linearSearchLimit) {
            _buckets.resize(std::bit_ceil(_entries.size() * 4));
            relink();
        }
        return _entries.back().second;
    }

    bool erase(const KeyView& key) {
        const int index = indexOf(key);
        if (index < 0) return false;
        _entries.erase(_entries.begin() + index);
        relink();
        return true;
    }

    /// Erases every entry for which `unwanted(entry)` holds, in one pass.
    template <class Predicate>
    void eraseIf(Predicate unwanted) {
        if (std::erase_if(_entries, unwanted) > 0) relink();
    }

    /// Makes room for that many entries, so that adding up to that many allocates nothing while the map is small.
    void reserve(size_t entries) { _entries.reserve(entries); }

    void clear() {
        _entries.clear();
        relink();
    }

    /// The key's place in the order, or -1.
    int indexOf(const KeyView& key) const {
        if (_buckets.empty()) {
            for (size_t i = 0; i < _entries.size(); ++i) {
                if (_entries[i].first == key) return static_cast<int>(i);
            }
            return -1;
        }
        for (size_t bucket = homeOf(key); _buckets[bucket] >= 0; bucket = after(bucket)) {
            if (_entries[_buckets[bucket]].first == key) return _buckets[bucket];
        }
        return -1;
    }

    Entry& entryAt(size_t index) { return _entries[index]; }
    const Entry& entryAt(size_t index) const { return _entries[index]; }

    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    static constexpr size_t linearSearchLimit = 8;

    size_t homeOf(const KeyView& key) const {
        constexpr uint64_t goldenRatio = 0x9E3779B97F4A7C15;  // spreads keys whose hash is the key itself
        return (std::hash<KeyView>()(key) * goldenRatio >> 32) & (_buckets.size() - 1);
    }

    size_t after(size_t bucket) const { return (bucket + 1) & (_buckets.size() - 1); }

    void link(size_t index) {
        size_t bucket = homeOf(_entries[index].first);
        while (_buckets[bucket] >= 0) bucket = after(bucket);
        _buckets[bucket] = static_cast<int>(index);
    }

    void relink() {
        if (_buckets.empty()) return;
        std::fill(_buckets.begin(), _buckets.end(), -1);
        for (size_t i = 0; i < _entries.size(); ++i) link(i);
    }

    std::vector<Entry> _entries;
    std::vector<int> _buckets;  ///< open addressing over entry indices; empty while the map is small
};

}  // namespace cb
