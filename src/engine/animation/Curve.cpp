/*
 * Turns JSON lists of timed keys into curves and interpolates between them. Both factories check
 * the keys with `readKeys` and hand them one by one to `add`, which keeps `_keys` sorted by time.
 * `at` depends on that order for its binary search.
 */
#include "engine/animation/Curve.h"

#include <algorithm>

#include "engine/scene/Fields.h"

namespace cb {
namespace {

std::vector<Json> readKeys(const Json& keys) {
    std::vector<Json> list;
    if (!keys.isNull()) Fields::read(list, keys, nullptr, {});
    for (const Json& key : list) {
        // A NaN time has no place in an order, so it would break the searches in `add` and `at`.
        if (key.isArray() && key.size() >= 2 && key[0].isNumber() && std::isfinite(key[0].asFloat())) continue;
        throw TemplateError("expected a key [time, value] in place of " + key.dump());
    }
    return list;
}

template <class T>
T readAs(const Json& json) {
    T value{};
    Fields::read(value, json, nullptr, {});
    return value;
}

Vec4 readValue(const Json& value, Vec4 fill) {
    if (value.isBool()) return Vec4(value.asBool() ? 1 : 0);
    if (value.isString()) return readAs<Color>(value).toVec4();
    if (!value.isArray()) return Vec4(readAs<float>(value));
    // Places that the list leaves out keep `fill`, so [0.5, 0.2] with a fill of ones gives (0.5,
    // 0.2, 1, 1). Entries past the fourth are ignored.
    for (int i = 0; i < std::min(value.size(), 4); ++i) fill[i] = readAs<float>(value[i]);
    return fill;
}

}  // namespace

Curve Curve::fromJson(const Json& keys, Vec4 fill) {
    Curve curve;
    for (const Json& key : readKeys(keys)) {
        const std::string easeName = key[2].asString();
        const bool isStep = easeName == "step";
        const std::optional<Ease> ease = easeName.empty() || isStep ? Ease::Linear : easeNamed(easeName);
        if (!ease) throw TemplateError("no ease \"" + easeName + "\"");
        curve.add({key[0].asFloat(), readValue(key[1], fill), *ease, isStep || key[1].isBool()});
    }
    return curve;
}

Curve Curve::fromNames(const Json& keys, FunctionRef<int(const Json&)> indexOf) {
    Curve curve;
    for (const Json& key : readKeys(keys)) curve.add({key[0].asFloat(), Vec4(indexOf(key[1])), Ease::Linear, true});
    return curve;
}

void Curve::add(const Key& key) {
    // A key goes behind those of equal time, so the one added last wins from that time on.
    _keys.insert(std::ranges::upper_bound(_keys, key.time, {}, &Key::time), key);
}

Vec4 Curve::at(float time, Vec4 whenEmpty) const {
    if (empty()) return whenEmpty;
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::time);
    if (next == _keys.begin()) return next->value;
    const Key& key = next[-1];
    if (next == _keys.end() || key.holds) return key.value;
    // `next` is strictly later than `time` and `key` is not, so the divisor is above zero. With
    // linear keys of 0 at 1 s and 10 at 3 s, 1.5 s gives 0.25 and so 2.5.
    return glm::mix(key.value, next->value, eased(key.ease, (time - key.time) / (next->time - key.time)));
}

}  // namespace cb
