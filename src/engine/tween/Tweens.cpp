/*
 * Keeps the list of running tweens, builds the different kinds of tween and advances them. Each
 * factory packs its work into two callbacks: one reads the start value when the tween begins, the
 * other turns start, progress and loop count into a value and writes it. StepTween holds both, and
 * the shared list co-owns the tween. The update pass walks a copy of that list, so callbacks may
 * start or kill tweens meanwhile, and dead ones are erased once the pass is over.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/core/Jitter.h"
#include "engine/core/Lists.h"
#include "engine/core/Numbers.h"
#include "engine/core/RichText.h"
#include "engine/scene/SceneObject.h"

namespace cb {
namespace {

using Property = Tweens::Property;

// Shares ownership with the callers: a tween stays here until an update finds it dead or clear()
// empties the list, even if nobody kept the returned pointer.
std::vector<TweenPtr> living;

/// A tween made of two steps: one that reads the start, and one that is given it back with each progress.
template <class Start>
class StepTween final : public Tween {
public:
    using Show = Delegate<void(const Start&, float progress, int increments)>;

    StepTween(float duration, Delegate<Start()> readStart, Show show)
        : Tween(duration), _readStart(std::move(readStart)), _show(std::move(show)) {}

private:
    void begin() override { _start = _readStart(); }

    void show(Moment moment, bool) override {
        // An incremental loop adds up its cycles; the other loop types start over from the same
        // value, so they pass 0.
        _show(_start, moment.progress, loopType() == LoopType::Incremental ? moment.cycle : 0);
    }

    // Dropping the steps frees what they captured, even while a caller still holds the tween.
    void release() override {
        Tween::release();
        _readStart = nullptr;
        _show = nullptr;
    }

    Delegate<Start()> _readStart;
    Show _show;
    Start _start{};
};

template <class Start>
TweenPtr launch(float duration, Delegate<Start()> readStart, typename StepTween<Start>::Show show) {
    return living.emplace_back(std::make_shared<StepTween<Start>>(duration, std::move(readStart), std::move(show)));
}

/// The steps may keep a reference to the object: a tween stops as soon as its target is gone.
template <class Start>
TweenPtr launchOn(SceneObject& object, float duration, Delegate<Start()> readStart,
                  typename StepTween<Start>::Show show) {
    TweenPtr tween = launch<Start>(duration, std::move(readStart), std::move(show));
    tween->setTarget(object);
    return tween;
}

/// Arrives at `to` exactly.
template <class T>
T between(const T& from, const T& to, float progress, int increments) {
    // With from 0, to 10, progress 0.5 and 2 increments, share is 2.5 and the value 25.
    const float share = progress + static_cast<float>(increments);
    // The sum can miss the goal through rounding: as floats, going from 1e8 to 1 would land on 0.
    // Hence the exact return at share 1.
    return share == 1 ? to : from + (to - from) * share;
}

Vec3 read(const SceneObject& object, Property property) {
    switch (property) {
        case Property::Position: return object.position();
        case Property::LocalPosition: return object.localPosition();
        case Property::Rotation: return object.eulerAngles();
        case Property::LocalRotation: return object.localEulerAngles();
        case Property::Scale: return object.localScale();
    }
    return {};
}

void write(SceneObject& object, Property property, Vec3 value) {
    switch (property) {
        case Property::Position: return object.setPosition(value);
        case Property::LocalPosition: return object.setLocalPosition(value);
        case Property::Rotation: return object.setEulerAngles(value);
        case Property::LocalRotation: return object.setLocalEulerAngles(value);
        case Property::Scale: return object.setLocalScale(value);
    }
}

Delegate<Vec3()> readerOf(const SceneObject& object, Property property) {
    return [&object, property] { return read(object, property); };
}

// Works from the start angles at each step and not from the last result, so errors do not pile up
// over the frames.
Vec3 turnedAngles(Vec3 from, Vec3 degrees, RotateMode mode, float progress, int increments) {
    if (mode == RotateMode::FullTurns) return between(from, degrees, progress, increments);
    if (mode == RotateMode::AddAboutWorldAxes || mode == RotateMode::AddAboutLocalAxes) {
        // The added turn grows from zero by its angles and is then combined with the start:
        // multiplied from the left it turns about the world's axes, from the right about the
        // object's own.
        const Quat turn = fromEuler(between(Vec3(), degrees, progress, increments));
        return toEuler(mode == RotateMode::AddAboutWorldAxes ? turn * fromEuler(from) : fromEuler(from) * turn);
    }
    // Moves each goal to within half a turn of its start. From 350 to 10 the remainder of -340 is
    // 20, so the goal becomes 370 and the object turns 20 degrees on rather than 340 back.
    for (int i = 0; i < 3; ++i) degrees[i] = from[i] + std::remainder(degrees[i] - from[i], 360.0f);
    return between(from, degrees, progress, increments);
}

/// The offsets that a shake swings through, from rest to rest.
std::vector<Vec3> swingsOf(const Shake& shake, float duration) {
    constexpr int maxSwings = 4096;
    // 10 swings a second for 1.5 seconds make 15. At least 2 are needed for one offset between the
    // two rests; the upper bound limits the list.
    const int count = std::clamp(toInt(shake.vibrato * double{duration}), 2, maxSwings);
    const float stray = shake.randomness * degreesToRadians;
    Jitter jitter;
    float angle = jitter.between(0, 2 * pi);
    // One entry more than there are swings. The first and last are left at zero, which makes the
    // shake start and end at rest.
    std::vector<Vec3> swings(count + 1);
    for (int i = 1; i < count; ++i) {
        // Half a turn plus the stray: without randomness the swings go back and forth along one
        // line.
        angle += pi + jitter.between(-stray, stray);
        const float depth = jitter.between(0.5f, 1) * (i % 2 == 0 ? 1.0f : -1.0f);
        // Of 10 swings, the first reaches the full strength, the second 0.9 of it and the ninth
        // 0.2.
        const float reach = shake.fadeOut ? 1 - static_cast<float>(i - 1) / count : 1;
        swings[i] = Vec3(std::cos(angle), std::sin(angle), depth) * shake.strength * reach;
    }
    return swings;
}

Vec3 offsetAt(const std::vector<Vec3>& swings, float progress) {
    // Progress is clamped because an ease may overshoot. With 11 entries, progress 0.25 gives
    // place 2.5, which is halfway from entry 2 to entry 3.
    const float place = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(swings.size() - 1);
    const int swing = toInt(place);
    // At progress 1, swing is the last index and swing + 1 lies past the end, hence elementOr
    // instead of plain indexing.
    return glm::mix(elementOr(swings, swing), elementOr(swings, swing + 1), eased(Ease::OutQuad, place - swing));
}

}  // namespace

TweenPtr Tweens::value(Delegate<float()> get, Delegate<void(float)> set, float to, float duration) {
    return launch<float>(duration, std::move(get), [set, to](float from, float progress, int increments) {
        set(between(from, to, progress, increments));
    });
}

TweenPtr Tweens::color(Delegate<Color()> get, Delegate<void(Color)> set, Color to, float duration) {
    return launch<Color>(duration, std::move(get), [set, to](Color from, float progress, int increments) {
        set(Color::fromVec4(between(from.toVec4(), to.toVec4(), progress, increments)));
    });
}

TweenPtr Tweens::text(Delegate<std::string()> get, Delegate<void(std::string)> set, std::string to, float duration) {
    return launch<std::string>(duration, std::move(get), [set, to](const std::string& from, float progress, int) {
        // Both ends hand over the whole string without slicing, which also covers an ease that
        // overshoots. The loop count is ignored, so an incremental loop types the same text again.
        if (progress <= 0 || progress >= 1) return set(progress <= 0 ? from : to);
        const int typed = roundToInt(richTextLength(to) * progress);
        set(richTextSlice(to, 0, typed) + richTextSlice(from, typed, richTextLength(from)));
    });
}

TweenPtr Tweens::vector(SceneObject& object, Property property, Vec3 to, float duration) {
    // Copies everything but the object, because the step outlives this call. The reference holds
    // as long as launchOn makes the object the tween's target.
    const auto show = [=, &object](Vec3 from, float progress, int increments) {
        write(object, property, between(from, to, progress, increments));
    };
    return launchOn(object, duration, readerOf(object, property), show);
}

TweenPtr Tweens::axis(SceneObject& object, Property property, int axis, float to, float duration) {
    const auto show = [=, &object](Vec3 from, float progress, int increments) {
        // Reads the present value at each step and replaces one component, so tweens on different
        // axes of one property can run side by side.
        Vec3 value = read(object, property);
        value[axis] = between(from[axis], to, progress, increments);
        write(object, property, value);
    };
    return launchOn(object, duration, readerOf(object, property), show);
}

TweenPtr Tweens::rotate(SceneObject& object, Property property, Vec3 degrees, float duration, RotateMode mode) {
    const auto show = [=, &object](Vec3 from, float progress, int increments) {
        write(object, property, turnedAngles(from, degrees, mode, progress, increments));
    };
    return launchOn(object, duration, readerOf(object, property), show);
}

TweenPtr Tweens::path(SceneObject& object, Property property, std::vector<Vec3> points, float duration, PathType type,
                      int resolution) {
    // The start value here is the whole path. It is laid when the tween begins, so it leads off
    // from where the object is by then.
    const auto layPath = [=, &object] { return TweenPath(read(object, property), points, type, resolution); };
    const auto show = [=, &object](const TweenPath& way, float progress, int increments) {
        // Each incremental cycle is shifted by the way from the path's start to its end: a path
        // from x 0 to x 5 begins its second cycle at 5.
        write(object, property, way.at(progress) + (way.at(1) - way.at(0)) * static_cast<float>(increments));
    };
    return launchOn<TweenPath>(object, duration, layPath, show);
}

TweenPtr Tweens::shake(SceneObject& object, Property property, const Shake& shake, float duration) {
    // The swings are drawn once, here, so every loop repeats the same shake. Snapping rounds the
    // final value and not the offset.
    const auto show = [=, &object, swings = swingsOf(shake, duration)](Vec3 rest, float progress, int) {
        const Vec3 value = rest + offsetAt(swings, progress);
        write(object, property, shake.snapping ? glm::roundEven(value) : value);
    };
    TweenPtr tween = launchOn(object, duration, readerOf(object, property), show);
    // offsetAt eases within each swing; an ease over the whole tween would bunch the swings
    // together.
    tween->setEase(Ease::Linear);
    return tween;
}

std::shared_ptr<Sequence> Tweens::sequence() {
    auto sequence = std::make_shared<Sequence>();
    living.push_back(sequence);
    return sequence;
}

void Tweens::killAllOf(const Object& target, bool completeFirst) {
    // Walks a copy, since kill can call back into code that starts tweens and so moves the list's
    // storage. Killed tweens leave the list at the next update.
    for (const TweenPtr& tween : ScratchList<TweenPtr>(living)) {
        if (tween->target().get() == &target) tween->kill(completeFirst);
    }
}

void Tweens::clear() {
    // The list is emptied first and all hooks are dropped before the first kill, so a tween that
    // takes others down with it sets off none of their callbacks.
    const std::vector<TweenPtr> dropped = std::exchange(living, {});
    for (const TweenPtr& tween : dropped) tween->forgetHooks();
    for (const TweenPtr& tween : dropped) tween->kill();
}

int Tweens::count() {
    return static_cast<int>(std::ranges::count_if(living, &Tween::isControllable));
}

void Tweens::update(float seconds) {
    for (const TweenPtr& tween : ScratchList<TweenPtr>(living)) {
        try {
            tween->advance(seconds);
        } catch (const std::exception& error) {
            // One failing tween is reported and ended while the rest still advance. Its hooks go
            // first, so that the kill does not call back.
            Console::exception(error.what());
            tween->forgetHooks();
            tween->kill();
        }
    }
    // Erasing waits until the pass is over and also catches the tweens that were killed by
    // another's callback.
    std::erase_if(living, [](const TweenPtr& tween) { return !tween->isAlive(); });
}

}  // namespace cb
