#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Curve.h"
#include "engine/assets/Asset.h"
#include "engine/scene/Fields.h"

namespace cb {

class Sprite;

enum class WrapMode {
    Once,  ///< stops at its end
    Loop,
    PingPong,
    Hold,  ///< goes on showing its end
};

/// The named keyframe clips of one model. docs/animation-and-ui.md describes its file (".clips").
class ClipSet final : public Asset {
public:
    enum class Property { Position, Rotation, Angle, Scale, Color, Alpha, Active, Sprite };

    /// One property of one object, which any number of the clips animate.
    struct Channel {
        std::string path;  ///< from the object that plays the clips
        Property property;

        bool operator==(const Channel&) const = default;
    };

    struct Clip {
        std::string name;
        float length = 0;  ///< seconds
        WrapMode wrapMode = WrapMode::Once;
        std::vector<Curve> curves;  ///< by channel; empty for one that it leaves alone
    };

    /// Throws `TemplateError`.
    ClipSet(const Json& json, const AssetFinder& findAsset);

    std::vector<Channel> channels;
    std::vector<Clip> clips;
    std::vector<std::shared_ptr<Sprite>> sprites;  ///< what the values of sprite channels index

private:
    Clip readClip(std::string clipName, const Json& json, const AssetFinder& findAsset);
    Curve readCurve(Property property, const Json& keys, const AssetFinder& findAsset);
    size_t channelIndex(const Channel& channel);
};

}  // namespace cb
