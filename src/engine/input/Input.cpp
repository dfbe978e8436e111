/*
 * Turns queued reports of touches, buttons and scrolling into a state that stays fixed for a
 * frame. The queue methods only store reports; `beginFrame` clears what belonged to the last frame
 * and then applies as many as fit. The left button and mouse moves travel as reports of finger 0,
 * and the mouse state is derived from that touch. The other buttons have their own queue.
 * Everything lives in one global state without a lock.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <utility>

namespace cb {

namespace {

constexpr int mouseFinger = 0;
constexpr float scrollPerNotch = 0.1f;

struct ButtonState {
    bool isHeld = false;
    // True only in the frame of the press or release; together with `isHeld` it tells which of the
    // two it was.
    bool hasChanged = false;
};

struct ButtonReport {
    MouseButton button;
    bool isDown;
};

struct InputState {
    std::vector<Touch> touches;
    Vec2 mousePosition;
    Vec2 mouseDelta;
    std::array<ButtonState, 3> buttons;
    float scroll = 0;

    std::vector<Touch> queuedTouches;
    std::vector<ButtonReport> queuedButtons;
    float queuedScroll = 0;
} state;

ButtonState& stateOf(MouseButton button) {
    return state.buttons.at(static_cast<size_t>(button));
}

// The pointer is good only until the list of touches next changes.
Touch* touchOf(int fingerId) {
    const auto found = std::ranges::find(state.touches, fingerId, &Touch::fingerId);
    return found == state.touches.end() ? nullptr : &*found;
}

void followWithMouse(const Touch& report) {
    state.mouseDelta += report.position - state.mousePosition;
    state.mousePosition = report.position;

    ButtonState& left = stateOf(MouseButton::Left);
    // Read from the list, so `apply` must update the touch before it calls this. A canceled touch
    // releases the button too.
    const Touch* touch = touchOf(mouseFinger);
    const bool isDown = touch && !touch->isOver();
    if (left.isHeld != isDown) left = {isDown, true};
}

/// False when the report must wait, so that each beginning and each end is seen for a frame.
bool apply(const Touch& report) {
    Touch* touch = touchOf(report.fingerId);
    // If Began, Moved and Ended arrive together, the first frame takes Began and stops; the next
    // takes the other two and shows Ended with the whole movement.
    if (touch && (touch->isOver() || touch->phase == TouchPhase::Began)) return false;

    if (touch) {
        // Added up, since several moves may be applied in one frame.
        touch->deltaPosition += report.position - touch->position;
        touch->position = report.position;
        if (touch->deltaPosition != Vec2()) touch->phase = TouchPhase::Moved;
        if (report.isOver()) touch->phase = report.phase;
    } else if (report.phase == TouchPhase::Began) {
        state.touches.push_back(report);
    }
    if (report.fingerId == mouseFinger) followWithMouse(report);
    return true;
}

bool apply(const ButtonReport& report) {
    ButtonState& button = stateOf(report.button);
    if (button.hasChanged) return false;
    // The right side is complete before it is assigned, so the comparison sees the old `isHeld`. A
    // repeated report changes nothing and does not hold up the next.
    button = {report.isDown, button.isHeld != report.isDown};
    return true;
}

template <class Report>
void applyInOrder(std::vector<Report>& queue) {
    auto next = queue.begin();
    while (next != queue.end() && apply(*next)) ++next;
    // Stops at the first report refused and keeps the rest, even those of other fingers, so that
    // the order of events survives.
    queue.erase(queue.begin(), next);
}

}  // namespace

const std::vector<Touch>& Input::touches() {
    return state.touches;
}

const Touch* Input::findTouch(int fingerId) {
    return touchOf(fingerId);
}

Vec2 Input::mousePosition() {
    return state.mousePosition;
}

Vec2 Input::mouseDelta() {
    return state.mouseDelta;
}

bool Input::isHeld(MouseButton button) {
    return stateOf(button).isHeld;
}

bool Input::wasPressed(MouseButton button) {
    return stateOf(button).hasChanged && isHeld(button);
}

bool Input::wasReleased(MouseButton button) {
    return stateOf(button).hasChanged && !isHeld(button);
}

float Input::scrollWheel() {
    return state.scroll;
}

void Input::queueTouch(TouchPhase phase, Vec2 position, int fingerId) {
    if (isFinite(position)) state.queuedTouches.push_back({.fingerId = fingerId, .position = position, .phase = phase});
}

void Input::queueMouseButton(MouseButton button, bool isDown, Vec2 position) {
    if (button == MouseButton::Left) return queueTouch(isDown ? TouchPhase::Began : TouchPhase::Ended, position);
    // The position goes through the touch queue, which `beginFrame` applies before the buttons.
    queueMouseMove(position);
    state.queuedButtons.push_back({button, isDown});
}

void Input::queueMouseMove(Vec2 position) {
    queueTouch(TouchPhase::Moved, position, mouseFinger);
}

void Input::queueScroll(float notches) {
    state.queuedScroll += notches * scrollPerNotch;
}

void Input::beginFrame() {
    // Ended touches must go before the phases are reset, or they would come back as stationary.
    std::erase_if(state.touches, [](const Touch& touch) { return touch.isOver(); });
    for (Touch& touch : state.touches) touch = {touch.fingerId, touch.position, {}, TouchPhase::Stationary};
    for (ButtonState& button : state.buttons) button.hasChanged = false;
    state.mouseDelta = {};
    // All scrolling since the last frame is shown at once and the queue starts again at 0: three
    // notches give 0.3.
    state.scroll = std::exchange(state.queuedScroll, 0.0f);

    applyInOrder(state.queuedTouches);
    applyInOrder(state.queuedButtons);
}

void Input::reset() {
    // Reports still waiting in the queues are dropped as well.
    state = {};
}

}  // namespace cb
