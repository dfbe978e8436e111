#pragma once

#include <memory>
#include <string>

#include "battle/presentation/ShakeParams.h"
#include "battle/units/layers/InstanceMove.h"
#include "engine/core/OrderedMap.h"

namespace cb {

class SceneObject;
struct SpriteMeshData;

/// How a role plays an action.
struct ActionOptions {
    bool loop = false;
    bool resumeIdle = false;  ///< go back to idling when an action that does not loop is over
    bool force = false;       ///< restart the action if it is playing
    int start = 0;            ///< milliseconds
    int fade = 0;             ///< milliseconds
    float speedValue = 1;
    bool isTrigger = false;
};

/// How a role looks and sounds: actions, hit flashes, skill and buff effects, its shadow and its death show.
class InstancePerformance : public InstanceMove {
public:
    using LabelMap = OrderedMap<std::string, std::string>;
    using FrameMap = OrderedMap<std::string, int>;

    ~InstancePerformance() override;

    /// This object as the battle's lists hold it: the layers exist only as parts of an `InstanceLogical`.
    InstanceLogical* asRole();

    void setData(Json data) override;
    void setView(std::shared_ptr<BattleRoleView> view, float x = 0, float y = 0, float z = 0) override;
    void doAiLogical() override;
    void realShowView() override;
    void onSetToCache() override;
    void setLifeKind();
    virtual void initRotateTransform();

    /// The control effects on the role, as bits of `BuffTrigger`.
    virtual int ctrlBuffBit() const { return _ctrlBuffBit; }
    virtual void setCtrlBuffBit(int bits) { _ctrlBuffBit = bits; }
    /// Whether the role is frozen.
    bool checkHasFilter() const;

    void initViewLabelMap();
    virtual void playAction(std::string_view actionLabel, const ActionOptions& options = {});
    /// The view's own name for an action.
    std::string_view getViewLabel(std::string_view actionLabel) const;
    int getActionFrame(std::string_view actionLabel);
    virtual void resumeIdleAction();
    int playSpecialSysAction(std::string_view actionName, int sysTime, int startTime, int endTime, int actionLength,
                             float aniSpeed) override;
    void resumeAction() override;
    void stopAction() override;

    void doPerformance() { checkShake(); }
    void checkShake();
    void setShakeParams(int shakeFrame, int style, int strength, int intervel);

    void createShade();
    virtual void doShadeFollow();
    /// What `doShadeFollow` does, in the battle's shadow renderer given: a walk that moves many roles' shadows reads
    /// nothing of each role but its view and its shadow.
    void followShade(BattleShadowControler& shadows) const;
    /// What `followShade` reads is a chain of records scattered in memory. This asks for one link of it (0 to
    /// `shadeLinks` - 1, each found through the one before) without waiting for it, so that a walk of many roles can
    /// ask for each link a few roles ahead of the one it moves. The view's object is asked for where the shadow's
    /// last move found it, with the quad's slot, rather than through the view and then its handle's entry.
    static constexpr int shadeLinks = 3;
    void fetchShadeLink(int link, const BattleShadowControler& shadows) const;

    /// The object that carries the rigid body; null without one.
    SceneObject* bodyNode() const;
    /// Takes `pos` from the rigid body. Depth and facing follow only now and then.
    virtual void updatePhysicsPos();
    void justUpdatePhysicsPos();
    float getFaceHeroAng() const;
    void faceToTargetPos(float x, float y, float z, bool isInit);
    void adjustToTargetZpos();
    void setLastPos(float x, float y, float z) { lastPos = {x, y, z}; }
    void resumeToLastPos() { setPos(lastPos.x, lastPos.y, lastPos.z); }

    /// `colorStyle` 2 is red, any other white.
    virtual void hitedflash(int frame, int colorStyle);
    void onHitedBack(const InstanceBasic* attacker, float impulse);
    void clearFlash() {}
    void onHitedFly() {}
    void onBeHitFly() {}
    void doDiedEffect() {}
    void doRelivePerformance() {}
    void updateViewFilter() {}

    virtual void insterOneBuff(std::shared_ptr<BattleBuffData> buff);
    virtual void clearOneBuff(std::shared_ptr<BattleBuffData> buff, int removeChance);

    /// Schedules every effect of the rows on this role. `lastTimeAdd` scales their play time; `tempAngle` is degrees.
    void createGroupEffect(const EffectRows& effectParams, InstanceLogical* owner, InstanceLogical* target,
                           int effectType, int tempDelay = 0, float lastTimeAdd = 1, float tempScale = 1,
                           float tempAngle = 0);
    void createHitEffect(const SkillActionData& skillAction, int tempDelay);
    void showSkillEffect(const BattleSkillData& skill);
    void delayeCreateSkillEffect(const Value& effectData);
    void delayCreateEffect2ByEffectData(const Value& effectData);
    InstanceEffect* createEffect2ByEffectData(std::shared_ptr<BattleEffectData> effectData, bool isLoop, float zorder,
                                              float aniSpeed, bool canMove) override;

    void playSound(const Value& name);
    /// Rows of [name, delay in ms, times, interval in ms].
    void createSoundByParams(const Json& rows);
    void lastPlaySound(const Value& soundParams);

    virtual void startDoDiedPerformance();
    virtual void doEndDiedLogical();

    int toCamp = BattleConst::camp_enemy;
    int lifeType = 0;
    int lifeKind = 0;
    int lifeSortKind = 0;
    float sqrtMass = 1;
    std::shared_ptr<RoleHealthBar> hpBar;
    std::shared_ptr<RoleBuffBar> buffBar;
    std::string label;  ///< the action playing now
    int diedState = BattleConst::DIED_STATE_NONE;
    int _leftDiedFrame = 0;
    int diedSkillType = 0;
    std::shared_ptr<SkillActionData> diedSkillActionData;
    OrderedMap<std::string, int> _sKillSppedUpMap;  ///< cast speed by skill id, in 1/10000
    PointExpand lastPos;
    float targetZPos = 0;
    Handle<SceneObject> rotateTransform;  ///< the node that turns with the facing

protected:
    explicit InstancePerformance(BattleLogicalControler* controler);

    void removeShade();
    /// For a role that is revived before its death show is over.
    void callOffDeathShow();

private:
    /// Whether a death is shown at all, and for how many frames.
    struct DeathShow {
        bool shown;
        int length;
    };

    void idleAfter(int frames);
    void followBody(const SceneObject& body);
    void refreshDepth(SceneObject& body) const;
    bool hasSpriteFrames() const;
    DeathShow chooseDeathShow(int deadFrames);
    void fallOver(float face);
    void bleed(float face);
    void removeAfter(int frames);

    // By view name, for the whole run.
    static inline OrderedMap<std::string, std::shared_ptr<FrameMap>> allViewFrameMap;
    static inline OrderedMap<std::string, std::shared_ptr<const LabelMap>> allViewLabelMap;

    int _flashFrame = 0;  ///< the battle frame until which another flash is refused
    ShakeParams _shakeParams;
    std::shared_ptr<FrameMap> _labelToFrameMap;
    std::shared_ptr<const LabelMap> _realLabelMap;
};

}  // namespace cb
