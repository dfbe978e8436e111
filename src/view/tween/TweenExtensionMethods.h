#pragma once

#include <span>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Value.h"
#include "engine/tween/Tweens.h"

namespace cb {

class GroupAlpha;
class Graphic;
class SceneObject;
class Text;

/// What scripts animate scene objects and UI with. They pass plain numbers: eases, loop types, path types and rotate
/// modes by their numbers in `Ease`, `LoopType`, `PathType` and `RotateMode`. Times are seconds, angles degrees.
/// Every setting and control takes a null tween and then does nothing.
class TweenExtensionMethods {
public:
    using CallBack = Delegate<void()>;
    using ParamCallBack = Delegate<void(Value, Value)>;

    /// Writes `content` in over the old text, a character at a time; rich-text tags take no time.
    static TweenPtr DOText(Text& text, const std::string& content, float duration);
    static TweenPtr DOColor(Graphic& graphic, float r, float g, float b, float a, float duration);
    static TweenPtr DOFade(GroupAlpha& canvasGroup, float a, float duration);

    static TweenPtr DOLocalMove2D(SceneObject& transform, float x, float y, float duration);
    static TweenPtr DOLocalMove3D(SceneObject& transform, float x, float y, float z, float duration);
    /// To where `target` is now, wherever it goes later.
    static TweenPtr DOMoveTo(SceneObject& transform, SceneObject& target, float duration);
    static TweenPtr DOMove2D(SceneObject& transform, float x, float y, float duration);
    static TweenPtr DOMove3D(SceneObject& transform, float x, float y, float z, float duration);
    static TweenPtr DOLocalMoveX(SceneObject& transform, float value, float duration);
    static TweenPtr DOLocalMoveY(SceneObject& transform, float value, float duration);
    static TweenPtr DOLocalMoveZ(SceneObject& transform, float value, float duration);
    static TweenPtr DOMoveX(SceneObject& transform, float value, float duration);
    static TweenPtr DOMoveY(SceneObject& transform, float value, float duration);
    static TweenPtr DOMoveZ(SceneObject& transform, float value, float duration);

    /// `path` holds x, y pairs; the points keep the object's present z. A lone value at the end is ignored.
    static TweenPtr DOLocalPath2D(SceneObject& transform, float duration, int pathType, std::span<const float> path);
    /// `path` holds x, y, z triples; what does not make a whole one at the end is ignored.
    static TweenPtr DOLocalPath3D(SceneObject& transform, float duration, int pathType, std::span<const float> path);
    static TweenPtr DOPath2D(SceneObject& transform, float duration, int pathType, std::span<const float> path);
    static TweenPtr DOPath3D(SceneObject& transform, float duration, int pathType, std::span<const float> path);

    /// Keeps the present x and y angles.
    static TweenPtr DOLocalRotate2D(SceneObject& transform, float z, float duration, int rotateMode);
    static TweenPtr DOLocalRotate3D(SceneObject& transform, float x, float y, float z, float duration, int rotateMode);
    static TweenPtr DORotate2D(SceneObject& transform, float z, float duration, int rotateMode);
    static TweenPtr DORotate3D(SceneObject& transform, float x, float y, float z, float duration, int rotateMode);
    static TweenPtr DOLocalScale2D(SceneObject& transform, float x, float y, float duration);
    static TweenPtr DOLocalScale3D(SceneObject& transform, float x, float y, float z, float duration);

    static TweenPtr DOShakePosition2D(SceneObject& transform, float duration, float x, float y, int vibrato,
                                      float randomness, bool snapping, bool fadeOut);
    static TweenPtr DOShakePosition3D(SceneObject& transform, float duration, float x, float y, float z, int vibrato,
                                      float randomness, bool snapping, bool fadeOut);
    static TweenPtr DOShakeRotation2D(SceneObject& transform, float duration, float x, float y, int vibrato,
                                      float randomness, bool fadeOut);
    static TweenPtr DOShakeRotation3D(SceneObject& transform, float duration, float x, float y, float z, int vibrato,
                                      float randomness, bool fadeOut);
    static TweenPtr DOShakeScale2D(SceneObject& transform, float duration, float x, float y, int vibrato,
                                   float randomness, bool fadeOut);
    static TweenPtr DOShakeScale3D(SceneObject& transform, float duration, float x, float y, float z, int vibrato,
                                   float randomness, bool fadeOut);

    // Each replaces the hook of its kind; a null callback clears it.
    static void OnComplete(const TweenPtr& tween, CallBack callBack);
    static void OnKill(const TweenPtr& tween, CallBack callBack);
    static void OnPause(const TweenPtr& tween, CallBack callBack);
    static void OnPlay(const TweenPtr& tween, CallBack callBack);
    static void OnStart(const TweenPtr& tween, CallBack callBack);
    static void OnUpdate(const TweenPtr& tween, CallBack callBack);
    /// Calls `callBack(p1, p2)` on each update.
    static void OnUpdateByParam(const TweenPtr& tween, ParamCallBack callBack, Value p1, Value p2);

    static void SetDelay(const TweenPtr& tween, float delay);
    static void SetLoops(const TweenPtr& tween, int loop, int loopType);
    static void SetEase(const TweenPtr& tween, int ease);
    static void SetAutoKill(const TweenPtr& tween, bool autoKill);

    static bool IsPlaying(const TweenPtr& tween);
    static bool IsComplete(const TweenPtr& tween);
    static void Complete(const TweenPtr& tween, bool withCallBacks);
    static void Kill(const TweenPtr& tween, bool complete);
    static void Pause(const TweenPtr& tween);
    static void Play(const TweenPtr& tween);
    static void PlayForward(const TweenPtr& tween);
    static void PlayBackwards(const TweenPtr& tween);
    /// From the start, through its delay again.
    static void Restart(const TweenPtr& tween);
    static void KillAllTweenOnObject(SceneObject& transform, bool complete);

    static std::shared_ptr<Sequence> CreateSequence();
    static void Append(const std::shared_ptr<Sequence>& sequence, const TweenPtr& tween);
    static void Join(const std::shared_ptr<Sequence>& sequence, const TweenPtr& tween);
    static void Prepend(const std::shared_ptr<Sequence>& sequence, const TweenPtr& tween);
};

}  // namespace cb
