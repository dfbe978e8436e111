/*
 * Keeps a table from native objects to their script twins and ties it to the garbage collector.
 * `twinOf` creates an entry on first use. During a collection `keepReachable` marks the twins that
 * the native side still needs, then `forgetCollected` drops the entries of twins that died. Owners
 * taken from those entries wait in `_collected` until `releaseCollected` runs after the
 * collection.
 */
#include "engine/script/runtime/NativeTwins.h"

#include "engine/script/runtime/NativeClasses.h"

namespace cb {

NativeTwins::NativeTwins() {
    JS_AddExtraGCRootsTracer(ScriptRuntime::context(), &keepReachable, this);
    JS_AddWeakPointerZonesCallback(ScriptRuntime::context(), &forgetCollected, this);
}

NativeTwins::~NativeTwins() {
    JS_RemoveExtraGCRootsTracer(ScriptRuntime::context(), &keepReachable, this);
    JS_RemoveWeakPointerZonesCallback(ScriptRuntime::context(), &forgetCollected);
}

JSObject* NativeTwins::twinOf(Object& object) {
    const ObjectId id = object.objectId();
    if (const auto known = _entries.find(id); known != _entries.end()) return known->second.twin;

    JSContext* cx = ScriptRuntime::context();
    const JS::RootedObject prototype(cx, ScriptRuntime::current().classes().prototypeFor(object));
    JSObject* twin = ScriptRuntime::check(JS_NewObjectWithGivenProto(cx, &_twinClass, prototype));
    JS::SetReservedSlot(twin, idSlot, JS::PrivateUint32Value(id.slot));
    JS::SetReservedSlot(twin, generationSlot, JS::PrivateUint32Value(id.generation));
    Entry& entry = _entries[id];
    entry.twin = twin;
    entry.owner = shared(&object);
    return twin;
}

void NativeTwins::releaseCollected() {
    std::exchange(_collected, {}).clear();
}

void NativeTwins::keepReachable(JSTracer* tracer, void* self) {
    for (auto& [id, entry] : static_cast<NativeTwins*>(self)->_entries) {
        // The entry itself accounts for one use of a shared object, so a count of 2 or more means
        // that native code holds it too. Without an owner, existing is enough.
        const bool nativeSideHoldsIt = entry.owner ? entry.owner.use_count() > 1 : Object::find(id) != nullptr;
        // A twin that is not traced here survives only if a script can reach it.
        if (nativeSideHoldsIt) JS::TraceEdge(tracer, &entry.twin, "native twin");
    }
}

void NativeTwins::forgetCollected(JSTracer* tracer, void* self) {
    auto& twins = *static_cast<NativeTwins*>(self);
    for (auto place = twins._entries.begin(); place != twins._entries.end();) {
        Entry& entry = place->second;
        // The collector may have moved the twin; this updates the pointer, or reports that the
        // twin is dead.
        if (JS_UpdateWeakPointerAfterGC(tracer, &entry.twin)) {
            ++place;
            continue;
        }
        // The owner must be moved out before the erase, which would otherwise destroy it in the
        // middle of a collection.
        if (entry.owner) twins._collected.push_back(std::move(entry.owner));
        place = twins._entries.erase(place);
    }
}

}  // namespace cb
