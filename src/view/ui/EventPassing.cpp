/*
 * Casts a ray at the event's position and runs the event on each hit that has not had it yet. A
 * receiver may call back in here, so the record of reached objects is shared by nested calls.
 */
#include "view/ui/EventPassing.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"

namespace cb {
namespace {

/// The objects that the event being handed on has reached, while it is handed on.
struct Passing {
    const UiEvent* event = nullptr;
    UiEventType type{};
    std::vector<Handle<SceneObject>> reached;
};

Passing passing;

bool hasReached(const SceneObject& object) {
    return std::ranges::any_of(passing.reached, [&](const Handle<SceneObject>& seen) { return seen.get() == &object; });
}

}  // namespace

void EventPassing::toObjectsBelow(SceneObject& from, UiEvent& data, UiEventType function, int limit) {
    // The same event and type already under way means a receiver is handing it on.
    const bool isOutermost = passing.event != &data || passing.type != function;
    Passing outer;
    if (isOutermost) {
        outer = std::move(passing);
        passing = {&data, function, {data.hit, from}};
    } else {
        passing.reached.emplace_back(from);
    }
    int remaining = limit;
    for (const Handle<SceneObject>& hit : EventSystem::raycastAll(data.position)) {
        if (!hit || hasReached(*hit)) continue;
        // A limit of 2 stops at the third new object, and 0 reaches none.
        if (limit >= 0 && remaining < 1) break;
        // Recorded before `execute`, because the receiver may hand the event on from inside it.
        passing.reached.emplace_back(hit);
        --remaining;
        EventSystem::execute(hit.get(), function, data);
    }
    // Gives an interrupted pass of another event its record back.
    if (isOutermost) passing = std::move(outer);
}

}  // namespace cb
