/*
 * Reads a skeleton from JSON into flat lists whose entries refer to one another by index, with -1
 * for none. The key structs take in the raw fields, and `Reader` turns them into bones, slots,
 * skins and animations in that order, because each step looks up names in lists filled before it.
 * A reference to an unknown bone or slot throws `TemplateError`. The find methods search the same
 * lists by name.
 */
#include "engine/animation/SkeletonData.h"

#include "engine/assets/Sprite.h"
#include "engine/core/Lists.h"
#include "engine/render/Material.h"

namespace cb {
namespace {

struct BoneKeys {
    std::string name, parent;
    Placement rest;

    void describe(Fields& fields) {
        fields("name", name);
        fields("parent", parent);
        rest.describe(fields);
    }
};

struct SlotKeys {
    std::string name, bone;
    Json image;
    Placement placement;
    Color color;
    SlotBlend blend = SlotBlend::Normal;

    void describe(Fields& fields) {
        fields("name", name);
        fields("bone", bone);
        fields("image", image);
        fields("color", color);
        fields("blend", blend, {"normal", "additive", "multiply", "screen"});
        placement.describe(fields);
    }
};

// Holds a reference, so reading the fields writes straight into the animation's own curves.
struct BoneCurveKeys {
    SkeletonData::BoneCurves& curves;

    void describe(Fields& fields) {
        fields("position", curves.position);
        fields("rotation", curves.rotation);
        fields("scale", curves.scale);
    }
};

struct SlotCurveKeys {
    SkeletonData::SlotCurves& curves;
    // Kept as raw JSON, since its keys name images that must become picture indices before they
    // can form a curve.
    Json image;

    void describe(Fields& fields) {
        fields("color", curves.color);
        fields("alpha", curves.alpha);
        fields("image", image);
    }
};

struct AnimationKeys {
    // A negative value means that the file gives none, and the last key then decides.
    float duration = -1;
    Json bones, slots;

    void describe(Fields& fields) {
        fields("duration", duration);
        fields("bones", bones);
        fields("slots", slots);
    }
};

struct FileKeys {
    std::string images;
    float mix = 0;
    std::vector<BoneKeys> bones;
    std::vector<SlotKeys> slots;
    Json skins, animations;

    void describe(Fields& fields) {
        fields("images", images);
        fields("mix", mix);
        fields("bones", bones);
        fields("slots", slots);
        fields("skins", skins);
        fields("animations", animations);
    }
};

// The first of several entries with the same name is found, and -1 stands for none.
template <class Named>
int indexNamed(const std::vector<Named>& list, std::string_view name) {
    const auto found = std::ranges::find(list, name, &Named::name);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// For references within the file, where a missing name is an error rather than an answer.
template <class Named>
int requireNamed(const std::vector<Named>& list, const std::string& kind, const std::string& name) {
    const int index = indexNamed(list, name);
    if (index < 0) throw TemplateError("no " + kind + " \"" + name + "\"");
    return index;
}

float lastKeyTime(const SkeletonData::Animation& animation) {
    float end = 0;
    // The bindings must name every field of the struct, so a curve added to it does not compile
    // here until it is dealt with.
    for (const auto& [position, rotation, scale] : animation.bones)
        end = std::max({end, position.endTime(), rotation.endTime(), scale.endTime()});
    for (const auto& [color, alpha, picture] : animation.slots)
        end = std::max({end, color.endTime(), alpha.endTime(), picture.endTime()});
    return end;
}

}  // namespace

Mat4 Placement::matrix() const {
    const float radians = rotation * degreesToRadians;
    const Vec2 along = rotation == 0 ? Vec2(1, 0) : Vec2(std::cos(radians), std::sin(radians));
    // The columns are the turned and scaled axes and then the position, so a point is scaled,
    // turned and moved in that order. A rotation of 90 with a scale of (2, 1) sends the x axis to
    // (0, 2) and the y axis to (-1, 0).
    return {Vec4(along * scale.x, 0, 0), Vec4(Vec2(-along.y, along.x) * scale.y, 0, 0), Vec4(0, 0, 1, 0),
            Vec4(position, 0, 1)};
}

void Placement::describe(Fields& fields) {
    fields("position", position);
    fields("rotation", rotation);
    fields("scale", scale);
}

// Exists only while the constructor runs, and refers to the data and the finder without owning
// them.
class SkeletonData::Reader {
public:
    Reader(SkeletonData& data, const AssetFinder& findAsset) : _data(data), _findAsset(findAsset) {}

    void read(const Json& json) {
        Fields::read(_file, json, nullptr, {});
        _data.defaultMix = _file.mix;
        // Bones are added one at a time, so a parent is found only if it stands earlier in the
        // file. That rules out cycles, which `Skeleton::boneToSkeleton` would follow without end,
        // and lets a pose be computed in one pass.
        for (const BoneKeys& bone : _file.bones) _data.bones.push_back({bone.name, boneNamed(bone.parent), bone.rest});
        for (const SlotKeys& slot : _file.slots) {
            _data.slots.push_back({slot.name, boneNamed(slot.bone), slot.placement.matrix(), slot.color, slot.blend,
                                   addPicture(slot.image, slot.blend)});
        }
        // Skins copy the slots' pictures and animations are sized by both lists, so bones and
        // slots must be complete by now.
        for (int i = 0; i < _file.skins.size(); ++i) addSkin(_file.skins.keyAt(i), _file.skins[i]);
        for (int i = 0; i < _file.animations.size(); ++i) addAnimation(_file.animations.keyAt(i), _file.animations[i]);
    }

private:
    // An empty name is allowed and gives -1, which makes a bone a root.
    int boneNamed(const std::string& name) const { return name.empty() ? -1 : requireNamed(_data.bones, "bone", name); }

