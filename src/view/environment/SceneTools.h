#pragma once

#include <string_view>
#include <vector>

namespace cb {

class SceneObject;

/// The scripts' way to change the scene's environment at run time, and to keep real-time lights off baked models.
class SceneTools {
public:
    /// The layer of baked objects.
    static inline int bakedLayerMaskIndex = 21;

    /// Colour, mode and distances; fog is not switched on or off here.
    static void setFogCfg(float r, float g, float b, float a, int mode, int near, int far);
    /// A JSON array: the sky colour and then the sun's (8 values), or the sky, equator and ground colours (12).
    /// Any other length is logged and changes nothing.
    static void setLightCfg(std::string_view lightStr);
    /// Lights down to three levels below the root, outside objects named "scene".
    static void adjustLightCullmask(SceneObject* sceneRoot, int depth);
    /// An empty name leaves the scene without a skybox.
    static void setSkyBox(std::string_view metrailUrl, std::string_view bundleName);
};

/// The scripts' switch for post-processing volumes. There are none yet, so a volume changes nothing.
struct VolumeParmasExpand {
    int type = 0;
    std::vector<int> volumeParmas;
    int lastTime = 0;
};

class VolumeTools {
public:
    /// With a `lastTime` above 0, clears the volume again after that many milliseconds.
    static void openVolume(int type, int lastTime, const std::vector<int>& volumeParams);
    static void clearVolume(int type);
};

}  // namespace cb
