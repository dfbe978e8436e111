/*
 * Keeps one stack of values per key in a deque indexed by the key's number, beside a cache of
 * values by text and a stack of spare points. Looking a pool up leaves the table as it is, while
 * putting an object in or making room creates the pool. Lists are emptied by swapping them out,
 * because an object that dies with its pool may call back into this code.
 */
#include "framework/services/PoolTools.h"

#include <deque>

#include "engine/core/OrderedMap.h"
#include "engine/core/Strings.h"

namespace cb {

namespace {

struct Pool {
    PoolKey key;
    bool exists = false;
    Values items;
    /// Objects made for the pool since it was last emptied, for which it keeps room.
    size_t made = 0;
};

// The count is reset first, so that an object made for the pool by a callback or destructor counts
// towards the new filling.
void empty(Pool& pool, const CommonCallBack1& clearFunc = {}) {
    pool.made = 0;
    PoolTools::clearCacheArr(pool.items, clearFunc);
}

/// By the index of their keys. A deque, so that a pool stays where it is when another is made.
std::deque<Pool> _pools;
OrderedMap<std::string, Value> _cacheValue;
std::vector<std::unique_ptr<PointExpand>> _cachePoints;

// Creates the pool if need be. With three pools in the table, index 5 grows it to six, and the two
// in between keep `exists` false until their own key is used.
Pool& poolOf(PoolKey sign) {
    if (sign.index() >= _pools.size()) _pools.resize(sign.index() + 1);
    Pool& pool = _pools[sign.index()];
    pool.key = sign;
    pool.exists = true;
    return pool;
}

/// By index, because an object that dies with its pool may put another into one.
template <class Visitor>
void forEachPool(Visitor visit) {
    for (size_t i = 0; i < _pools.size(); ++i) visit(_pools[i]);
}

}  // namespace

Value PoolTools::getItem(PoolKey sign) {
    Values* pool = getItems(sign);
    // An object that its owner destroyed reads as null here, so such entries are popped until a
    // live one turns up.
    while (pool && !pool->empty()) {
        Value top = std::move(pool->back());
        pool->pop_back();
        if (!top.isNull()) return top;
    }
    return {};
}

void PoolTools::cacheItem(PoolKey sign, Value item) {
    poolOf(sign).items.push_back(std::move(item));
}

void PoolTools::makeRoomForOneMore(PoolKey sign) {
    Pool& pool = poolOf(sign);
    // Room at least doubles, so few calls reallocate: with a capacity of 4, the fifth object made
    // asks for 8, and the next three ask for nothing.
    if (++pool.made > pool.items.capacity()) pool.items.reserve(std::max(pool.made, 2 * pool.items.capacity()));
}

size_t PoolTools::madeFor(PoolKey sign) {
    const Pool* pool = elementAt(_pools, sign.index());
    return pool && pool->exists ? pool->made : 0;
}

Values* PoolTools::getItems(PoolKey sign) {
    Pool* pool = elementAt(_pools, sign.index());
    return pool && pool->exists ? &pool->items : nullptr;
}

bool PoolTools::checkItemHasCache(PoolKey sign, const Value& item) {
    const Values* pool = getItems(sign);
    return pool && contains(*pool, item);
}

void PoolTools::clearOnePool(PoolKey key, const CommonCallBack1& clearFunc) {
    Pool* pool = elementAt(_pools, key.index());
    if (pool && pool->exists) empty(*pool, clearFunc);
}

void PoolTools::clearCacheArr(Values& arr, const CommonCallBack1& clearFunc) {
    if (clearFunc) walkBackward(arr, clearFunc);
    // The contents die at the end of the scope, when `arr` is already empty, so a destructor can
    // add to the same list without touching the one being destroyed.
    const Values dropped = std::exchange(arr, {});
}

void PoolTools::clearByContainerTag(std::string_view key) {
    forEachPool([&](Pool& pool) {
        if (containsText(pool.key.toString(), key)) empty(pool);
    });
}

void PoolTools::clearAllCache() {
    _cacheValue.clear();
    forEachPool([](Pool& pool) {
        // Cleared before the emptying, because an object put in by a destructor sets it again
        // through `poolOf`.
        pool.exists = false;
        empty(pool);
    });
}

void PoolTools::clearAllCfgCache() {
    forEachPool([](Pool& pool) {
        // Only the bottom entry decides, so a pool is expected to hold one kind of object.
        if (!elementOr(pool.items, 0).as<KeptWithoutConfig>()) empty(pool);
    });
    _cacheValue.clear();
}

Value PoolTools::getCacheVale(std::string_view key) {
    return _cacheValue.valueOr(key);
}

void PoolTools::setCacheValue(std::string_view key, Value value) {
    _cacheValue[key] = std::move(value);
}

std::unique_ptr<PointExpand> PoolTools::getOrCreatePoint(float x, float y, float z) {
    std::unique_ptr<PointExpand> point = getCachePoint();
    if (!point) point = std::make_unique<PointExpand>();
    *point = {x, y, z};
    return point;
}

std::unique_ptr<PointExpand> PoolTools::getCachePoint() {
    if (_cachePoints.empty()) return nullptr;
    std::unique_ptr<PointExpand> top = std::move(_cachePoints.back());
    _cachePoints.pop_back();
    return top;
}

void PoolTools::cacheOnePoint(std::unique_ptr<PointExpand> point) {
    if (point) _cachePoints.push_back(std::move(point));
}

void PoolTools::cacheGroupPoints(std::vector<std::unique_ptr<PointExpand>>& points) {
    for (std::unique_ptr<PointExpand>& point : points) cacheOnePoint(std::move(point));
    points.clear();
}

}  // namespace cb
