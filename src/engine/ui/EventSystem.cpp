/*
 * Turns touches, mouse and key strokes into UI events and sends them to handlers in the scene. A
 * Pointer for each finger or mouse button remembers what took the press, so that later up, click
 * and drag events go to the right object. The target of an event is the nearest object, from the
 * topmost hit upwards, with a handler for its type. Key events go to the one selected object.
 * Handlers may change or destroy objects, so these are held by handle and looked up again between
 * sends.
 */
#include "engine/ui/EventSystem.h"

#include <exception>

#include "engine/core/Console.h"
#include "engine/core/Lists.h"
#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace cb {
namespace {

using Type = UiEventType;

bool takes(const UiEventHandler& handler, Type type) {
    return handler.isLive() && handler.handles(type);
}

/// Follows one finger or mouse button from frame to frame.
class Pointer {
public:
    Pointer(int id, PointerButton button) {
        _event->pointerId = id;
        _event->button = button;
    }

    bool is(int id, PointerButton button) const { return _event->pointerId == id && _event->button == button; }
    Vec2 position() const { return _event->position; }

    void press(Vec2 position) {
        // A second press without a release cancels the first: up and end of drag are sent, but no
        // click or drop.
        if (_isDown) release(false);
        moveTo(position);
        UiEvent& event = *_event;
        _isDown = true;
        // moveTo() has just set delta to the jump from the last known position, which is no
        // movement of this press.
        event.delta = {};
        event.pressPosition = position;
        // Each type is looked up by itself: in a scrolling list, the row may take the click and
        // the list the drag. All are found before anything is sent, since a handler may change the
        // tree.
        event.pressed = handlerAtHit(Type::PointerDown);
        _awaitingUp = handlerAtHit(Type::PointerUp);
        _awaitingClick = handlerAtHit(Type::PointerClick);
        event.dragged = handlerAtHit(Type::Drag);
        // An object that handles the start of a drag but not its steps can still be dragged.
        if (!event.dragged) event.dragged = handlerAtHit(Type::BeginDrag);
        const Canvas* canvas = event.hit ? event.hit->getComponentInParent<Canvas>() : nullptr;
        event.camera = canvas ? canvas->viewCamera() : nullptr;

        // A press on nothing selectable yields null here and so clears the selection.
        EventSystem::select(handlerAtHit(Type::Select));
        send(event.pressed, Type::PointerDown);
        send(handlerAtHit(Type::InitializePotentialDrag), Type::InitializePotentialDrag);
    }

    void moveTo(Vec2 position) {
        UiEvent& event = *_event;
        event.delta = position - std::exchange(event.position, position);
        event.hit = EventSystem::raycast(position);
        // The right and middle buttons follow the same mouse, so hovering through them too would
        // send each enter and exit more than once.
        if (event.button == PointerButton::Left) hoverOver(event.hit.get());
        if (!event.dragged || event.delta == Vec2()) return;
        // The threshold is measured from the press and not from the last step, so a slow drag gets
        // there too. The move that crosses it sends BeginDrag and then Drag.
        if (!event.dragging && glm::distance(position, event.pressPosition) >= EventSystem::dragThreshold) beginDrag();
        if (event.dragging) send(event.dragged, Type::Drag);
    }

    void release(bool wasLifted) {
        UiEvent& event = *_event;
        _isDown = false;
        const Handle<SceneObject> clicked = std::exchange(_awaitingClick, nullptr);
        // Decided before PointerUp is sent, as its handler may alter what lies under the pointer.
        // It is a click if the object that took the press is still the one found there; if both
        // are null, sending does nothing.
        const bool isClick = wasLifted && clicked.get() == handlerAtHit(Type::PointerClick);
        send(std::exchange(_awaitingUp, nullptr), Type::PointerUp);
        if (isClick) send(clicked, Type::PointerClick);
        // Drop goes to what lies under the pointer and EndDrag to the dragged object, in this
        // order, so the receiver acts while the drag is still on.
        if (event.dragging && wasLifted) send(handlerAtHit(Type::Drop), Type::Drop);
        if (event.dragging) send(event.dragged, Type::EndDrag);
        event.dragging = false;
        event.pressed = event.dragged = nullptr;
    }

