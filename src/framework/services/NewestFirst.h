#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace cb {

/// Calls `visit(iterator)` for the entries of a list that is sorted by a serial number, from the highest number down.
/// The visitor may change the list in any way: no entry is visited twice, and neither is one that was removed or added
/// on the way.
template <class Entry, class Serial, class Visitor>
void walkNewestFirst(std::vector<Entry>& entries, Serial Entry::*serial, Visitor&& visit) {
    for (auto next = entries.end(); next != entries.begin();) {
        const Serial visited = (*--next).*serial;
        visit(next);
        next = std::ranges::lower_bound(entries, visited, std::less(), serial);
    }
}

}  // namespace cb
