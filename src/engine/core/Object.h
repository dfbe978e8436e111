#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Prefetch.h"

namespace cb {

/// Names one object for good: a slot of the object table, and which of that slot's tenants is meant.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;  ///< 0 names no object

    uint64_t bits() const { return uint64_t{generation} << 32 | slot; }
    bool operator==(const ObjectId&) const = default;
};

/// The root of everything that a `Handle`, a `Value` or a script can hold. Objects are made and freed on the main
/// thread. Derive from it once and not virtually.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    /// A copy is another object, with an id of its own.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    virtual ~Object();

    ObjectId objectId() const { return _id; }

    /// Null once the object is gone.
    static Object* find(ObjectId id) {
        if (id.generation == 0) return nullptr;
        const Slot& slot = _slots[id.slot];
        return slot.generation == id.generation ? slot.object() : nullptr;
    }
    /// Asks for the memory that `find` reads of that id, without waiting for it.
    static void prefetchEntry(ObjectId id) { prefetchLine(_slots + id.slot); }

private:
    struct Slot {
        uintptr_t invertedAddress;  ///< inverted, or LeakSanitizer would find every leaked object reachable from here
        uint32_t generation;
        uint32_t nextFree;

        Object* object() const { return reinterpret_cast<Object*>(~invertedAddress); }  // NOLINT(*-int-to-ptr)
    };

    static uint32_t takeSlot();

    // Never freed: statics that hold objects or handles are destroyed in no particular order.
    static inline constinit Slot* _slots = nullptr;

    ObjectId _id;
};

/// A reference that does not own its object, and reads as null once that is gone.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : _id(object ? object->objectId() : ObjectId{}) {}
    Handle(T& object) : _id(object.objectId()) {}
    template <class U>
        requires(!std::same_as<U, T> && std::is_convertible_v<U*, T*>)
    Handle(const Handle<U>& other) : _id(other.id()) {}

    T* get() const { return static_cast<T*>(Object::find(_id)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return Object::find(_id) != nullptr; }

    /// Stays what it was after the object has gone, so a handle can key a map.
    ObjectId id() const { return _id; }
    bool operator==(const Handle&) const = default;

private:
    ObjectId _id;
};

/// Another owner for an object that shared pointers own; null for any other object.
template <class T>
std::shared_ptr<T> shared(T* object) {
    return object ? std::static_pointer_cast<T>(object->weak_from_this().lock()) : nullptr;
}

}  // namespace cb

template <>
struct std::hash<cb::ObjectId> {
    size_t operator()(cb::ObjectId id) const noexcept { return id.bits(); }
};

template <class T>
struct std::hash<cb::Handle<T>> {
    size_t operator()(const cb::Handle<T>& handle) const noexcept { return handle.id().bits(); }
};