    void scroll(float amount) {
        _event->scrollDelta = {0, amount};
        send(handlerAtHit(Type::Scroll), Type::Scroll);
        // The event object is reused for the pointer's later events, which must not carry this
        // scroll.
        _event->scrollDelta = {};
    }

    /// The object and all its ancestors count as hovered.
    void hoverOver(SceneObject* object) {
        // Passing null leaves everything. Otherwise the ancestors shared by the old and new object
        // stay hovered and get neither exit nor enter.
        const Handle<SceneObject> innermost = object;
        // Walks a copy because the loop erases from the list. Entries whose object is gone are
        // erased as well, and sending to them does nothing.
        for (const Handle<SceneObject> left : ScratchList<Handle<SceneObject>>(_hovered)) {
            if (left && innermost && innermost->isUnder(*left)) continue;
            eraseFirst(_hovered, left);
            send(left, Type::PointerExit);
        }
        for (Handle<SceneObject> entered = innermost; entered && !contains(_hovered, entered);) {
            _hovered.push_back(entered);
            // Steps to the parent before sending, so the climb goes on even if the handler
            // destroys the object.
            send(std::exchange(entered, entered->parent()), Type::PointerEnter);
        }
    }

private:
    SceneObject* handlerAtHit(Type type) const { return EventSystem::findHandler(_event->hit.get(), type); }
    void send(Handle<SceneObject> object, Type type) const { EventSystem::execute(object.get(), type, *_event); }

    /// A drag takes the pointer away from whatever else was pressed: scrolling a list clicks none of its rows.
    void beginDrag() {
        const Handle<SceneObject> dragged = _event->dragged;
        _event->dragging = true;
        if (_awaitingClick != dragged) _awaitingClick = nullptr;
        // Whatever else was pressed gets its PointerUp now and not at the release. If the dragged
        // object itself took the press, it keeps both up and click.
        if (_awaitingUp != dragged) send(std::exchange(_awaitingUp, nullptr), Type::PointerUp);
        send(dragged, Type::BeginDrag);
    }

    std::shared_ptr<UiEvent> _event = std::make_shared<UiEvent>();
    Handle<SceneObject> _awaitingUp;
    Handle<SceneObject> _awaitingClick;
    std::vector<Handle<SceneObject>> _hovered;
    bool _isDown = false;
};

// The mouse's hovering and wheel share a pointer with finger 0. The right and middle buttons share
// the other id and are told apart by their button.
constexpr int mouseFinger = 0;
constexpr int otherButtonId = -1;

// Shared, so that a pointer still in use survives a handler that calls reset().
std::vector<std::shared_ptr<Pointer>> pointers;
Handle<SceneObject> selection;

std::shared_ptr<Pointer> pointerFor(int id, PointerButton button = PointerButton::Left) {
    const auto known = std::ranges::find_if(pointers, [&](const auto& pointer) { return pointer->is(id, button); });
    return known != pointers.end() ? *known : pointers.emplace_back(std::make_shared<Pointer>(id, button));
}

/// Only a pointer that does something is tested against the UI, so a resting finger costs nothing.
void follow(Pointer& pointer, Vec2 position, TouchPhase phase) {
    if (phase == TouchPhase::Began) return pointer.press(position);
    const bool isOver = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    // The end of a touch tests the UI even without movement, because the release compares against
    // what is under the pointer now.
    if (isOver || position != pointer.position()) pointer.moveTo(position);
    if (isOver) pointer.release(phase == TouchPhase::Ended);
}

void followTouches() {
    walkForward(Input::touches(), [](const Touch& touch) {
        const auto pointer = pointerFor(touch.fingerId);
        follow(*pointer, touch.position, touch.phase);
        // Finger 0 keeps its pointer and its hovered objects, as the mouse goes on using them.
        // Other fingers leave what they hovered and are forgotten.
        if (!touch.isOver() || touch.fingerId == mouseFinger) return;
        pointer->hoverOver(nullptr);
        eraseFirst(pointers, pointer);
    });
}

void followButton(MouseButton button, PointerButton as) {
    // A button released in this frame is no longer held, yet its end must still be followed.
    if (!Input::isHeld(button) && !Input::wasReleased(button)) return;
    const TouchPhase phase = Input::wasPressed(button)    ? TouchPhase::Began
                             : Input::wasReleased(button) ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
    follow(*pointerFor(otherButtonId, as), Input::mousePosition(), phase);
}

void followMouse() {
    followButton(MouseButton::Right, PointerButton::Right);
    followButton(MouseButton::Middle, PointerButton::Middle);
    const float wheel = Input::scrollWheel();
    if (Input::mouseDelta() == Vec2() && wheel == 0) return;
    const auto pointer = pointerFor(mouseFinger);
    // While finger 0 is touching, followTouches() has already moved this pointer.
    if (!Input::findTouch(mouseFinger)) pointer->moveTo(Input::mousePosition());
    if (wheel != 0) pointer->scroll(wheel);
}

void tellSelection(Type type, Vec2 direction = {}) {
    // findHandler() climbs to the ancestors, so the comparison keeps a key event from reaching a
    // parent when the selected object does not take it.
    if (!selection || EventSystem::findHandler(selection.get(), type) != selection.get()) return;
    const auto event = std::make_shared<UiEvent>();
    event->delta = direction;
    EventSystem::execute(selection.get(), type, *event);
}

void followKeys() {
    tellSelection(Type::UpdateSelected);
    // The selection is read anew for each stroke: if one stroke moves it, the next goes to the
    // newly selected object.
    for (const KeyStroke& stroke : Keyboard::strokes()) {
        switch (stroke.key) {
            case Key::Enter: tellSelection(Type::Submit); break;
            case Key::Escape: tellSelection(Type::Cancel); break;
            case Key::Left: tellSelection(Type::Move, {-1, 0}); break;
            case Key::Right: tellSelection(Type::Move, {1, 0}); break;
            case Key::Up: tellSelection(Type::Move, {0, 1}); break;
            case Key::Down: tellSelection(Type::Move, {0, -1}); break;
            default: break;
        }
    }
}

}  // namespace

