/*
 * Reads a JSON object of clips into curves that share one list of channels. Each clip lists
 * objects by path, and each object its animated properties; `channelIndex` gives every pair of
 * path and property one number across all clips. `ClipMixer` later uses that number for its
 * bindings.
 */
#include "engine/animation/ClipSet.h"

#include <array>

#include "engine/assets/Sprite.h"
#include "engine/core/Lists.h"

namespace cb {
namespace {

struct ClipKeys {
    // Negative means not given: the clip then lasts until its latest curve ends.
    float length = -1;
    WrapMode wrap = WrapMode::Once;
    Json objects;

    void describe(Fields& fields) {
        fields("length", length);
        fields("wrap", wrap, {"once", "loop", "pingPong", "hold"});
        fields("objects", objects);
    }
};

ClipSet::Property propertyNamed(const std::string& name) {
    // In the order of `ClipSet::Property`, because the index is cast to it.
    constexpr std::array<std::string_view, 8> names{"position", "rotation", "angle",  "scale",
                                                    "color",    "alpha",    "active", "sprite"};
    const int index = indexOf(names, name);
    if (index < 0) throw TemplateError("a clip cannot animate \"" + name + "\"");
    return static_cast<ClipSet::Property>(index);
}

}  // namespace

ClipSet::ClipSet(const Json& json, const AssetFinder& findAsset) {
    if (!json.isObject()) throw TemplateError("expected an object of clips");
    for (int i = 0; i < json.size(); ++i) clips.push_back(readClip(json.keyAt(i), json[i], findAsset));
    // A later clip may have added channels. If the first clip uses two and the second adds a
    // third, the first still has two curves and needs an empty one.
    for (Clip& clip : clips) clip.curves.resize(channels.size());
}

ClipSet::Clip ClipSet::readClip(std::string clipName, const Json& json, const AssetFinder& findAsset) {
    ClipKeys keys;
    Fields::read(keys, json, nullptr, findAsset);
    Clip clip{.name = std::move(clipName), .wrapMode = keys.wrap};
    for (int i = 0; i < keys.objects.size(); ++i) {
        const Json properties = keys.objects[i];
        for (int j = 0; j < properties.size(); ++j) {
            const Property property = propertyNamed(properties.keyAt(j));
            const size_t channel = channelIndex({keys.objects.keyAt(i), property});
            // `channelIndex` may just have added a channel, so the list must grow before it is
            // indexed.
            clip.curves.resize(channels.size());
            clip.curves[channel] = readCurve(property, properties[j], findAsset);
            clip.length = std::max(clip.length, clip.curves[channel].endTime());
        }
    }
    // A given length wins even when it is shorter than the curves, and 0 counts as given.
    if (keys.length >= 0) clip.length = keys.length;
    return clip;
}

Curve ClipSet::readCurve(Property property, const Json& keys, const AssetFinder& findAsset) {
    if (property == Property::Position || property == Property::Rotation) return Curve::fromJson(keys, Vec4(0));
    if (property != Property::Sprite) return Curve::fromJson(keys);
    // The curve holds indices into `sprites`. Each key appends an entry, repeated paths included,
    // and a null path leaves its entry empty, so that a key can show no sprite.
    return Curve::fromNames(keys, [&](const Json& path) {
        sprites.emplace_back();
        if (!path.isNull()) Fields::read(sprites.back(), path, nullptr, findAsset);
        return static_cast<int>(sprites.size()) - 1;
    });
}

size_t ClipSet::channelIndex(const Channel& channel) {
    if (!contains(channels, channel)) channels.push_back(channel);
    return indexOf(channels, channel);
}

}  // namespace cb
