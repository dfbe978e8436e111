#pragma once

#include <cstddef>
#include <vector>

namespace cb {

/// A member's place in a `LiveList`. The member keeps it, at a stable address, while it is listed.
struct LiveSlot {
    int index = -1;

    bool listed() const { return index >= 0; }
};

/// The things that currently take part in something (enabled renderers, ticking components), in the order they
/// joined. Joining and leaving take constant time and are allowed during a walk.
template <class T>
class LiveList {
public:
    void add(T& member, LiveSlot& slot) {
        if (slot.listed()) return;
        if (_gaps > _entries.size() / 2) closeGaps();
        slot.index = static_cast<int>(_entries.size());
        _entries.push_back({&member, &slot});
    }

    void remove(LiveSlot& slot) {
        if (!slot.listed()) return;
        _entries[slot.index] = {};
        slot.index = -1;
        ++_gaps;
    }

    size_t size() const { return _entries.size() - _gaps; }

    /// Calls `visit(T&)` for each member. One that joins on the way waits for the next walk.
    template <class Visitor>
    void forEach(Visitor&& visit) {
        const Walk walk(_walks);
        for (size_t i = 0, count = _entries.size(); i < count; ++i) {
            if (T* member = _entries[i].member) visit(*member);
        }
    }

    /// As `forEach`, but first has `fetch(T&, bool isMemberOnly)` ask for the memory of members further on: of the
    /// member `farAhead` places on alone, and of what the member `nearAhead` places on points to (its own memory,
    /// asked for earlier, has come by then). Members scattered in memory then arrive before they are visited.
    template <class Visitor, class Fetcher>
    void forEachFetchingAhead(Visitor&& visit, Fetcher&& fetch) {
        constexpr size_t nearAhead = 4, farAhead = 8;
        const Walk walk(_walks);
        for (size_t i = 0, count = _entries.size(); i < count; ++i) {
            if (T* far = i + farAhead < count ? _entries[i + farAhead].member : nullptr) fetch(*far, true);
            if (T* near = i + nearAhead < count ? _entries[i + nearAhead].member : nullptr) fetch(*near, false);
            if (T* member = _entries[i].member) visit(*member);
        }
    }

private:
    struct Entry {
        T* member = nullptr;
        LiveSlot* slot = nullptr;
    };

    struct Walk {
        explicit Walk(int& walks) : walks(++walks) {}
        ~Walk() { --walks; }
        int& walks;
    };

    void closeGaps() {
        if (_walks > 0) return;
        std::erase_if(_entries, [](const Entry& entry) { return !entry.member; });
        for (size_t i = 0; i < _entries.size(); ++i) _entries[i].slot->index = static_cast<int>(i);
        _gaps = 0;
    }

    std::vector<Entry> _entries;
    size_t _gaps = 0;
    int _walks = 0;
};

}  // namespace cb
