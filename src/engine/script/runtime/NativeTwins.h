#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <js/Object.h>

#include "engine/script/runtime/ScriptRuntime.h"

namespace cb {

/// Gives each native object one twin in the scripts' world. A twin carries only the object's id, so it can never
/// dangle. It lasts, with whatever a script stored on it, while either side can still reach the object.
class NativeTwins {
public:
    NativeTwins();
    NativeTwins(const NativeTwins&) = delete;
    ~NativeTwins();

    JSObject* twinOf(Object& object);

    static bool isTwin(const JS::Value& value) {
        return value.isObject() && JS::GetClass(&value.toObject()) == &_twinClass;
    }
    /// Null once the object is gone.
    static Object* objectOf(JSObject& twin) {
        return Object::find({JS::GetReservedSlot(&twin, idSlot).toPrivateUint32(),
                             JS::GetReservedSlot(&twin, generationSlot).toPrivateUint32()});
    }

    /// Lets go of the objects whose twins were collected. Their destructors must not run inside the collector.
    void releaseCollected();

private:
    enum ReservedSlot { idSlot, generationSlot, slotCount };

    struct Entry {
        JS::Heap<JSObject*> twin;
        std::shared_ptr<Object> owner;  ///< for an object that shared pointers own
    };

    static void keepReachable(JSTracer* tracer, void* self);
    static void forgetCollected(JSTracer* tracer, void* self);

    static constexpr JSClass _twinClass = {"NativeObject", JSCLASS_HAS_RESERVED_SLOTS(slotCount)};

    std::unordered_map<ObjectId, Entry> _entries;
    std::vector<std::shared_ptr<Object>> _collected;
};

}  // namespace cb
