#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Curve.h"
#include "engine/assets/Asset.h"
#include "engine/scene/Fields.h"

namespace cb {

class Material;
class Sprite;

enum class SlotBlend { Normal, Additive, Multiply, Screen };

/// A place in the plane, in pixels and degrees.
struct Placement {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};

    Mat4 matrix() const;
    void describe(Fields& fields);
};

/// The bones, pictures and animations that all skeletons of one kind share. docs/animation-and-ui.md describes its
/// file (".skeleton").
class SkeletonData final : public Asset {
public:
    struct Bone {
        std::string name;
        int parent = -1;  ///< comes earlier in the list
        Placement rest;
    };

    /// What a slot can show.
    struct Picture {
        std::shared_ptr<Sprite> sprite;
        std::shared_ptr<Material> material;
    };

    /// Slots are drawn in their order.
    struct Slot {
        std::string name;
        int bone = -1;
        Mat4 toBone;
        Color color;
        SlotBlend blend = SlotBlend::Normal;
        int picture = -1;
    };

    struct Skin {
        std::string name;
        std::vector<int> pictures;  ///< by slot
    };

    struct BoneCurves {
        Curve position, rotation, scale;  ///< relative to the rest pose
    };

    struct SlotCurves {
        Curve color, alpha, picture;
    };

    struct Animation {
        std::string name;
        float duration = 0;             ///< seconds
        std::vector<BoneCurves> bones;  ///< by bone
        std::vector<SlotCurves> slots;  ///< by slot
    };

    /// Throws `TemplateError`.
    SkeletonData(const Json& json, const AssetFinder& findAsset);

    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Picture> pictures;
    std::vector<Skin> skins;
    std::vector<Animation> animations;
    /// Seconds over which an animation takes over from the one before it.
    float defaultMix = 0;

    /// Null for an unknown name.
    const Animation* findAnimation(std::string_view animationName) const;
    const Skin* findSkin(std::string_view skinName) const;
    /// -1 for an unknown name.
    int findBone(std::string_view boneName) const;

    /// One for each texture that a slot of that blend can show.
    const std::vector<std::shared_ptr<Material>>& materials(SlotBlend blend) const { return _materials[size_t(blend)]; }

private:
    class Reader;

    std::array<std::vector<std::shared_ptr<Material>>, 4> _materials;
};

}  // namespace cb
