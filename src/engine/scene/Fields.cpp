/*
 * Carries out what a `describe` list asks for, either reading JSON into the members or copying
 * them from another component. Reading claims a key, parses its value and finally rejects keys
 * that nobody claimed. Problems are thrown with the current key in the text.
 */
#include "engine/scene/Fields.h"

#include <fmt/format.h>

#include "engine/core/Lists.h"
#include "engine/core/RichText.h"

namespace cb {

// The first pass collects the addresses of the original's members, the second assigns them by
// position. They are cast back from `void*`, so both components must be of the same class and list
// the same members in the same order.
void Fields::copy(Component& original, Component& copy, const Copies& copies) {
    Fields fields(Mode::Collect);
    fields._copies = &copies;
    original.describe(fields);
    fields._mode = Mode::Assign;
    copy.describe(fields);
}

Json Fields::claim(std::string_view key) {
    // Claimed even if the key is absent. Only a view is kept, so the key's text must last until
    // `rejectUnclaimed`.
    _key = _claimed.emplace_back(key);
    return _json.find(key);
}

void Fields::rejectUnclaimed() const {
    for (int i = 0; i < _json.size(); ++i) {
        if (!contains(_claimed, _json.keyAt(i))) throw TemplateError("unknown key \"" + _json.keyAt(i) + "\"");
    }
}

void Fields::fail(std::string_view problem) const {
    // No key is known until the first claim. A nested struct starts with the key of the member
    // that holds it.
    throw TemplateError(_key.empty() ? std::string(problem) : fmt::format("\"{}\": {}", _key, problem));
}

void Fields::expect(bool holds, std::string_view expectation) const {
    if (!holds) fail(fmt::format("expected {}", expectation));
}

int Fields::choose(const Json& value, std::initializer_list<std::string_view> names) const {
    // The position in the list becomes the enum's value: of "simple", "sliced" and "tiled",
    // "sliced" gives 1.
    const int index = indexOf(names, value.asString());
    if (index < 0) fail(fmt::format("expected one of {}", fmt::join(names, ", ")));
    return index;
}

void Fields::parseFloats(const Json& value, std::initializer_list<float*> targets, int required) const {
    if (!value.isArray() || value.size() < required || value.size() > std::ssize(targets)) {
        fail(fmt::format("expected an array of {} numbers", targets.size()));
    }
    // Targets beyond the end of the array keep their values, so [1, 2] read into a Vec3 leaves z
    // alone.
    for (int i = 0; i < value.size(); ++i) parse(value[i], *targets.begin()[i]);
}

SceneObject& Fields::findObject(const Json& path) const {
    SceneObject* object = _root && path.isString() ? _root->findPath(path.asString()) : nullptr;
    if (!object) fail("no object at " + path.dump());
    return *object;
}

void Fields::parse(const Json& value, bool& member) const {
    expect(value.isBool(), "true or false");
    member = value.asBool();
}

void Fields::parse(const Json& value, std::string& member) const {
    expect(value.isString(), "a text");
    member = value.asString();
}

void Fields::parse(const Json& value, Vec4& member) const {
    parseFloats(value, {&member.x, &member.y, &member.z, &member.w}, 4);
}

void Fields::parse(const Json& value, Rect& member) const {
    parseFloats(value, {&member.x, &member.y, &member.width, &member.height}, 4);
}

void Fields::parse(const Json& value, Color& member) const {
    // An array of three numbers keeps the alpha that the member had.
    if (!value.isString()) return parseFloats(value, {&member.r, &member.g, &member.b, &member.a}, 3);

    const std::optional<Color> color = parseColor(value.asString());
    expect(color.has_value(), "a colour");
    // `expect` has already thrown if there is no colour, so the fallback is never used.
    member = color.value_or(member);
}

}  // namespace cb
