#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace cb {

/// The checked accessor for table rows and for any index that comes from data: null outside the list.
template <class List>
auto elementAt(List& list, std::ptrdiff_t index) -> decltype(&list[0]) {
    return index >= 0 && index < std::ssize(list) ? &list[index] : nullptr;
}

/// A copy of the element, or of `fallback` outside the list.
template <class List>
typename List::value_type elementOr(const List& list, std::ptrdiff_t index, typename List::value_type fallback = {}) {
    const auto* element = elementAt(list, index);
    return element ? *element : fallback;
}

/// The place of the first equal element, or -1.
template <class List, class T>
int indexOf(const List& list, const T& item) {
    const auto found = std::find(std::begin(list), std::end(list), item);
    return found == std::end(list) ? -1 : static_cast<int>(found - std::begin(list));
}

template <class List, class T>
bool contains(const List& list, const T& item) {
    return indexOf(list, item) >= 0;
}

/// Removes the first equal element and keeps the order of the rest.
template <class List, class T>
bool eraseFirst(List& list, const T& item) {
    const int index = indexOf(list, item);
    if (index >= 0) list.erase(list.begin() + index);
    return index >= 0;
}

/// Visits the list from its last element to its first. The visitor gets a copy of each element and may change the
/// list in any way: the walk goes by index and skips indices that no longer exist.
template <class List, class Visitor>
void walkBackward(const List& list, Visitor&& visit) {
    for (size_t i = list.size(); i-- > 0;) {
        if (i < list.size()) visit(typename List::value_type(list[i]));
    }
}

/// Like `walkBackward`, but before each visit has `fetch(element, stage)` ask for the memory of elements further
/// on, one call for each stage from 0 to `stages` - 1: stage 0 of the element `stages` x `spacing` places on, each
/// later stage of one `spacing` places nearer. A stage may read what the stages before it asked for, which has come
/// by then, so a chain of records scattered in memory arrives link by link before its element is visited.
template <int stages, int spacing, class List, class Visitor, class Fetcher>
void walkBackwardFetchingAhead(const List& list, Visitor&& visit, Fetcher&& fetch) {
    for (size_t i = list.size(); i-- > 0;) {
        for (int stage = 0; stage < stages; ++stage) {
            const size_t distance = static_cast<size_t>((stages - stage) * spacing);
            if (i >= distance && i - distance < list.size())
                fetch(typename List::value_type(list[i - distance]), stage);
        }
        if (i < list.size()) visit(typename List::value_type(list[i]));
    }
}

/// Like `walkBackward`, from the first element on. Elements appended on the way are visited too.
template <class List, class Visitor>
void walkForward(const List& list, Visitor&& visit) {
    for (size_t i = 0; i < list.size(); ++i) visit(typename List::value_type(list[i]));
}

/// Like `walkBackwardFetchingAhead`, from the first element on, the elements further on being those after it.
template <int stages, int spacing, class List, class Visitor, class Fetcher>
void walkForwardFetchingAhead(const List& list, Visitor&& visit, Fetcher&& fetch) {
    for (size_t i = 0; i < list.size(); ++i) {
        for (int stage = 0; stage < stages; ++stage) {
            const size_t ahead = i + static_cast<size_t>((stages - stage) * spacing);
            if (ahead < list.size()) fetch(typename List::value_type(list[ahead]), stage);
        }
        visit(typename List::value_type(list[i]));
    }
}

/// A stack of emptied lists that have kept their storage, one stack for each element type.
template <class T>
class SpareLists {
public:
    /// The list that was given back last, or a new one.
    static std::vector<T> take() {
        std::vector<T> list;
        if (stack().empty()) return list;
        list.swap(stack().back());
        stack().pop_back();
        return list;
    }

    /// The list given back last of those with room for `count` elements; without one, as `take()`.
    static std::vector<T> take(size_t count) {
        std::vector<std::vector<T>>& lists = stack();
        for (size_t i = lists.size(); i-- > 0;) {
            if (lists[i].capacity() < count) continue;
            if (i + 1 < lists.size()) lists[i].swap(lists.back());
            break;
        }
        return take();
    }

    /// Gives `list` room for `count` elements, keeping them in order: its elements move into a spare list with that
    /// room, where there is one, and its own storage is given back; without one it grows to at least twice its room.
    /// A list that outgrows its storage then allocates only when no list given back was as long.
    static void reserve(std::vector<T>& list, size_t count) {
        if (count <= list.capacity()) return;
        std::vector<T> roomy = take(count);
        if (roomy.capacity() < count) roomy.reserve(std::max(count, 2 * list.capacity()));
        roomy.assign(list.begin(), list.end());
        list.swap(roomy);
        if (roomy.capacity() > 0) giveBack(roomy);
    }

    /// Empties the list and takes its storage.
    static void giveBack(std::vector<T>& list) {
        list.clear();
        stack().emplace_back().swap(list);
    }

private:
    static std::vector<std::vector<T>>& stack() {
        static auto& lists = *new std::vector<std::vector<T>>;  // outlives every static that leases in its destructor
        return lists;
    }
};

/// A temporary list, leased from the spare ones for the length of a scope. It starts empty but keeps the storage of
/// its last use, so code that runs every frame, even recursively, stops allocating once warm.
template <class T>
class ScratchList : public std::vector<T> {
public:
    ScratchList() : std::vector<T>(SpareLists<T>::take()) {}

    /// Starts as a snapshot of `items`, in a spare list with room for them where there is one.
    explicit ScratchList(const std::vector<T>& items) : std::vector<T>(SpareLists<T>::take(items.size())) {
        this->assign(items.begin(), items.end());
    }

    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    ~ScratchList() { SpareLists<T>::giveBack(*this); }
};

}  // namespace cb
