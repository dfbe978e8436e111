#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Lists.h"
#include "framework/CallBacks.h"
#include "framework/maths/PointExpand.h"
#include "framework/services/PoolKey.h"

namespace cb {

/// Stacks of reusable objects by key, and a small cache of values by text. Both are emptied at a restart.
///
/// A pool keeps alive what shared pointers own. Any other object stays its owner's, and drops out of the pool if it
/// is destroyed. Taking and putting allocate nothing once a pool has been as full before, and putting back what
/// `getOrMakeShared` made allocates nothing at all.
class PoolTools {
public:
    /// Marks the objects whose pools `clearAllCfgCache` spares: views in the 3D scene.
    class KeptWithoutConfig {};

    /// Takes out the object that was put in last; null when there is none.
    static Value getItem(PoolKey sign);
    /// For objects that someone else owns, such as battle instances. An object of another class is dropped.
    template <class T>
    static T* getItem(PoolKey sign) {
        return getItem(sign).as<T>();
    }
    /// For objects that shared pointers own, such as views and records.
    template <class T>
    static std::shared_ptr<T> getSharedItem(PoolKey sign) {
        return getItem(sign).asShared<T>();
    }
    /// Likewise, but an empty pool gives a new object, made from `args`.
    template <class T, class... Args>
    static std::shared_ptr<T> getOrMakeShared(PoolKey sign, Args&&... args) {
        if (std::shared_ptr<T> item = getSharedItem<T>(sign)) return item;
        makeRoomForOneMore(sign);
        return std::make_shared<T>(std::forward<Args>(args)...);
    }
    /// For an object just made for the pool: the pool makes room for it to come back, so that putting back all that
    /// it ever gave out allocates nothing, however many were out at once.
    static void makeRoomForOneMore(PoolKey sign);
    /// Puts `count` new objects, made from `args`, in the pool, with room for all of them to come back.
    template <class T, class... Args>
    static void stock(PoolKey sign, size_t count, const Args&... args) {
        for (size_t i = 0; i < count; ++i) {
            makeRoomForOneMore(sign);
            cacheItem(sign, std::make_shared<T>(args...));
        }
    }
    /// How many objects were made for the pool since it was last emptied.
    static size_t madeFor(PoolKey sign);

    /// Takes a plain pointer, a shared pointer or a handle. Does not check whether the object is already there.
    static void cacheItem(PoolKey sign, Value item);
    /// The pool itself, its top last; null when nothing was ever put under that key.
    static Values* getItems(PoolKey sign);
    static bool checkItemHasCache(PoolKey sign, const Value& item);

    static void clearOnePool(PoolKey key, const CommonCallBack1& clearFunc = {});
    /// Calls `clearFunc` with every object, from the last to the first, then empties the list.
    static void clearCacheArr(Values& arr, const CommonCallBack1& clearFunc = {});
    /// Empties every pool whose key contains that text.
    static void clearByContainerTag(std::string_view key);
    static void clearAllCache();
    /// Empties the value cache, and every pool whose first object is no `KeptWithoutConfig`.
    static void clearAllCfgCache();

    static Value getCacheVale(std::string_view key);
    static void setCacheValue(std::string_view key, Value value);

    /// For points that need an address of their own; any other point is simply a value.
    static std::unique_ptr<PointExpand> getOrCreatePoint(float x, float y, float z);
    static std::unique_ptr<PointExpand> getCachePoint();
    static void cacheOnePoint(std::unique_ptr<PointExpand> point);
    static void cacheGroupPoints(std::vector<std::unique_ptr<PointExpand>>& points);

    /// For a list that outlives a scope; within one, `ScratchList` borrows from the same store.
    template <class T>
    static std::vector<T> getOrCreateOneList() {
        return SpareLists<T>::take();
    }
    template <class T>
    static void cacheOneList(std::vector<T>& list) {
        SpareLists<T>::giveBack(list);
    }
    template <class T>
    static void cacheGroupChildList(std::vector<std::vector<T>>& lists) {
        for (std::vector<T>& list : lists) cacheOneList(list);
        lists.clear();
    }
    template <class T>
    static void cacheListChildItem(std::vector<T>& list, PoolKey tag) {
        for (const T& item : list) cacheItem(tag, item);
        list.clear();
    }
    template <class MapOfLists>
    static void cacheDicChildList(MapOfLists& map) {
        for (auto& [key, list] : map) cacheOneList(list);
        map.clear();
    }
};

}  // namespace cb
