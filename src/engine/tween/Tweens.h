#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenPath.h"

namespace cb {

class SceneObject;

enum class RotateMode {
    Shortest,
    FullTurns,  ///< from the present angles straight to the given ones, however many turns that takes
    AddAboutWorldAxes,
    AddAboutLocalAxes,
};

struct Shake {
    Vec3 strength{1, 1, 1};  ///< the greatest offset on each axis
    int vibrato = 10;        ///< swings a second
    float randomness = 90;   ///< degrees by which a swing may stray from straight back
    bool snapping = false;   ///< to whole numbers
    bool fadeOut = true;
};

/// Makes tweens and plays them. Each is already playing when it is returned, and is kept until it is killed. Those
/// of a scene object have it as their target.
class Tweens {
public:
    enum class Property { Position, LocalPosition, Rotation, LocalRotation, Scale };

    /// `get` is asked for the start value once the delay is over.
    static TweenPtr value(Delegate<float()> get, Delegate<void(float)> set, float to, float duration);
    static TweenPtr color(Delegate<Color()> get, Delegate<void(Color)> set, Color to, float duration);
    /// Types `to` over the old text, a character at a time. Rich-text tags take no time and are never cut.
    static TweenPtr text(Delegate<std::string()> get, Delegate<void(std::string)> set, std::string to, float duration);

    /// Takes a position or the scale to `to`.
    static TweenPtr vector(SceneObject& object, Property property, Vec3 to, float duration);
    /// Likewise for one axis (0 is x), leaving the others free.
    static TweenPtr axis(SceneObject& object, Property property, int axis, float to, float duration);
    /// `property` is one of the rotations.
    static TweenPtr rotate(SceneObject& object, Property property, Vec3 degrees, float duration, RotateMode mode);
    /// Takes a position from where it is through `points`.
    static TweenPtr path(SceneObject& object, Property property, std::vector<Vec3> points, float duration,
                         PathType type, int resolution = 10);
    /// Ends where it began.
    static TweenPtr shake(SceneObject& object, Property property, const Shake& shake, float duration);

    static std::shared_ptr<Sequence> sequence();

    static void killAllOf(const Object& target, bool completeFirst);
    /// Drops every tween without calling back.
    static void clear();
    static int count();

    /// The tween pass of a frame. A tween made during it waits for the next one.
    static void update(float seconds);
};

}  // namespace cb
