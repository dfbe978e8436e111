#pragma once

#include "battle/units/layers/InstanceLife.h"

namespace cb {

/// How roles act on each other: casting, cooldowns, hits through shields and thorns, heals and revives.
class InstanceInteractive : public InstanceLife {
public:
    /// The answers of `giveEnergySkillResult`.
    enum EnergySkillResult { CanCast = 0, NotReady = 1, NoTarget = 3, Controlled = 4 };

    void setData(Json data) override;
    /// True while the role casts its energy skill.
    bool isRunWithSkillPause() const override { return currentSkill && currentSkill == energySkill; }

    /// Casts at the targets already chosen: starts the cooldown and schedules the skill's effects.
    void giveOutSkill(std::shared_ptr<BattleSkillData> skill);
    virtual void chooseSkillActions(BattleSkillData& skill);
    /// Runs one scheduled skill effect.
    void checkSkillEffect(const Value& skillAction);
    void interruptSkill(InstanceLogical* targetRole);
    void giveOutHitSkill(std::shared_ptr<BattleSkillData> skill, InstanceLogical* target);
    int giveEnergySkillResult();
    virtual void updateSkillCd();
    void updateCds();

    /// `skill` and `skillAction` may be null. `isFanshang` marks reflected damage, which is not reflected again.
    void onBeHit(InstanceLogical* attacker, const BattleSkillData* skill, const SkillActionData* skillAction,
                 HitResult dmgResult, bool isFanshang = false);
    /// Takes reflected damage, which never kills.
    void onBeFanshang(float dmg, InstanceLogical* fromRole);
    void onBeTrit(InstanceLogical* attacker, const BattleSkillData* skill, const SkillActionData* skillAction,
                  HitResult dmgResult);
    void onBeTritByValue(float value);
    /// Lifesteal.
    void onXixue(float value);
    void killOneRole(InstanceLogical* /*beKilled*/) { changeEnergy(killResumeEnergy); }

    virtual void doRelive(float newHp, std::shared_ptr<SkillActionData> skillAct);
    /// The delayed-call form, which also makes the role invincible for a moment.
    void doRelive(const Value& newHp);
    /// That form as a callback.
    CommonCallBack1 delayedRelive();

    void onHitLand() override;
    void moveToTargetRole(float spd, const InstanceBasic* targetRole);
    bool checkIsInAttackDis(const InstanceLogical* nearHero, float targetDis) const;
    bool checkLockTargetIsUse() const;
    /// The bearing of the nearest enemy in radians; 0 without one.
    float getNearRoleAng();

    void clearOffsetIndex();
    /// Adds to the followers in a slot around this role, and answers how many there were.
    int setRoundOffset(int index, int value);
    void clearRoundOffset() { roundOffsetMap.clear(); }

    void doIdleAction(InstanceLogical* /*faceRole*/) {}
    virtual void setAiAction(int /*aiaction*/) {}

protected:
    using InstanceLife::InstanceLife;

    /// Stunned, frozen or otherwise kept from casting.
    bool isHeld() const;

private:
    /// What the shields left of a hit.
    struct Shielded {
        float rest = 0;
        float absorbed = 0;
        bool blockedWhole = false;
    };

    void scheduleSkillAction(const std::shared_ptr<SkillActionData>& action, float castSpeed);
    bool canBeHit() const;
    void countDamage(float amount, const BattleSkillData* skill) const;
    Shielded spendShields(float amount);
    void reflect(float amount, InstanceLogical& attacker);
    void showHitNumber(HitResult hit, Shielded shielded);
    void alertPlayer();
    void heal(float amount, std::string_view numberLabel);
    void rejoinTheLiving();
    void refreshBars();
};

}  // namespace cb
