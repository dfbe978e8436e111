/*
 * Keeps the table that turns ids into objects. Construction takes a slot and destruction frees it
 * under a new generation, which makes older ids stale.
 */
#include "engine/core/Object.h"

#include <algorithm>

namespace cb {

namespace {

constexpr uint32_t noSlot = UINT32_MAX;
constexpr uint32_t firstCapacity = 4096;

constinit uint32_t slotCount = 0;
constinit uint32_t slotCapacity = 0;
constinit uint32_t firstFreeSlot = noSlot;

}  // namespace

Object::Object() {
    const uint32_t index = takeSlot();
    _slots[index].invertedAddress = ~reinterpret_cast<uintptr_t>(this);
    _id = {index, _slots[index].generation};
}

Object::~Object() {
    Slot& slot = _slots[_id.slot];
    // Generation 0 names no object, so the count skips it when it wraps.
    if (++slot.generation == 0) slot.generation = 1;
    slot.nextFree = firstFreeSlot;
    firstFreeSlot = _id.slot;
}

uint32_t Object::takeSlot() {
    // The slot freed last is reused first, its generation already raised.
    if (firstFreeSlot != noSlot) {
        const uint32_t index = firstFreeSlot;
        firstFreeSlot = _slots[index].nextFree;
        return index;
    }
    if (slotCount == slotCapacity) {
        slotCapacity = std::max(firstCapacity, slotCapacity * 2);
        Slot* grown = new Slot[slotCapacity];
        // Growing moves the table, but ids hold indices and stay valid.
        std::copy_n(_slots, slotCount, grown);
        delete[] _slots;
        _slots = grown;
    }
    _slots[slotCount] = {0, 1, noSlot};
    return slotCount++;
}

}  // namespace cb
