#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/render/Material.h"
#include "engine/tween/Ease.h"

namespace cb {

class ShaderParamsValueTweenData;

/// A record that carries a key for the scripts.
struct AllINOneParams : Object {
    std::string key;
};

/// Materials of the sprite effect shader, whose effects are switched by keywords, and the three effects that move:
/// a shine that sweeps across, a twist that eases in or out and grass that sways in a wind driven by hand. Each moving
/// effect takes the place of the material's earlier tween. Times are seconds.
class AllInOneTools {
public:
    /// Looked up once, and again after a restart.
    static inline std::shared_ptr<Shader> cacheAllInOneShaderName;

    static constexpr std::string_view kind_outLine = "OUTLINE";
    static constexpr std::string_view kind_twistuv = "TWIST";
    static constexpr std::string_view kind_glow = "GLOW";
    static constexpr std::string_view kind_wave = "WAVE";
    static constexpr std::string_view kind_shine = "SHINE";
    static constexpr std::string_view kind_wind = "WIND";
    static constexpr std::string_view kind_manualWind = "MANUAL_WIND";

    static constexpr std::string_view shinePosition = "_ShinePosition";
    static constexpr std::string_view twistAmount = "_TwistAmount";
    static constexpr std::string_view twistCenterX = "_TwistCenterX";
    static constexpr std::string_view twistCenterY = "_TwistCenterY";
    static constexpr std::string_view twistRadius = "_TwistRadius";
    static constexpr std::string_view manualGrassAnimation = "_WindPosition";

    static std::shared_ptr<Material> CreateAllInOneMaterial();
    static void setMaterialOutline(Material& mat, bool isOpen);
    static void setMaterialKeyword(Material& mat, std::string_view keyworldName, bool isOpen);

    /// Sweeps forward and back in cycles of `cycleTime`: a count of N makes N - 1 sweeps, below 2 it sweeps until
    /// stopped.
    static std::shared_ptr<ShaderParamsValueTweenData> tweenToShine(const std::shared_ptr<Material>& mat,
                                                                    int cycleCount, float cycleTime,
                                                                    Delegate<void()> endBack, float delay, Ease es);
    /// Leaves a running shine tween running.
    static void resetTweenToShine(Material& mat);
    /// An end value of -1 leaves that property alone; a start value of -1 starts from the material's value.
    static std::shared_ptr<ShaderParamsValueTweenData> tweenToTwist(const std::shared_ptr<Material>& mat,
                                                                    float fromount, float fromxaxis, float fromyaxis,
                                                                    float fromradius, float toamount, float toxaxis,
                                                                    float toyaxis, float toradius, float time,
                                                                    Delegate<void()> endBack, float delay, Ease es);
    static std::shared_ptr<ShaderParamsValueTweenData> tweenToGrass(const std::shared_ptr<Material>& mat,
                                                                    int cycleCount, float cycleTime,
                                                                    Delegate<void()> endBack, float delay, Ease es);
    static void disableTwist(Material& mat);
    static void setOneFloat(const Material& mat, ShaderParamsValueTweenData& tweenParams, std::string_view key,
                            float fromvalue, float toValue);
};

}  // namespace cb
