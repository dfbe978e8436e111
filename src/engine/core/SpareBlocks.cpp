/*
 * Recycles memory through lists of spare blocks, one list for each power-of-two size, all under
 * one lock. A header in front of the memory handed out records its list, so `giveBack` needs only
 * the pointer. `setAside` fills a list ahead of time by way of `giveBack`.
 */
#include "engine/core/SpareBlocks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <mutex>
#include <new>
#include <utility>

namespace cb {

namespace {

struct alignas(std::max_align_t) Block {
    Block* next;  // while spare
    int sizeClass;
};

constexpr int sizeClasses = 64;

std::mutex guard;
std::array<Block*, sizeClasses> spare{};

int sizeClassOf(size_t bytes) {
    // The header is counted in: 100 bytes need 116 with it, and the bit width of 115 is 7, so the
    // block has 128.
    return std::bit_width(std::max<size_t>(bytes, 1) + sizeof(Block) - 1);
}

}  // namespace

void* SpareBlocks::take(size_t bytes) {
    const int sizeClass = sizeClassOf(bytes);
    Block* block = nullptr;
    {
        const std::scoped_lock lock(guard);
        if (Block*& first = spare[sizeClass]) block = std::exchange(first, first->next);
    }
    // Allocated after the lock is released, so that other threads need not wait for it.
    if (!block) block = static_cast<Block*>(::operator new(size_t{1} << sizeClass));
    block->sizeClass = sizeClass;
    return block + 1;
}

void SpareBlocks::giveBack(void* memory) {
    if (!memory) return;
    Block* block = static_cast<Block*>(memory) - 1;
    const std::scoped_lock lock(guard);
    block->next = std::exchange(spare[block->sizeClass], block);
}

void SpareBlocks::setAside(size_t bytes, int count) {
    const int sizeClass = sizeClassOf(bytes);
    int missing = count;
    {
        const std::scoped_lock lock(guard);
        for (const Block* block = spare[sizeClass]; block && missing > 0; block = block->next) --missing;
    }
    for (; missing > 0; --missing) {
        auto* block = static_cast<Block*>(::operator new(size_t{1} << sizeClass));
        block->sizeClass = sizeClass;
        giveBack(block + 1);
    }
}

}  // namespace cb
