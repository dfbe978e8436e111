/*
 * Publishes the functions of TweenExtensionMethods to scripts as one static group, under their
 * native names. Two chains fill the same group: the first registers its functions with no options,
 * the second marks nearly all of its functions with acceptsNull(). No logic lives here; a call
 * from a script goes on to the native function.
 */
#include "bindings/Bindings.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/Binder.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Text.h"
#include "view/tween/TweenExtensionMethods.h"

namespace cb {

// Each entry passes the plain address of a function, and the binder works out the signature from
// it. An overloaded name would make that address ambiguous, so variants need names of their own,
// as with DOMove2D and DOMove3D. The strings are what scripts call: renaming the C++ function
// alone leaves scripts working, while changing the string breaks them.
void bindTween(ScriptModule& module) {
    using T = TweenExtensionMethods;
    // Kept in a variable because a second chain adds to the same group further down.
    auto tweens = module.statics("TweenExtensionMethods");
    // Nothing in this chain opts into null or supplies a default. A new function that has to take
    // a null tween belongs in the second chain, with acceptsNull(). There, KillAllTweenOnObject
    // and CreateSequence are the two entries without that option.
    tweens.function("DOText", &T::DOText)
        .function("DOColor", &T::DOColor)
        .function("DOFade", &T::DOFade)
        .function("DOLocalMove2D", &T::DOLocalMove2D)
        .function("DOLocalMove3D", &T::DOLocalMove3D)
        .function("DOMoveTo", &T::DOMoveTo)
        .function("DOMove2D", &T::DOMove2D)
        .function("DOMove3D", &T::DOMove3D)
        .function("DOLocalMoveX", &T::DOLocalMoveX)
        .function("DOLocalMoveY", &T::DOLocalMoveY)
        .function("DOLocalMoveZ", &T::DOLocalMoveZ)
        .function("DOMoveX", &T::DOMoveX)
        .function("DOMoveY", &T::DOMoveY)
        .function("DOMoveZ", &T::DOMoveZ)
        .function("DOLocalPath2D", &T::DOLocalPath2D)
        .function("DOLocalPath3D", &T::DOLocalPath3D)
        .function("DOPath2D", &T::DOPath2D)
        .function("DOPath3D", &T::DOPath3D)
        .function("DOLocalRotate2D", &T::DOLocalRotate2D)
        .function("DOLocalRotate3D", &T::DOLocalRotate3D)
        .function("DORotate2D", &T::DORotate2D)
        .function("DORotate3D", &T::DORotate3D)
        .function("DOLocalScale2D", &T::DOLocalScale2D)
        .function("DOLocalScale3D", &T::DOLocalScale3D)
        .function("DOShakePosition2D", &T::DOShakePosition2D)
        .function("DOShakePosition3D", &T::DOShakePosition3D)
        .function("DOShakeRotation2D", &T::DOShakeRotation2D)
        .function("DOShakeRotation3D", &T::DOShakeRotation3D)
        .function("DOShakeScale2D", &T::DOShakeScale2D)
        .function("DOShakeScale3D", &T::DOShakeScale3D);

    // A null tween is allowed everywhere below.
    tweens.function("OnComplete", &T::OnComplete, acceptsNull())
        .function("OnKill", &T::OnKill, acceptsNull())
        .function("OnPause", &T::OnPause, acceptsNull())
        .function("OnPlay", &T::OnPlay, acceptsNull())
        .function("OnStart", &T::OnStart, acceptsNull())
        .function("OnUpdate", &T::OnUpdate, acceptsNull())
        .function("OnUpdateByParam", &T::OnUpdateByParam, acceptsNull())
        .function("SetDelay", &T::SetDelay, acceptsNull())
        .function("SetLoops", &T::SetLoops, acceptsNull())
        .function("SetEase", &T::SetEase, acceptsNull())
        .function("SetAutoKill", &T::SetAutoKill, acceptsNull())
        .function("IsPlaying", &T::IsPlaying, acceptsNull())
        .function("IsComplete", &T::IsComplete, acceptsNull())
        .function("Complete", &T::Complete, acceptsNull())
        .function("Kill", &T::Kill, acceptsNull())
        .function("Pause", &T::Pause, acceptsNull())
        .function("Play", &T::Play, acceptsNull())
        .function("PlayForward", &T::PlayForward, acceptsNull())
        .function("PlayBackwards", &T::PlayBackwards, acceptsNull())
        .function("Restart", &T::Restart, acceptsNull())
        .function("KillAllTweenOnObject", &T::KillAllTweenOnObject)
        .function("CreateSequence", &T::CreateSequence)
        .function("Append", &T::Append, acceptsNull())
        .function("Join", &T::Join, acceptsNull())
        .function("Prepend", &T::Prepend, acceptsNull());
}

}  // namespace cb
