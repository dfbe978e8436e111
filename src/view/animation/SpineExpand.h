#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "view/HandleMap.h"

namespace cb {

class Component;
class Material;
class SceneObject;
class SkeletonAnimation;
class SkeletonGraphic;

/// The colour materials of one tinted skeleton.
struct SpineShaderColorData {
    static constexpr int styleWorld = 1;
    static constexpr int styleUI = 2;

    int state = 1;  ///< 1 while the tint is installed, 0 after a reset
    std::vector<std::shared_ptr<Material>> cacheMaterails;
    int style = 0;
    Handle<SkeletonAnimation> customDic1;  ///< the skeleton whose overrides are written, by style
    Handle<SkeletonGraphic> customDic2;
    OrderedMap<std::shared_ptr<Material>, std::shared_ptr<Material>> cacheMatMap;  ///< own material to colour material
    std::string_view shaderName;
};

/// The one place that drives skeletons, in the world and in the UI. An object without one is nothing to do.
class SpineExpand : public Object {
public:
    static SpineExpand& Instance();
    static void onGameDestory();

    /// The skeleton of the object or of a descendant. The answer is remembered, a miss too.
    SkeletonAnimation* getAni(SceneObject* obj);
    SkeletonGraphic* getUIAni(SceneObject* obj);
    /// The skeleton of either kind on the object itself.
    Component* getSpineAni(SceneObject* obj);

    /// An unknown name plays nothing.
    void PlayAnim(SceneObject* obj, std::string_view animName, bool loop);
    void PlayAnimByIndex(SceneObject* obj, int aniIndex, bool loop);
    /// `time` is in seconds.
    void setAniPlayTime(SceneObject* obj, float time, int trackIndex = 0);
    void setAniSpeed(SceneObject* obj, float speed);
    /// Pauses every track at once, whatever the last two arguments say.
    void StopAnim(SceneObject* obj, int trackIndex = 0, float mixDuration = 0);
    /// Only a world skeleton; one in the UI resumes with its next play.
    void resumeAnim(SceneObject* obj);

    /// Shows the skeleton of a model on a UI object. Null when there is no such model.
    SkeletonGraphic* createUISkeletonGraphic(SceneObject* obj, std::string_view skeName, std::string_view shortPath,
                                             bool autoScale);
    void setUISpineColor(SceneObject* obj, float r, float g, float b, float a);

    /// The skeleton side of `ShaderTools`. The kind of effect can change only after a reset.
    void setSpineColor(SceneObject& target, std::span<const float> colorData, bool withMask);
    void resetSpineColor(SceneObject& target);

private:
    Handle<SkeletonAnimation> ani;  ///< found by the latest `getAni`, also when it had no animation state yet
    HandleMap<SceneObject, Handle<SkeletonAnimation>> aniDic;
    HandleMap<SceneObject, Handle<SkeletonGraphic>> uiAniDic;
    HandleMap<SceneObject, SpineShaderColorData> spineShaderMatArr;
};

}  // namespace cb