    int addPicture(const Json& image, SlotBlend blend) {
        // A slot without an image is valid and shows nothing until a skin or an animation gives it
        // one.
        if (image.isNull()) return -1;
        std::shared_ptr<Sprite> sprite;
        // The prefix is joined as it stands, so it has to bring its own separator: "hero/" and
        // "arm" give "hero/arm".
        Fields::read(sprite, _file.images + image.asString(), nullptr, _findAsset);
        // Each call adds an entry, even for an image that was read before; only the material is
        // shared.
        _data.pictures.push_back({sprite, materialFor(sprite->texture, blend)});
        return static_cast<int>(_data.pictures.size()) - 1;
    }

    std::shared_ptr<Material> materialFor(const std::shared_ptr<Texture>& texture, SlotBlend blend) {
        // Indexed by `SlotBlend`, so the order here must follow that of its values.
        constexpr const char* shaders[] = {ShaderNames::skeleton, ShaderNames::skeletonAdditive,
                                           ShaderNames::skeletonMultiply, ShaderNames::skeletonScreen};
        Materials& materials = _data._materials[size_t(blend)];
        // One material serves all pictures with the same texture and blend. An entry in
        // `SkeletonAnimation::materialOverrides` therefore replaces it for all of them at once.
        const auto known = std::ranges::find(materials, texture, &Material::mainTexture);
        if (known != materials.end()) return *known;
        materials.push_back(Material::create(shaders[size_t(blend)]));
        materials.back()->name = texture->name;
        materials.back()->setMainTexture(texture);
        return materials.back();
    }

    void addSkin(const std::string& name, const Json& images) {
        Skin& skin = _data.skins.emplace_back(Skin{name});
        // The skin starts out with the slots' own pictures, so the file lists only those that
        // differ. A null image in the skin takes the picture away.
        for (const Slot& slot : _data.slots) skin.pictures.push_back(slot.picture);
        for (int i = 0; i < images.size(); ++i) {
            const int slot = requireNamed(_data.slots, "slot", images.keyAt(i));
            skin.pictures[slot] = addPicture(images[i], _data.slots[slot].blend);
        }
    }

    void addAnimation(const std::string& name, const Json& json) {
        AnimationKeys keys;
        Fields::read(keys, json, nullptr, {});
        Animation& animation = _data.animations.emplace_back(Animation{name});
        // There is an entry for every bone and slot, keyed or not, because `Skeleton` indexes
        // these lists without a check. Curves that stay empty let the lower tracks or the rest
        // pose through.
        animation.bones.resize(_data.bones.size());
        animation.slots.resize(_data.slots.size());
        for (int i = 0; i < keys.bones.size(); ++i) {
            BoneCurveKeys bone{animation.bones[requireNamed(_data.bones, "bone", keys.bones.keyAt(i))]};
            Fields::read(bone, keys.bones[i], nullptr, {});
        }
        for (int i = 0; i < keys.slots.size(); ++i) {
            const int index = requireNamed(_data.slots, "slot", keys.slots.keyAt(i));
            SlotCurveKeys slot{animation.slots[index]};
            Fields::read(slot, keys.slots[i], nullptr, {});
            // Each key adds its picture with the slot's blend and stores the index, which holds
            // until the next key. A null image stores -1 and hides the slot for that time.
            slot.curves.picture = Curve::fromNames(
                slot.image, [&](const Json& image) { return addPicture(image, _data.slots[index].blend); });
        }
        // The curves must be read by now, as the fallback looks at their ends: with last keys at
        // 0.5 and 1.2 the animation lasts 1.2 s. A duration from the file wins, even if it is 0 or
        // shorter than the keys.
        animation.duration = keys.duration >= 0 ? keys.duration : lastKeyTime(animation);
    }

    SkeletonData& _data;
    const AssetFinder& _findAsset;
    FileKeys _file;
};

SkeletonData::SkeletonData(const Json& json, const AssetFinder& findAsset) {
    Reader(*this, findAsset).read(json);
}

const SkeletonData::Animation* SkeletonData::findAnimation(std::string_view animationName) const {
    // The result points into the list, so it holds only as long as `animations` is neither changed
    // nor destroyed. `Skeleton` keeps such pointers in its tracks and shares ownership of the
    // data.
    return elementAt(animations, indexNamed(animations, animationName));
}

const SkeletonData::Skin* SkeletonData::findSkin(std::string_view skinName) const {
    return elementAt(skins, indexNamed(skins, skinName));
}

int SkeletonData::findBone(std::string_view boneName) const {
    return indexNamed(bones, boneName);
}

}  // namespace cb
