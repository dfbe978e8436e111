/*
 * Keeps pointer callbacks as entries of an object's `EventTrigger`, which is created with the
 * first callback, and filters that list to add or remove them.
 */
#include "view/ui/ComponentExtension.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/EventTrigger.h"
#include "view/ui/AlphaModalExpandFW.h"

namespace cb {

void ComponentExtension::AddCompListener(SceneObject& obj, UiEventType eventTriggerType,
                                         ComponentEventDelege callback) {
    // `AlphaModalExpandFW` is itself a `Graphic`, so a second call finds it and adds no other.
    if (!obj.getComponent<Graphic>()) obj.addComponent<AlphaModalExpandFW>().color = {0, 0, 0, 0};

    EventTrigger& trigger = obj.getOrAddComponent<EventTrigger>();
    // What the scripts left behind before a restart must not keep their new callbacks out.
    std::erase_if(trigger.entries, [](const EventTrigger::Entry& entry) { return !entry.callback; });
    // A callback for a type that already has one is dropped here without notice.
    if (!trigger.handles(eventTriggerType)) trigger.entries.push_back({eventTriggerType, std::move(callback)});
}

void ComponentExtension::RemoveCompListener(SceneObject& obj, UiEventType eventTriggerType) {
    if (auto* trigger = obj.getComponent<EventTrigger>()) {
        // Only entries of this type go; the trigger and the graphic stay on the object.
        std::erase_if(trigger->entries,
                      [&](const EventTrigger::Entry& entry) { return entry.type == eventTriggerType; });
    }
}

void ComponentExtension::RemoveAllCompListener(SceneObject& obj) {
    if (auto* trigger = obj.getComponent<EventTrigger>()) trigger->entries.clear();
}

}  // namespace cb
