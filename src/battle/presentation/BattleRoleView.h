#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"
#include "view/wrappers/Base3DViewExpand.h"

namespace cb {

class Animator;
class BattleSkillData;
class ClipPlayer;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class TrailRenderer;
struct SpriteFrameData;

/// A model part that can be shown and hidden.
struct BattleRoleBoneSlotState {
    Handle<SceneObject> trans;  ///< null when the model has no such part
    int state = 0;              ///< 1 shown, 0 hidden
};

/// The view of a unit, bullet or effect: a root object whose first child is the animated model. It is set up once
/// and then pooled, never destroyed. It decides nothing about the game. docs/models.md says what a model must contain.
///
/// Mount points, parts, auras and saw nodes are in BattleRoleViewParts.cpp.
class BattleRoleView : public Base3DViewExpand {
public:
    static constexpr int aniMode_animation = 1;  ///< skeleton, animators and keyframe animations
    static constexpr int aniMode_particle = 2;
    static constexpr int aniMode_spriteframe = 3;
    static constexpr int aniMode_skeleton = 4;

    /// The mount points of kinds "1" to "4".
    static constexpr std::array<std::string_view, 4> boneMapArr{"bone_root", "bone_body", "bone_head", "bone_hand"};

    /// A model that cannot be loaded leaves a view with an empty model, so `currentAni` is never null afterwards.
    void setData(std::string_view viewName, float scale, int viewIndex, std::string_view shortPath, int aniMode,
                 std::string_view tag = "", int lifeType = -1);
    std::shared_ptr<BattleRoleView> cloneSelf() const;
    void setToCacheCtn() override;

    void setViewScale(float scale);
    /// Scales the model, on top of the view scale and of the scale it was made with.
    void setAniScale(float sx, float sy, float sz);
    void setChildViewPos(float x, float y);

    /// `start` is a frame for sprite frames and milliseconds for keyframes, where -2 keeps the clip's time.
    /// `fadeTime` is in milliseconds. `force` and `isTrigger` change nothing.
    void play(std::string_view label, bool loop, bool force = false, float start = 0, int fadeTime = 0,
              bool isTrigger = false);
    /// `start` is in seconds.
    void playByIndex(int index, bool loop, bool force = false, float start = 0, int fadeTime = 0);
    void stop();
    void resume();
    void setPlaySpeed(float value);
    /// The length in logic frames. A second of skeleton animation counts 67.
    int getLabelFrame(std::string_view label);
    /// Clears the trails of the last use.
    void restartEffect();

    ClipPlayer* aniComp() const;
    const std::vector<Handle<TrailRenderer>>& getTrailRenderArr();
    const std::vector<Handle<ParticleSystem>>& getParticleArr();
    const std::vector<Handle<Renderer>>& getRenderArr();

    /// `index` counts from 1; kind "6" is the whole model. A mount point that the model lacks is answered with the
    /// view or the model.
    std::shared_ptr<Base3DViewExpand> getBoneByKind(std::string_view kind, int index = 1);
    /// From the view's root, in world units.
    Vec3 getBonePos(std::string_view kind, int index = 1);
    Vec3 getBoneScale(std::string_view kind, int index = 1);
    /// Depth first, from `start` itself.
    std::shared_ptr<Base3DViewExpand> findChildViewByName(SceneObject* start, std::string_view name);
    /// The product of the local scales from the node up to the view's root.
    Vec3 countChildScale(SceneObject& node);

    /// Hides every "bujian_" part.
    void initAllSlotState();
    void showOrHideSlot(std::string_view name, bool value);
    void resetAllSlot();
    /// Shows only the parts named first in each row.
    void showSlots(const Json& rows);
    void showSlotsByJsonStr(std::string_view text);
    void setEffectDanQiActive(bool isActive, bool isFurvex);

    /// The carnival's saw nodes. They go, with `juchi_node`, when the view is pooled.
    void InitJuchiArray();
    /// The node of the skill's slot; null when all slots are taken.
    SceneObject* AddJuChi(BattleSkillData* skill);
    void RemoveJuchi(BattleSkillData* skill);
    SceneObject* GetJuChiNode(int index) const;

    /// Scripts and units call these; a model has no body list, shade or colour of its own to change.
    void setBodyListByTs(std::string_view text);
    void setBodyList(const Json& = {}) {}
    void showEffetArr() {}
    void resetViewColor() {}
    void diableShade() {}
    void _initCheckRes() {}
    void destroy() {}
    bool _isCastle() const { return false; }

    /// The model of each sprite-frame view name, parked and read only for its physics settings.
    static inline OrderedMap<std::string, Handle<SceneObject>> cacheAnimDic;

    float aniScale = 1;
    std::shared_ptr<Base3DViewExpand> currentAni;
    int _viewIndex = 0;
    float _viewScale = 1;
    int _aniMode = 0;
    std::string _viewName;
    std::string _shortPath;
    Handle<SpriteRenderer> spriteRender;
    std::shared_ptr<SpriteFrameData> spFrameData;  ///< null but in `aniMode_spriteframe`
    std::string currentLabel;
    int playState = 0;  ///< 1 playing, 0 stopped
    std::string tagStr;
    std::string viewCacheKey;
    int lifeType = 0;
    Handle<SceneObject> juchi_node;

private:
    SceneObject* model() const;
    SceneObject* createSpriteFrameBase();
    void bindModel(SceneObject* root);
    void collectAnimations();
    void disableSkeletonMixing();
    void playKeyframes(ClipPlayer& animation, bool loop, float start, int fadeTime) const;

    bool isPlayerCar() const;
    void _initBoneMap();
    void findMounts(const std::string& kind, std::string_view boneName);
    std::shared_ptr<Base3DViewExpand> findHiddenAura(std::string_view name);
    void initSlotChildTrans(SceneObject& node);
    void removeJuchiNode();

    Handle<ClipPlayer> _aniComp;
    std::vector<Handle<ClipPlayer>> _aniCompArr;
    std::vector<Handle<Animator>> _aniMatorCompArr;
    Vec3 _initScale{1, 1, 1};
    std::optional<std::vector<Handle<TrailRenderer>>> _trailRenderCacheArr;
    std::optional<std::vector<Handle<ParticleSystem>>> _particelCacheArr;
    std::optional<std::vector<Handle<Renderer>>> _renderCacheArr;

    OrderedMap<std::string, std::vector<std::shared_ptr<Base3DViewExpand>>> bone_map;  ///< empty without any mount
    OrderedMap<std::string, std::vector<Vec3>> bone_scaleMap;
    Vec3 _tempScale{1, 1, 1};
    OrderedMap<std::string, BattleRoleBoneSlotState> _cacheChildMap;
    std::shared_ptr<Base3DViewExpand> effect_danqi;
    std::shared_ptr<Base3DViewExpand> effect_danqi_furvex;
    std::shared_ptr<Base3DViewExpand> effect_qiliu;
    std::vector<std::shared_ptr<BattleSkillData>> juchiArray;
};

}  // namespace cb
