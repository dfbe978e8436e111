/*
 * Moves the content by drag, wheel and fling, within the range that `travel` computes afresh from
 * the current rectangles. Events set or release `_grip` and move the content at once.
 * `onLateUpdate` then either measures the speed of a held content or lets a released one coast,
 * and reports any change of position. Methods that use `travel` rely on `viewport` having been
 * checked for null first.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"

namespace cb {
namespace {

constexpr float pullResistance = 0.4f;  ///< the share of a pull past an end that the content follows
constexpr float springRate = 12;        ///< these three are rates of decay, a second
constexpr float frictionRate = 2;
constexpr float flingMemoryRate = 20;
constexpr float restingSpeed = 1;
constexpr float restingOffset = 0.1f;
constexpr float unitsPerWheelTurn = 600;

Vec2 heldWithin(Vec2 position, Rect range) {
    return glm::clamp(position, range.min(), range.max());
}

}  // namespace

Vec2 ScrollView::normalizedPosition() const {
    if (!viewport()) return {};
    const Rect range = travel();
    // The highest position shows the content's lower left, so the share is counted down from it:
    // in a range of -300 to 0, a position of -75 gives 0.25. An axis without room to move gives 0.
    const Vec2 way = range.max() - contentPosition();
    return {range.width > 0 ? way.x / range.width : 0, range.height > 0 ? way.y / range.height : 0};
}

void ScrollView::setNormalizedPosition(Vec2 position) {
    if (!viewport()) return;
    velocity = {};
    moveContent(travel().max() - travel().size() * position);
}

bool ScrollView::handles(UiEventType type) const {
    using enum UiEventType;
    return type == InitializePotentialDrag || type == BeginDrag || type == Drag || type == EndDrag || type == Scroll;
}

void ScrollView::handle(UiEventType type, UiEvent& event) {
    if (event.button != PointerButton::Left) return;
    // Comes before the viewport check, so the grip is released even if the content has gone
    // meanwhile.
    if (type == UiEventType::EndDrag) _grip.reset();
    if (!viewport()) return;
    if (type == UiEventType::InitializePotentialDrag) velocity = {};
    if (type == UiEventType::BeginDrag) beginDrag(event);
    if (type == UiEventType::Drag) drag(event);
    if (type == UiEventType::Scroll) {
        // The wheel moves a view sideways only if it does not scroll vertically. Unlike a drag, it
        // stops dead at the ends.
        const Vec2 way = vertical ? Vec2(0, -1) : Vec2(1, 0);
        moveContent(heldWithin(contentPosition() + way * event.scrollDelta.y * unitsPerWheelTurn, travel()));
    }
}

void ScrollView::describe(Fields& fields) {
    fields("content", content);
    fields("horizontal", horizontal);
    fields("vertical", vertical);
    fields("elastic", elastic);
    fields("inertia", inertia);
}

void ScrollView::onLateUpdate() {
    const float seconds = Time::unscaledDeltaTime;
    // Without time passed there is no speed to measure, and the division below would be by zero.
    if (!viewport() || seconds <= 0) return;
    if (!_grip) {
        coast(seconds);
    } else if (inertia && _lastPosition) {
        const Vec2 latest = (contentPosition() - *_lastPosition) / seconds;
        // Blends speeds over several frames, so that one uneven frame does not decide the fling.
        // After 0.05 seconds about 37% of the old velocity remains.
        velocity = glm::mix(latest, velocity, std::exp(-flingMemoryRate * seconds));
    }
    // Compares with the previous late update, so moves by events or other code in between are
    // reported too. The first time there is nothing to compare with.
    const std::optional<Vec2> before = std::exchange(_lastPosition, contentPosition());
    if (before && before != _lastPosition) onValueChanged(normalizedPosition());
}

void ScrollView::onDisable() {
    _grip.reset();
    velocity = {};
}

RectTransform* ScrollView::viewport() const {
    const SceneObject* parent = content ? content->object().parent() : nullptr;
    return parent ? parent->getComponent<RectTransform>() : nullptr;
}

Rect ScrollView::travel() const {
    const Rect window = viewport()->rect();
    const Vec2 scale = content->object().localScale();
    const Vec2 low = content->rect().min() * scale;
    const Vec2 high = content->rect().max() * scale;
    const Vec2 excess = glm::max(high - low - window.size(), 0.0f);
    // Content that is smaller than the viewport rests at its upper left.
    return {window.x - low.x - excess.x, window.max().y - high.y, excess.x, excess.y};
}

Vec2 ScrollView::contentPosition() const {
    return content->object().localPosition();
}

void ScrollView::moveContent(Vec2 position) {
    const Vec3 now = content->object().localPosition();
    if (!isFinite(position)) return;
    // An axis that is switched off keeps its present position, whatever the caller worked out for
    // it.
    content->object().setLocalPosition({horizontal ? position.x : now.x, vertical ? position.y : now.y, now.z});
}

void ScrollView::beginDrag(const UiEvent& event) {
    const std::optional<Vec2> pressed = viewport()->screenToLocal(event.pressPosition, event.camera.get());
    // Grips where the pointer was pressed, not where it is now, so the content also makes up the
    // way covered before the drag began.
    if (pressed) _grip = contentPosition() - *pressed;
}

void ScrollView::drag(const UiEvent& event) {
    const std::optional<Vec2> pointer = viewport()->screenToLocal(event.position, event.camera.get());
    if (!pointer || !_grip) return;
    const Vec2 wanted = *pointer + *_grip;
    const Vec2 allowed = heldWithin(wanted, travel());
    // A pull of 50 units past an end moves the content 20 past it, or not at all if it is not
    // elastic.
    moveContent(allowed + (wanted - allowed) * (elastic ? pullResistance : 0));
}

void ScrollView::coast(float seconds) {
    if (!inertia || glm::length(velocity) < restingSpeed) velocity = {};
    Vec2 position = contentPosition() + velocity * seconds;
    const Vec2 allowed = heldWithin(position, travel());
    // Decay by `exp` depends on the time passed, not on the number of frames. In 0.05 seconds an
    // offset of 40 shrinks to about 22; without elasticity it goes at once.
    const float spring = elastic ? std::exp(-springRate * seconds) : 0;
    for (int axis = 0; axis < 2; ++axis) {
        const float beyond = position[axis] - allowed[axis];
        // Within the range friction slows the content gently; beyond it the speed dies much
        // faster, so that the spring wins.
        velocity[axis] *= beyond == 0 ? std::exp(-frictionRate * seconds) : spring * spring;
        // A tiny remaining offset snaps to the end, as decay alone would never quite reach it.
        position[axis] = allowed[axis] + (std::abs(beyond) > restingOffset ? beyond * spring : 0);
    }
    moveContent(position);
}

}  // namespace cb
