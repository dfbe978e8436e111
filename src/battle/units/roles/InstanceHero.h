#pragma once

#include <vector>

#include "battle/units/layers/InstanceLogical.h"
#include "engine/core/Math.h"

namespace cb {

class BoxCollider2D;
class Renderer;

/// The player's car: steering and wheels, the bumper, the speed boost, the fury mode ("furvex"), the skills that it
/// gains on the way, and the hits that it trades with the monsters it touches.
///
/// Its sources go by topic: InstanceHero.cpp, -Skills and -Contacts.
class InstanceHero : public InstanceLogical {
public:
    /// The only skill of the carnival, which the car holds once for each saw.
    static constexpr int sawSkillId = 60000;

    explicit InstanceHero(BattleLogicalControler* controler);

    void setData(Json data) override;
    void setView(std::shared_ptr<BattleRoleView> view, float x = 0, float y = 0, float z = 0) override;
    void initRotateTransform() override;
    void bindCollider() override;
    void doAiLogical() override;
    void onSetToCache() override;
    void dispose() override;

    /// Eases the car round towards a heading in radians.
    void lookAtTargetAng(float ang) override;
    void doEaseLookAtWay();
    void setRotationRad(float value) override;
    /// Foreshortens the physics model as the car turns into the screen.
    void countPhysicsScale();
    void updatePhysicsPos() override;
    /// The speed that steering drives with, a fading boost included.
    float getRunSpeed() const;
    /// Hides the boost aura.
    void disableDanQi();

    /// The car always flashes red.
    void hitedflash(int frame, int colorStyle) override;
    void checkHitFlash();

    /// Switches the bumper.
    void setColliderVisible(bool value);
    void setColliderSize(float scale, bool isFurvex, bool isAdd);

    /// Starts the fury mode that a kill streak earned.
    void startGameFurvex();
    /// Starts the fury mode that comes with a revive.
    void startAdFurvex();
    void updateFurvexFrame();

    void changeHp(float value) override;
    void changeEnergy(float value) override;
    void onAttrChange(AttrId attrId, int oldValue, int newValue) override;
    using InstanceLogical::doRelive;
    void doRelive(float newHp, std::shared_ptr<SkillActionData> skillAct) override;
    void startDoDiedPerformance() override {}
    /// Tells the scripts the car's combat power, in the carnival only.
    void reportPower();

    Json getNormallSkillIds() override;
    Json getPassiveSkills() override;
    void updateSkillCd() override;
    /// Gives the car a skill at level `skillNums`, in place of the ones that it supersedes.
    void insertOneSkill(int skillId, int skillNums);
    void deleteOneSkill(int skillId, int skillNums);
    /// Hides the car parts that came with a skill.
    void deleteSkillHideExpand(const BattleSkillData& skillData);
    int onCheckGiveEnergySkill(bool /*isAuto*/) const { return 0; }
    bool checkIsHandleAreaSkill() const;

    void onCarFirstHitMonster(InstanceLogical* monster);
    void onMonsterLeave(InstanceLogical* mons);
    /// One frame of the hits that repeat while a contact lasts.
    void checkHitCd() { checkCarHitMonster(); }
    void checkCarHitMonster();
    /// One exchange at the car part `checkType`: the head hurts monsters, and at the end they hurt the car.
    void checkHitMonster(InstanceLogical* monster, bool isFristHit, int checkType, bool hasHitHead);

    int isExpandHero = 0;      ///< 1 for the escort car
    float currentLookAng = 0;  ///< the steering target: minus the heading, in degrees
    int addForceFrame = 0;     ///< the battle frame at which the boost ends
    float addForceValue = 0;

    Handle<BoxCollider2D> boxCollider;  ///< the bumper
    float initBoxSize = 0;
    Vec2 initBoxPos;
    bool _colliderState = false;
    OrderedMap<InstanceLogical*, int> carHitMonsFrameMap;  ///< the battle frame at which each contact began
    OrderedMap<InstanceLogical*, int> carTouchCounts;      ///< how many of the car's colliders each monster touches

    int currentKillFurvexSchedule = 0;  ///< frames left of the fury mode
    int killFurvexSchedule = 0;         ///< its whole length
    int furvexCount = 0;
    int currentKillCount = 0;        ///< kills that fill the next gauge
    int killFurvexMonsterCount = 0;  ///< kills spent on earlier gauges
    std::shared_ptr<BattleSkillData> gameFurvexSkill;
    std::shared_ptr<BattleSkillData> reviveGameFurvexSkill;

private:
    // The squared length of the footprint along x and along the depth axis.
    static constexpr float squareA = 1;
    static constexpr float squareB = 0.49f;

    bool isShowcase() const;
    void showInitialParts();
    void findWheels();
    void restoreModels();
    void turnWheels();
    void setGlow(float red);
    void onSpeedChange(int oldValue, int newValue);
    /// False when the battle ended on the way.
    bool startFurvex(int seconds, const std::shared_ptr<BattleSkillData>& skill);
    void reportHp(float value);
    void keepSkill(const std::shared_ptr<BattleSkillData>& skill, int group, int superGroup);
    int partTouchedBy(const InstanceLogical& monster) const;
    void takeHitFrom(InstanceLogical& monster, bool isFristHit);
    void ram(InstanceLogical& monster, bool isFristHit);
    void knockBack(InstanceLogical& monster);
    void knockUp(InstanceLogical& monster, float push) const;

    std::vector<Handle<Renderer>> _renders;
    int _leftFlashFrame = 0;
    int _totalFlashFrame = 1;
    Vec3 _lunziRotate;                       ///< the wheels' spin and steering, in degrees
    Handle<SceneObject> qianlun1, qianlun2;  ///< front wheels
    Handle<SceneObject> houlun1, houlun2;    ///< rear wheels
};

}  // namespace cb
