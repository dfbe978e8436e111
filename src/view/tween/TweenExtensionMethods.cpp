/*
 * Turns calls that carry plain numbers into tweens on scene objects and UI parts. The functions
 * that start a tween fill in what the caller left out, such as the present z, turn mode numbers
 * into enumerations and let `Tweens` build the result. Text, colour and alpha go through getter
 * and setter closures, while transforms are named by object and property. The returned pointer is
 * then passed back in to the hooks, settings and controls, which test it for null before
 * forwarding. Nothing is stored between calls; the state lives in the tween and its target.
 */
#include "view/tween/TweenExtensionMethods.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Text.h"

namespace cb {
namespace {

using Property = Tweens::Property;

// Goes to `Tweens::path` for straight and curved paths alike, since the callers have no parameter
// for it.
constexpr int pathResolution = 10;

/// A number from a script as one of an enumeration's first `count` values, or `fallback`.
template <class E>
E numbered(int number, int count, E fallback) {
    // The range is tested before the cast, so no value without an enumerator gets through: with a
    // count of 3, the numbers 0 to 2 are cast, while -1 and 3 give the fallback. This needs
    // enumerators that run from 0 without gaps.
    return number >= 0 && number < count ? static_cast<E>(number) : fallback;
}

RotateMode rotateModeOf(int number) {
    // The count is the last enumerator plus one. A mode added after `AddAboutLocalAxes` would be
    // read as `Shortest` until this line names it instead.
    return numbered(number, int(RotateMode::AddAboutLocalAxes) + 1, RotateMode::Shortest);
}

/// Whole points of `size` values; a rest at the end is left out. Pairs take `z`.
std::vector<Vec3> pointsOf(std::span<const float> path, int size, float z) {
    std::vector<Vec3> points;
    // `size` must be 2 or 3. With 7 values in triples, the points start at 0 and 3; the next would
    // need 9 values, so the loop ends with two points. An empty path gives no points.
    for (size_t i = 0; i + size <= path.size(); i += size) {
        // The test on `size` also guards the read: for pairs, `path[i + 2]` would be the next
        // point's x or lie past the end.
        points.emplace_back(path[i], path[i + 1], size == 3 ? path[i + 2] : z);
    }
    return points;
}

TweenPtr pathTween(SceneObject& transform, Property property, float duration, int pathType, std::span<const float> path,
                   int size) {
    // The z has to come from the same space as the property, or a child of a moved parent would
    // jump in depth. It is read once, when the tween is made, and triples leave it unused.
    const float z = property == Property::LocalPosition ? transform.localPosition().z : transform.position().z;
    const PathType type = numbered(pathType, int(PathType::CubicBezier) + 1, PathType::Linear);
    return Tweens::path(transform, property, pointsOf(path, size, z), duration, type, pathResolution);
}

/// The rotation's x and y angles, each within [0, 360), with a new z.
Vec3 withZ(Vec3 degrees, float z) {
    // An x of -30 becomes 330, while z is passed on as given, so a z of 450 is still 450 when the
    // rotate mode is applied to it.
    return {wrapDegrees(degrees.x), wrapDegrees(degrees.y), z};
}

TweenPtr shakeTween(SceneObject& transform, Property property, float duration, Vec3 strength, int vibrato,
                    float randomness, bool snapping, bool fadeOut) {
    // The braces fill `Shake` by position, so the order here must follow the order of its fields.
    return Tweens::shake(transform, property, Shake{strength, vibrato, randomness, snapping, fadeOut}, duration);
}

/// Sets the hook when there is a tween to set it on.
void hook(const TweenPtr& tween, Delegate<void()> Tween::*slot, TweenExtensionMethods::CallBack callBack) {
    // The pointer to member picks which hook to set, so one null test serves them all. An empty
    // callback is assigned like any other, and that is what clears a hook.
    if (tween) (*tween).*slot = std::move(callBack);
}

}  // namespace

TweenPtr TweenExtensionMethods::DOText(Text& text, const std::string& content, float duration) {
    // The closures may run long after this call returns, so they hold a handle instead of the
    // reference and test it each time. Once it is empty, the getter gives an empty string and the
    // setter does nothing.
    const Handle<Text> label(text);
    TweenPtr tween = Tweens::text([label] { return label ? label->text : std::string(); },
                                  [label](std::string shown) {
                                      if (label) label->text = std::move(shown);
                                  },
                                  content, duration);
    // The closures don't tell the tween whom it belongs to, so the target is named here. Tweens on
    // a transform pass their object to `Tweens` directly and skip this step.
    tween->setTarget(text);
    return tween;
}

// Alpha moves along with the other channels; to change only the hue, pass the graphic's present
// alpha as `a`. The channels are handed on without clamping.
TweenPtr TweenExtensionMethods::DOColor(Graphic& graphic, float r, float g, float b, float a, float duration) {
    const Handle<Graphic> target(graphic);
    TweenPtr tween = Tweens::color([target] { return target ? target->color : Color(); },
                                   [target](Color color) {
                                       if (target) target->color = color;
                                   },
                                   Color{r, g, b, a}, duration);
    tween->setTarget(graphic);
    return tween;
}

// Works on the group's own alpha and leaves the colours of the graphics alone. The closures follow
// the same handle rule as in `DOText`.
TweenPtr TweenExtensionMethods::DOFade(GroupAlpha& canvasGroup, float a, float duration) {
    const Handle<GroupAlpha> group(canvasGroup);
    TweenPtr tween = Tweens::value([group] { return group ? group->alpha : 0.0f; },
                                   [group](float alpha) {
                                       if (group) group->alpha = alpha;
                                   },
                                   a, duration);
    tween->setTarget(canvasGroup);
    return tween;
}

TweenPtr TweenExtensionMethods::DOLocalMove2D(SceneObject& transform, float x, float y, float duration) {
    // The end point needs all three coordinates, so the present z is filled in. It is fixed at
    // this call: a z changed afterwards does not alter the end point.
    return Tweens::vector(transform, Property::LocalPosition, {x, y, transform.localPosition().z}, duration);
}

TweenPtr TweenExtensionMethods::DOLocalMove3D(SceneObject& transform, float x, float y, float z, float duration) {
    return Tweens::vector(transform, Property::LocalPosition, {x, y, z}, duration);
}

TweenPtr TweenExtensionMethods::DOMoveTo(SceneObject& transform, SceneObject& target, float duration) {
    // Only a position is handed on, not the object, so the tween does not follow `target`. World
    // space lets the two objects have different parents.
    return Tweens::vector(transform, Property::Position, target.position(), duration);
}

TweenPtr TweenExtensionMethods::DOMove2D(SceneObject& transform, float x, float y, float duration) {
    // The z must be the world one here. Under an unrotated, unscaled parent at z 5, a local z of 1
    // is a world z of 6, and using the local value would pull the object to 1.
    return Tweens::vector(transform, Property::Position, {x, y, transform.position().z}, duration);
}

TweenPtr TweenExtensionMethods::DOMove3D(SceneObject& transform, float x, float y, float z, float duration) {
    return Tweens::vector(transform, Property::Position, {x, y, z}, duration);
}

TweenPtr TweenExtensionMethods::DOLocalMoveX(SceneObject& transform, float value, float duration) {
    // Axes are numbered 0 for x, 1 for y and 2 for z. Unlike `DOLocalMove2D`, this names no end
    // value for the other two.
    return Tweens::axis(transform, Property::LocalPosition, 0, value, duration);
}

TweenPtr TweenExtensionMethods::DOLocalMoveY(SceneObject& transform, float value, float duration) {
    return Tweens::axis(transform, Property::LocalPosition, 1, value, duration);
}

TweenPtr TweenExtensionMethods::DOLocalMoveZ(SceneObject& transform, float value, float duration) {
    return Tweens::axis(transform, Property::LocalPosition, 2, value, duration);
}

TweenPtr TweenExtensionMethods::DOMoveX(SceneObject& transform, float value, float duration) {
    // The same axis numbers as for the local moves, but `value` is a world coordinate.
    return Tweens::axis(transform, Property::Position, 0, value, duration);
}

TweenPtr TweenExtensionMethods::DOMoveY(SceneObject& transform, float value, float duration) {
    return Tweens::axis(transform, Property::Position, 1, value, duration);
}

TweenPtr TweenExtensionMethods::DOMoveZ(SceneObject& transform, float value, float duration) {
    return Tweens::axis(transform, Property::Position, 2, value, duration);
}

TweenPtr TweenExtensionMethods::DOLocalPath2D(SceneObject& transform, float duration, int pathType,
                                              std::span<const float> path) {
    // The last argument is the number of values in a point, and it must match the layout of
    // `path`: 2 for pairs, 3 for triples.
    return pathTween(transform, Property::LocalPosition, duration, pathType, path, 2);
}

TweenPtr TweenExtensionMethods::DOLocalPath3D(SceneObject& transform, float duration, int pathType,
                                              std::span<const float> path) {
    return pathTween(transform, Property::LocalPosition, duration, pathType, path, 3);
}

TweenPtr TweenExtensionMethods::DOPath2D(SceneObject& transform, float duration, int pathType,
                                         std::span<const float> path) {
    // `Property::Position` makes the points world coordinates and also makes `pathTween` take the
    // world z for them.
    return pathTween(transform, Property::Position, duration, pathType, path, 2);
}

TweenPtr TweenExtensionMethods::DOPath3D(SceneObject& transform, float duration, int pathType,
                                         std::span<const float> path) {
    return pathTween(transform, Property::Position, duration, pathType, path, 3);
}

TweenPtr TweenExtensionMethods::DOLocalRotate2D(SceneObject& transform, float z, float duration, int rotateMode) {
    // With present angles of 350, 0 and 30 and a `z` of 90, the end is 350, 0, 90. A mode number
    // out of range turns the shortest way.
    return Tweens::rotate(transform, Property::LocalRotation, withZ(transform.localEulerAngles(), z), duration,
                          rotateModeOf(rotateMode));
}

TweenPtr TweenExtensionMethods::DOLocalRotate3D(SceneObject& transform, float x, float y, float z, float duration,
                                                int rotateMode) {
    // All three angles go on as given, without the wrapping that `withZ` does for x and y.
    return Tweens::rotate(transform, Property::LocalRotation, {x, y, z}, duration, rotateModeOf(rotateMode));
}

TweenPtr TweenExtensionMethods::DORotate2D(SceneObject& transform, float z, float duration, int rotateMode) {
    // Reads the world angles to match `Property::Rotation`; the local ones would tilt an object
    // whose parent is turned.
    return Tweens::rotate(transform, Property::Rotation, withZ(transform.eulerAngles(), z), duration,
                          rotateModeOf(rotateMode));
}

TweenPtr TweenExtensionMethods::DORotate3D(SceneObject& transform, float x, float y, float z, float duration,
                                           int rotateMode) {
    return Tweens::rotate(transform, Property::Rotation, {x, y, z}, duration, rotateModeOf(rotateMode));
}

TweenPtr TweenExtensionMethods::DOLocalScale2D(SceneObject& transform, float x, float y, float duration) {
    // Scale has only a local form here. The present z scale is kept, because a 0 in its place
    // would flatten the object.
    return Tweens::vector(transform, Property::Scale, {x, y, transform.localScale().z}, duration);
}

TweenPtr TweenExtensionMethods::DOLocalScale3D(SceneObject& transform, float x, float y, float z, float duration) {
    return Tweens::vector(transform, Property::Scale, {x, y, z}, duration);
}

TweenPtr TweenExtensionMethods::DOShakePosition2D(SceneObject& transform, float duration, float x, float y, int vibrato,
                                                  float randomness, bool snapping, bool fadeOut) {
    // The 0 is a strength, not a position: it means no shake along z, so the present z need not be
    // read as it is in the 2D moves.
    return shakeTween(transform, Property::LocalPosition, duration, {x, y, 0}, vibrato, randomness, snapping, fadeOut);
}

TweenPtr TweenExtensionMethods::DOShakePosition3D(SceneObject& transform, float duration, float x, float y, float z,
                                                  int vibrato, float randomness, bool snapping, bool fadeOut) {
    return shakeTween(transform, Property::LocalPosition, duration, {x, y, z}, vibrato, randomness, snapping, fadeOut);
}

TweenPtr TweenExtensionMethods::DOShakeRotation2D(SceneObject& transform, float duration, float x, float y, int vibrato,
                                                  float randomness, bool fadeOut) {
    // Snapping is fixed to false for rotations and scales; only the position shakes let the caller
    // choose it.
    return shakeTween(transform, Property::LocalRotation, duration, {x, y, 0}, vibrato, randomness, false, fadeOut);
}

TweenPtr TweenExtensionMethods::DOShakeRotation3D(SceneObject& transform, float duration, float x, float y, float z,
                                                  int vibrato, float randomness, bool fadeOut) {
    return shakeTween(transform, Property::LocalRotation, duration, {x, y, z}, vibrato, randomness, false, fadeOut);
}

TweenPtr TweenExtensionMethods::DOShakeScale2D(SceneObject& transform, float duration, float x, float y, int vibrato,
                                               float randomness, bool fadeOut) {
    // As with positions, the 0 is how far z is shaken and not a z scale to end at.
    return shakeTween(transform, Property::Scale, duration, {x, y, 0}, vibrato, randomness, false, fadeOut);
}

TweenPtr TweenExtensionMethods::DOShakeScale3D(SceneObject& transform, float duration, float x, float y, float z,
                                               int vibrato, float randomness, bool fadeOut) {
    return shakeTween(transform, Property::Scale, duration, {x, y, z}, vibrato, randomness, false, fadeOut);
}

void TweenExtensionMethods::OnComplete(const TweenPtr& tween, CallBack callBack) {
    hook(tween, &Tween::onComplete, std::move(callBack));
}

void TweenExtensionMethods::OnKill(const TweenPtr& tween, CallBack callBack) {
    hook(tween, &Tween::onKill, std::move(callBack));
}

void TweenExtensionMethods::OnPause(const TweenPtr& tween, CallBack callBack) {
    hook(tween, &Tween::onPause, std::move(callBack));
}

void TweenExtensionMethods::OnPlay(const TweenPtr& tween, CallBack callBack) {
    hook(tween, &Tween::onPlay, std::move(callBack));
}

void TweenExtensionMethods::OnStart(const TweenPtr& tween, CallBack callBack) {
    hook(tween, &Tween::onStart, std::move(callBack));
}

void TweenExtensionMethods::OnUpdate(const TweenPtr& tween, CallBack callBack) {
    // Shares its slot with `OnUpdateByParam`, so whichever of the two is called last is the one
    // that runs.
    hook(tween, &Tween::onUpdate, std::move(callBack));
}

void TweenExtensionMethods::OnUpdateByParam(const TweenPtr& tween, ParamCallBack callBack, Value p1, Value p2) {
    if (!tween) return;
    // An empty callback must be caught before it is wrapped: the lambda below would count as a set
    // hook and call the empty delegate on each update.
    if (!callBack) {
        tween->onUpdate = nullptr;
        return;
    }
    // The lambda owns the callback and both values, since the caller's are gone by the first
    // update. Each update passes the same pair that was given here.
    tween->onUpdate = [callBack = std::move(callBack), p1 = std::move(p1), p2 = std::move(p2)] { callBack(p1, p2); };
}

void TweenExtensionMethods::SetDelay(const TweenPtr& tween, float delay) {
    if (tween) tween->setDelay(delay);
}

void TweenExtensionMethods::SetLoops(const TweenPtr& tween, int loop, int loopType) {
    // Only the loop type is checked: a number past `Incremental` or below 0 becomes `Restart`. The
    // loop count goes to the tween as it is.
    if (tween) tween->setLoops(loop, numbered(loopType, int(LoopType::Incremental) + 1, LoopType::Restart));
}

void TweenExtensionMethods::SetEase(const TweenPtr& tween, int ease) {
    // A number outside the enumeration becomes `Ease::Unset` and still reaches `setEase`, so it
    // replaces an ease set earlier.
    if (tween) tween->setEase(numbered(ease, int(Ease::InOutFlash) + 1, Ease::Unset));
}

void TweenExtensionMethods::SetAutoKill(const TweenPtr& tween, bool autoKill) {
    if (tween) tween->setAutoKill(autoKill);
}

bool TweenExtensionMethods::IsPlaying(const TweenPtr& tween) {
    // A null tween is not playing.
    return tween && tween->isPlaying();
}

bool TweenExtensionMethods::IsComplete(const TweenPtr& tween) {
    // A null tween is not complete either, so a caller that waits for completion has to test for
    // null itself.
    return tween && tween->isComplete();
}

void TweenExtensionMethods::Complete(const TweenPtr& tween, bool withCallBacks) {
    if (tween) tween->complete(withCallBacks);
}

void TweenExtensionMethods::Kill(const TweenPtr& tween, bool complete) {
    if (tween) tween->kill(complete);
}

void TweenExtensionMethods::Pause(const TweenPtr& tween) {
    if (tween) tween->pause();
}

void TweenExtensionMethods::Play(const TweenPtr& tween) {
    if (tween) tween->play();
}

void TweenExtensionMethods::PlayForward(const TweenPtr& tween) {
    if (tween) tween->playForward();
}

void TweenExtensionMethods::PlayBackwards(const TweenPtr& tween) {
    if (tween) tween->playBackwards();
}

void TweenExtensionMethods::Restart(const TweenPtr& tween) {
    if (tween) tween->restart();
}

void TweenExtensionMethods::KillAllTweenOnObject(SceneObject& transform, bool complete) {
    // Works from the object instead of a tween pointer, so it serves callers that kept none of the
    // tweens they started.
    Tweens::killAllOf(transform, complete);
}

std::shared_ptr<Sequence> TweenExtensionMethods::CreateSequence() {
    // The sequence comes back without steps; fill it through `Append`, `Join` and `Prepend`.
    return Tweens::sequence();
}

void TweenExtensionMethods::Append(const std::shared_ptr<Sequence>& sequence, const TweenPtr& tween) {
    // Both pointers are tested, so a null tween is left out and the sequence stays as it was.
    if (sequence && tween) sequence->append(tween);
}

void TweenExtensionMethods::Join(const std::shared_ptr<Sequence>& sequence, const TweenPtr& tween) {
    if (sequence && tween) sequence->join(tween);
}

void TweenExtensionMethods::Prepend(const std::shared_ptr<Sequence>& sequence, const TweenPtr& tween) {
    if (sequence && tween) sequence->prepend(tween);
}

}  // namespace cb