void EventSystem::update() {
    // Keys come first and so reach the object that was selected before this frame's presses.
    followKeys();
    followTouches();
    followMouse();
}

void EventSystem::reset() {
    // Forgets everything silently: no exit, up or deselect event is sent.
    pointers.clear();
    selection = nullptr;
}

std::vector<Handle<SceneObject>> EventSystem::raycastAll(Vec2 screenPoint) {
    std::vector<Handle<SceneObject>> hits;
    Canvas::collectHits(screenPoint, hits);
    // Canvases report hits in drawing order; callers get the topmost first.
    std::ranges::reverse(hits);
    return hits;
}

SceneObject* EventSystem::raycast(Vec2 screenPoint) {
    ScratchList<Handle<SceneObject>> hits;
    Canvas::collectHits(screenPoint, hits);
    return hits.empty() ? nullptr : hits.back().get();
}

bool EventSystem::execute(SceneObject* object, UiEventType type, UiEvent& event) {
    if (!object) return false;
    // Gathers the handlers before calling any, since a call may add or remove components. The
    // handle is tested again below because one handler may destroy the next.
    ScratchList<Handle<UiEventHandler>> handlers;
    object->forEachComponent<UiEventHandler>([&](UiEventHandler& handler) {
        if (takes(handler, type)) handlers.emplace_back(handler);
    });
    for (const Handle<UiEventHandler> handler : handlers) {
        try {
            if (handler) handler->handle(type, event);
        } catch (const std::exception& failure) {
            Console::exception(failure.what());
        }
    }
    // True if a handler took the type, even if it then threw.
    return !handlers.empty();
}

SceneObject* EventSystem::findHandler(SceneObject* object, UiEventType type) {
    for (; object; object = object->parent()) {
        bool isTaken = false;
        object->forEachComponent<UiEventHandler>(
            [&](const UiEventHandler& handler) { isTaken |= takes(handler, type); });
        if (isTaken) break;
    }
    return object;
}

SceneObject* EventSystem::selected() {
    return selection.get();
}

void EventSystem::select(SceneObject* object) {
    if (object == selection.get()) return;
    const Handle<SceneObject> wanted = object;
    // The selection changes before Deselect is sent, so that handler already sees the new state.
    const Handle<SceneObject> former = std::exchange(selection, wanted);
    const auto event = std::make_shared<UiEvent>();
    execute(former.get(), Type::Deselect, *event);
    // If the Deselect handler selected something else, that inner call has sent its own events and
    // this Select is out of date.
    if (selection == wanted) execute(wanted.get(), Type::Select, *event);
}

}  // namespace cb
