#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "battle/core/BattleConst.h"
#include "battle/core/BattleFwd.h"
#include "battle/core/IRunWithSkillPause.h"
#include "battle/units/motion/InstancePhysics.h"
#include "engine/core/Json.h"
#include "engine/core/Numbers.h"
#include "engine/core/Object.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Value.h"
#include "framework/maths/PointExpand.h"

namespace cb {

class BattleEffectData;
struct SpriteMeshData;

/// Battle units in one world unit. In battle, x runs across, z is depth and y is height.
inline constexpr float unitsPerWorldUnit = BattleConst::unitsPerWorldUnit;

/// A ratio in 1/10000 as a plain factor.
template <class Number>
constexpr float fromRatio(Number ratio) {
    return static_cast<float>(ratio) / BattleConst::ratioOne;
}

/// How many frames something takes when it runs `speed` times as fast.
inline int framesAtSpeed(int frames, float speed) {
    return roundToInt(static_cast<float>(frames) / speed);
}

/// How to show an effect on an object.
struct EffectSpawn {
    /// The bone kind of an effect that stands in the world.
    static constexpr std::string_view noBone = "5";

    std::string_view effectName;
    std::string_view boneKind = noBone;
    int boneIndex = 1;
    bool isLoop = false;
    float ofx = 0, ofy = 0;  ///< offset on screen, in battle units
    float ofz = 0;           ///< depth offset
    int frame = -1;          ///< life in logic frames; -1 is endless
    int aniIndex = 0;
    float aniSpeed = -1;  ///< -1 keeps the effect's own speed
    float scale = 1;
    bool canMove = false;  ///< it starts at the bone but does not hang on it
};

/// An action whose segment from `startTime` to `endTime` loops for `sysTime`, all in milliseconds.
struct SysAniActionParams {
    enum State { Idle, Running };

    int startTime = 0;
    int sysTime = 0;
    int endTime = 0;
    std::string actionName;
    State state = Idle;
};

/// The root of everything that lives in a battle: a position, a view, and the hooks of the battle loop.
/// Instances are pooled, never freed, so a pointer to one stays good; `checkIsUsing` says whether it is in play.
/// Each starts a cache line, so that what a crowd's walks read of it each frame lies on its first three.
class alignas(cacheLine) InstanceBasic : public Object, public IRunWithSkillPause {
public:
    explicit InstanceBasic(BattleLogicalControler* controler);
    InstanceBasic(const InstanceBasic&) = delete;
    InstanceBasic& operator=(const InstanceBasic&) = delete;
    ~InstanceBasic() override;

    /// Starts one use of the object.
    virtual void setData(Json data);
    virtual void resetProperty();
    const Json& getData() const { return _data; }
    void onDataChange(const Value& /*changeData*/ = {}) { updateView(); }
    bool checkIsUsing() const { return useState == BattleConst::instance_use_normal; }
    /// True only for the viewless placeholder roles.
    virtual bool isEmptyInstance() const { return false; }
    bool isRunWithSkillPause() const override { return runWithSkill; }
    virtual std::string ToString() const;

    /// One logic frame; `updateFrameLater` follows once every object has had its own.
    void updateFrame();
    void updateFrameLater() { movePos(); }
    virtual void doAiLogical() {}
    virtual void updateSpeed() {}
    virtual void movePos() {}

    virtual void setView(std::shared_ptr<BattleRoleView> view, float x = 0, float y = 0, float z = 0);
    void setView2(std::shared_ptr<BattleRoleView> view) { _myView2 = std::move(view); }
    virtual void setViewName(std::string_view name) { viewName = name; }
    BattleRoleView* getView() const { return _myView.get(); }
    BattleRoleView* myView() const { return _myView.get(); }
    BattleRoleView* myView2() const { return _myView2.get(); }
    /// The view's root object, and the animated model under it. Null without a view.
    SceneObject* viewNode() const;
    SceneObject* modelNode() const;
    virtual void updateView() {}
    void updateViewZorder() {}
    /// 1 shows the view as drawn; any other way mirrors it.
    void setViewWay(int way);
    void setViewScale(float scale);
    void setViewAlpha(float alpha);
    void setRenderQueue(int queue);
    void disposeView();

    virtual void setPos(float x, float y, float z);
    /// Puts the view where `pos` says.
    virtual void realShowView();
    virtual float getDepthValue() const;
    void setZorderOffset(float offset) { zorderOffset = offset; }

