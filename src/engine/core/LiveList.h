#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Prefetch.h"

namespace cb {

/// A member's place in a `LiveList`. The member keeps it, at a stable address, while it is listed.
struct LiveSlot {
    int index = -1;

    bool listed() const { return index >= 0; }
};

/// What a `LiveList` keeps beside each member when it is told of nothing.
struct NothingBeside {};

/// The things that currently take part in something (enabled renderers, ticking components), in the order they
/// joined. Joining and leaving take constant time and are allowed during a walk. Beside each member the list may keep
/// a record of what a walk over them all reads and writes each frame, so that such a walk goes through memory in
/// order rather than through every member's own: each member and its record then start a cache line of their own,
/// which a record of up to 56 bytes fills alone.
template <class T, class Beside = NothingBeside>
class LiveList {
public:
    void add(T& member, LiveSlot& slot, const Beside& beside = {}) {
        if (slot.listed()) return;
        if (_gaps > _entries.size() / 2) closeGaps();
        slot.index = static_cast<int>(_entries.size());
        _entries.push_back({&member, beside});
        _slots.push_back(&slot);
    }

    void remove(LiveSlot& slot) {
        if (!slot.listed()) return;
        _entries[slot.index] = {};
        slot.index = -1;
        ++_gaps;
    }

    size_t size() const { return _entries.size() - _gaps; }

    /// The record beside a listed member.
    Beside& beside(const LiveSlot& slot) { return _entries[static_cast<size_t>(slot.index)].beside; }
    const Beside& beside(const LiveSlot& slot) const { return _entries[static_cast<size_t>(slot.index)].beside; }
    /// The record of the member at `index`, if one is there: a member found there once may have moved since.
    Beside* besideAt(int index) {
        const auto place = static_cast<size_t>(index);
        return index >= 0 && place < _entries.size() && _entries[place].member ? &_entries[place].beside : nullptr;
    }
    /// Asks for the record at `index`, if there is one, without waiting for it.
    void prefetchBeside(int index) const {
        const auto place = static_cast<size_t>(index);
        if (index >= 0 && place < _entries.size()) prefetch(&_entries[place].beside, sizeof(Beside));
    }

    /// Calls `visit(T&)` for each member. One that joins on the way waits for the next walk.
    template <class Visitor>
    void forEach(Visitor&& visit) {
        const Walk walk(_walks);
        for (size_t i = 0, count = _entries.size(); i < count; ++i) {
            if (T* member = _entries[i].member) visit(*member);
        }
    }

    /// As `forEach`, but calls `visit(T&, Beside&)`, and first has `fetch(const Beside&)` ask for the memory that the
    /// record of the member `ahead` places on points to, which then arrives before that member is visited. The
    /// visitor may let members go but must add none, which could move the records.
    template <size_t ahead, class Visitor, class Fetcher>
    void forEachFetchingAhead(Visitor&& visit, Fetcher&& fetch) {
        const Walk walk(_walks);
        for (size_t i = 0, count = _entries.size(); i < count; ++i) {
            if (i + ahead < count && _entries[i + ahead].member) fetch(std::as_const(_entries[i + ahead].beside));
            if (T* member = _entries[i].member) visit(*member, _entries[i].beside);
        }
    }

private:
    struct alignas(std::is_empty_v<Beside> ? alignof(T*) : cacheLine) Entry {
        T* member = nullptr;
        [[no_unique_address]] Beside beside{};
    };

    struct Walk {
        explicit Walk(int& walks) : walks(++walks) {}
        ~Walk() { --walks; }
        int& walks;
    };

    void closeGaps() {
        if (_walks > 0) return;
        size_t kept = 0;
        for (size_t i = 0; i < _entries.size(); ++i) {
            if (!_entries[i].member) continue;
            _entries[kept] = _entries[i];
            _slots[kept] = _slots[i];
            _slots[kept]->index = static_cast<int>(kept);
            ++kept;
        }
        _entries.resize(kept);
        _slots.resize(kept);
        _gaps = 0;
    }

    std::vector<Entry> _entries;
    /// Apart from the entries, since only closing the gaps reads them.
    std::vector<LiveSlot*> _slots;
    size_t _gaps = 0;
    int _walks = 0;
};

}  // namespace cb
