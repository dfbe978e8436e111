#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Strings.h"

namespace cb {

class Animator;
class Base3DViewExpand;
class BaseViewExpand;
class Camera;
class Canvas;
class ClipPlayer;
class ImageExpand;
class Material;
class Renderer;
class SceneObject;
class SpriteExpand;
class Text;

/// Makes views, keeps one view for each scene object, and works on whole hierarchies. Every operation takes a null
/// object as nothing to do.
///
/// Its sources go by topic: ViewTools.cpp (views and lookups), -Rendering and -Animation.
class ViewTools {
public:
    static constexpr int ANI_TYPE_ANIMATION = 1;
    static constexpr int ANI_TYPE_PARTICEL = 2;
    static constexpr int ANI_TYPE_SPINE = 3;

    /// A new copy of a model of the folder `shortPath`; null when there is no such model.
    static SceneObject* create3DObject(std::string_view modelName, std::string_view shortPath);
    static std::shared_ptr<Base3DViewExpand> create3DModel(std::string_view modelName, std::string_view shortPath);
    static std::shared_ptr<Base3DViewExpand> create3DContainer(std::string_view name);
    static std::shared_ptr<SpriteExpand> createContainer();
    static std::shared_ptr<ImageExpand> createImage(const OptionalText& path, const std::string& boundName);

    /// The object's view, whatever its kind; without one, a new view of kind "base", "base3d", "img" or "label".
    static std::shared_ptr<BaseViewExpand> bindOneObj(SceneObject* obj, std::string_view type);
    /// `bindOneObj` with "base3d"; null when the object already has a view of another kind.
    static std::shared_ptr<Base3DViewExpand> bind3DObj(SceneObject* obj);
    static std::shared_ptr<BaseViewExpand> getObjCacheView(SceneObject* obj);
    /// A null view takes the object out of the registry.
    static void setObjCacheView(SceneObject* obj, std::shared_ptr<BaseViewExpand> view);

    /// `getChildTransForm`, remembered for each object and name. A miss is remembered for good, also when a later
    /// call asks for recursion; a hit lasts until the child is destroyed.
    static SceneObject* getChildByName(SceneObject* trans, std::string_view na, bool withrecrsion = false);
    /// The first match, depth first.
    static SceneObject* getChildTransForm(SceneObject* trans, std::string_view na, bool withrecrsion = false);
    /// Follows a path of child indices; null for an empty one.
    static SceneObject* getChildTransByDepth(SceneObject* trans, std::span<const int> depth);
    static SceneObject* findSceneRootObj(std::string_view name);
    /// False for what is inactive or parked in a cache container.
    static bool isInStage(SceneObject* trans);
    /// Turns the object's back to the direction (x, y, z).
    static void lookAtPoint(SceneObject* trans, float x, float y, float z);

    static void setObjLayerId(SceneObject* trans, int layerId);
    static void setObjCoverUILayer(BaseViewExpand* view, int targetOrder, bool withChild);
    /// Raises sorting orders by `targetOrder` over what they first were, so calls do not add up.
    static void setTargetSortLayer(SceneObject* obj, int targetOrder, int targetOrderId = 0, bool isUI = false,
                                   bool withChild = true);
    static void resetSortLayer(SceneObject* obj, int targetOrderId = 0, bool isUI = false);
    static void removeTargetSortLayer(SceneObject* obj);
    static void setObjLayer(Renderer& obj, int targetOrder, int targetOrderId);
    static void setObjLayer(Canvas& obj, int targetOrder, int targetOrderId);
    static void resetObjLayer(Renderer& obj, int targetOrderId);
    static void resetObjLayer(Canvas& obj, int targetOrderId);
    static void setRenderQueue(SceneObject* trans, int renderQueue);

    /// `ma` switched to the shader, or a new material when `ma` is null. Null when there is no such shader.
    static std::shared_ptr<Material> setMaterialShader(std::shared_ptr<Material> ma, std::string_view shaderName);
    static void setObjColor(SceneObject* obj, Color color, const OptionalText& colorName = {});
    static void setSpriteAlpha(SceneObject* obj, float alpha);
    static void setModelSprite(SceneObject* obj, const std::string& imgName, const std::string& bundle);
    /// The width (`_type` 1) or height of the first sprite or mesh in the hierarchy, in world units.
    static float getEventBounds(SceneObject* obj, int _type);
    /// Resizes the render texture that the object shows, and has `camera` draw into it.
    static void adapterRenderTex(SceneObject* obj, int wid, int hei, Camera* camera);
    /// Only marks the meshes: drawing merges those of one material by itself, so `staticObj` gets no batch to hold.
    static void handleStaticBinding(SceneObject* obj, SceneObject* staticObj);
    /// Appends the meshes below `obj` that nothing animates, and marks them static.
    static void getAllMeshChild(SceneObject* obj, std::vector<SceneObject*>& list);

    static std::vector<Animator*> getObjAnimator(SceneObject* trans);
    /// With a name, only the animations that have such a state, which is rewound.
    static std::vector<ClipPlayer*> getObjAni(SceneObject* trans, const OptionalText& aniName = {});
    static void setAnimationSpeed(ClipPlayer* ani, std::string_view aniName, float speed);
    /// Lengths, times and durations are in seconds.
    static float getAnimationLength(ClipPlayer* ani, std::string_view aniName);
    static float getAnimationTime(ClipPlayer* ani, std::string_view aniName);
    /// Gives the longest duration that it started.
    static float playAni(SceneObject* obj, const std::string& aniName, bool isSpine, float aniSpeed, bool loop);
    static float playMixAni(SceneObject* obj, const std::string& aniName, float aniSpeed, bool loop);
    static void stopAni(SceneObject* obj, bool isSpine);
    /// Only skeletons are measured: any other type gives 1, and a missing animation 0.01.
    static float getAniDuration(SceneObject* obj, std::string_view label, int aniType);
    static float getAniDurationByIndex(SceneObject* obj, int aniIndex, int aniType);

    static void translateUI(SceneObject* ui) { turnTextLanguage(ui); }
    /// Translates every text that begins with "#tid". Children named "ui_..." translate themselves.
    static void turnTextLanguage(SceneObject* transfrom);

    static void destoryViewChild(SceneObject* obj, bool withSelf);
    static void onGameDestory();

    /// Belongs to the scripts; nothing here calls it.
    static inline Delegate<void(Text*, const std::string&)> translateUIText;

private:
    static void clearRenderingCaches();
};

}  // namespace cb
