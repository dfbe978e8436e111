/*
 * Computes eased progress from ten slow-starting base shapes. `eased` settles the ends and the
 * special cases, then splits the ease's number into a family and a form, and `inForm` derives the
 * mirrored forms. `easeNamed` counts through the same table to get from a name to a number, so the
 * table, the forms and the numbering of `Ease` must keep one order.
 */
#include "engine/tween/Ease.h"

#include <array>

#include "engine/core/Math.h"

namespace cb {
namespace {

/// A shape that starts slowly; its "out" and "in-out" forms are mirror images.
using Shape = float (*)(float);

float sine(float t) {
    return 1 - std::cos(t * pi / 2);
}

template <int exponent>
float power(float t) {
    return std::pow(t, static_cast<float>(exponent));
}

float exponential(float t) {
    return std::exp2(10 * (t - 1));
}

float circular(float t) {
    return 1 - std::sqrt(1 - t * t);
}

float elastic(float t) {
    constexpr float period = 0.3f;
    return exponential(t) * std::cos((t - 1) * 2 * pi / period);
}

float back(float t) {
    constexpr float tenPercentOvershoot = 1.70158f;
    return t * t * (t + tenPercentOvershoot * (t - 1));
}

/// A dropped ball, played backwards: each hop lasts half as long as the one before and so rises a quarter as high.
float bounce(float t) {
    // Measured in full falls: 1 for the last fall, then 1, 0.5 and 0.25 for the hops.
    constexpr float fallTimes = 2.75f;
    float fromApex = (1 - t) * fallTimes;
    float halfHop = 1;
    while (fromApex > halfHop && halfHop > 0.125f) {
        // Moves on to the next apex, half of this hop and half of the next away. At t = 0.5, 1.375
        // becomes -0.125 and `halfHop` 0.5, which gives 0.234.
        fromApex -= halfHop * 1.5f;
        halfHop /= 2;
    }
    return halfHop * halfHop - fromApex * fromApex;
}

// Climbs to 1 at a third of the time, falls to 0 at two thirds and climbs again.
float flash(float t) {
    return 1 - std::abs(std::fmod(t * 3, 2.0f) - 1);
}

struct Family {
    std::string_view name;
    Shape shape;
};

constexpr std::array<Family, 10> families{{{"Sine", sine},
                                           {"Quad", power<2>},
                                           {"Cubic", power<3>},
                                           {"Quart", power<4>},
                                           {"Quint", power<5>},
                                           {"Expo", exponential},
                                           {"Circ", circular},
                                           {"Elastic", elastic},
                                           {"Back", back},
                                           {"Bounce", bounce}}};

enum Form { In, Out, InOut, formCount };

float inForm(Shape shape, int form, float t) {
    if (form == In) return shape(t);
    if (form == Out) return 1 - shape(1 - t);
    return t < 0.5f ? shape(2 * t) / 2 : 1 - shape(2 - 2 * t) / 2;
}

int stepsFrom(Ease first, Ease ease) {
    return static_cast<int>(ease) - static_cast<int>(first);
}

}  // namespace

float eased(Ease ease, float time) {
    // Negated so that NaN gives 0 as well. The shapes alone can miss the ends: `exponential(0)` is
    // about 0.001.
    if (!(time > 0)) return 0;
    if (time >= 1) return 1;
    if (ease < Ease::Linear || ease > Ease::InOutFlash) ease = Ease::OutQuad;
    if (ease == Ease::Linear) return time;
    if (ease == Ease::Flash) return flash(time);
    if (ease > Ease::Flash) return inForm(power<2>, stepsFrom(Ease::InFlash, ease), flash(time));
    // `InOutQuad` has index 5: family 5 / 3 = 1, form 5 % 3 = 2.
    const int index = stepsFrom(Ease::InSine, ease);
    return inForm(families[index / formCount].shape, index % formCount, time);
}

std::optional<Ease> easeNamed(std::string_view name) {
    if (name == "linear") return Ease::Linear;
    int number = static_cast<int>(Ease::InSine);
    for (const Family& family : families) {
        for (const std::string_view form : {"in", "out", "inOut"}) {
            // "inOutQuad" also starts with "in", but "OutQuad" is no family, so the search goes
            // on.
            if (name.starts_with(form) && name.substr(form.size()) == family.name) return static_cast<Ease>(number);
            ++number;
        }
    }
    return std::nullopt;
}

}  // namespace cb