    /// Changes the facing only; `setRotationRad` turns the view as well.
    virtual void setRotation(float degrees);
    virtual void setRotationRad(float radians);
    virtual void lookAtTargetWay(float /*x*/, float /*y*/, float /*z*/, int /*easeMoveFrame*/, bool /*isInit*/) {}
    virtual void lookAtWorldTargetWay(float /*x*/, float /*y*/, float /*z*/) {}
    virtual void lookAtTargetAng(float radians);
    /// The bearing of another object on the ground, in radians.
    float angleTo(const InstanceBasic& other) const;
    /// The bearing from one object to another in degrees, which `rotationTarget`, if given, takes as its facing.
    static float getRotateAngle(const InstanceBasic* originalIns, const InstanceBasic* targetIns,
                                InstanceBasic* rotationTarget);

    void setAniPlaySpeed(float speed);
    /// Counts requests to hold the animation; it runs while there are none.
    void changeViewPauseValue(int delta);
    virtual void resumeAction() {}
    virtual void stopAction() {}

    /// Shows an effect on a bone of this object, or beside it in the world. Null when none could be made.
    InstanceEffect* createEfect(const EffectSpawn& spawn);
    /// Shows an effect at a place of its own. Of the spawn's placement only `ofz` counts.
    InstanceEffect* createEfectByFixPos(const EffectSpawn& spawn, float x, float y, float z);
    /// Shows the effect that a descriptor asks for, and gives the descriptor back to its pool.
    virtual InstanceEffect* createEffect2ByEffectData(std::shared_ptr<BattleEffectData> effectData, bool isLoop,
                                                      float zorder, float aniSpeed, bool canMove);

    /// Plays an action and loops one segment of it for a while. Times are milliseconds; answers the frames it takes.
    virtual int playSpecialSysAction(std::string_view actionName, int sysTime, int startTime, int endTime,
                                     int actionLength, float aniSpeed);
    void resetSysAction();
    void onOneLoopActionComp();
    void onSysActionComp();

    /// Ends one use of the object; the factory pools it.
    virtual void onSetToCache();
    virtual void dispose();

    int useState = BattleConst::instance_use_normal;
    int updateCount = 0;  ///< logic frames since `setData`
    BattleLogicalControler* controler;
    /// Roles only, from their first use on: their `physicsPlace`.
    InstancePhysics* bindPhysics = nullptr;
    std::shared_ptr<BattleRoleView> _myView;
    /// A role's shadow, beside its view: the battle's walk over the shadows reads the two together.
    std::shared_ptr<SpriteMeshData> shadowData;
    float rotationRad = 0;
    int rotationIndex = 0;
    float viewScale = 1;
    std::shared_ptr<BattleRoleView> _myView2;

    // What each frame of the horde's chase and its following of the body read and write of a role, kept on one line
    // rather than among the layers that give them their meaning (the role's side, its hits, buffs, AI and hops).
    int camp = BattleConst::camp_player;
    float mass = 1;
    bool isCanMove = true;
    float cachePhysicsSpeed = 0;  ///< the impulse of one frame's walking
    int beHitFrame = 0;           ///< the battle frame at which a car last knocked this role back
    int jumpFrame = 0;            ///< frames left of a knock-up hop
    int currentAiAction = BattleConst::aiaction_none;
    PointExpand pos;
    float zorderOffset = 0;
    int _viewWay = 0;

protected:
    int _ctrlBuffBit = 0;  ///< `ctrlBuffBit`

public:
    /// Where the binding lives once made: on the line after the chase's fields, so that a walk can ask for it
    /// together with them rather than through `bindPhysics`.
    InstancePhysics& physicsPlace() { return _physics; }
    const InstancePhysics& physicsPlace() const { return _physics; }

private:
    InstancePhysics _physics;

public:
    Json _data;
    Json cfgData;
    std::string dataId;  ///< the first "id" that `setData` saw; it outlives reuse
    std::string viewName;
    std::string classModel;
    std::string cacheId;
    std::string viewCacheId;  ///< empty when the view is not pooled

    float _aniPlaySpeed = 1;
    float baseAniSpped = 1;
    float finalAniSpeed = 1;  ///< the speed last pushed to the view
    int _viewPasuseValue = 0;
    bool runWithSkill = false;

protected:
    /// Hides a view and resets it. True when it also went to a pool, and so is no longer this object's.
    bool parkView(Base3DViewExpand& view) const;
    /// Hangs an effect among the units.
    void showInWorld(InstanceEffect& effect, float scale) const;

private:
    InstanceEffect* startEffect(const EffectSpawn& spawn, const Json& description);
    void attachToBone(InstanceEffect& effect, const EffectSpawn& spawn, const std::shared_ptr<Base3DViewExpand>& bone);
    void placeInWorld(InstanceEffect& effect, const EffectSpawn& spawn, float x, float y, float z);
    void styleEffect(InstanceEffect& effect, const BattleEffectData& effectData);
    void flyToTarget(InstanceEffect& effect, const BattleEffectData& effectData);

    SysAniActionParams _tempAnimObj;
};

}  // namespace cb
