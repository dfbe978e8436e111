#pragma once

#include "engine/ui/UiEvent.h"

namespace cb {

/// Hands a pointer event on to the other objects under the pointer, topmost first. One event reaches each object
/// once, however many pass-through objects hand it on, so that two of them never hand it back and forth.
class EventPassing {
public:
    /// `limit` is how many objects may receive it; a negative one means all. `from` is the object handing it on.
    static void toObjectsBelow(SceneObject& from, UiEvent& data, UiEventType function, int limit);
};

}  // namespace cb
