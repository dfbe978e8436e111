#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/core/AttrId.h"
#include "battle/units/layers/HitResult.h"
#include "battle/units/layers/InstanceFindWay.h"

namespace cb {

class BaseViewExpand;

struct ShieldInfoDefine {
    /// The `shieldType` that takes one whole hit, whatever its size.
    static constexpr int wholeHit = 1;

    float value = 0;  ///< points left
    std::shared_ptr<BattleBuffData> buff;
    int shieldType = 0;
};

/// What one tick of a buff added to a role's attributes, to be taken back when it ends.
struct BuffAttrDefine {
    struct Change {
        AttrId id;
        int fixed = 0;
        int percent = 0;
    };

    std::shared_ptr<BattleBuffData> buff;
    std::vector<Change> attr;
};

struct BeTauntTargetInfo {
    InstanceLogical* target = nullptr;
    std::shared_ptr<BattleBuffData> buff;
};

/// What makes a role alive: its side, attributes, hp and energy, the skills it holds, the buffs on it, and its death.
///
/// Its sources go by topic: InstanceLife.cpp, -Skills and -Buffs.
class InstanceLife : public InstanceFindWay {
public:
    using Roles = std::vector<InstanceLogical*>;
    using Skills = std::vector<std::shared_ptr<BattleSkillData>>;
    using Buffs = std::vector<std::shared_ptr<BattleBuffData>>;
    /// By logic type. A type's list stays, even empty, until the role is set up again.
    using BuffMap = OrderedMap<int, Buffs>;

    ~InstanceLife() override;

    void setData(Json data) override;
    void resetProperty() override;
    void setCamp(int value);
    void setFormation(int xIndex, int yIndex);
    void applyPosInit() { posInit = pos; }
    /// Starts listening to the attribute sheet, fills hp and energy, and runs the skills' start expands.
    virtual void initSomeAttr();
    void onSetToCache() override;
    void dispose() override;

    virtual float hp() const { return _hp; }
    virtual void setHp(float value) { _hp = value; }
    float maxHp() const;
    virtual float maxEnergy() const;
    float energyResume() const;
    /// Heals, or hurts when negative; a role brought to 0 dies.
    virtual void changeHp(float value);
    virtual void changeEnergy(float value);
    virtual void onAttrChange(AttrId attrId, int oldValue, int newValue);
    /// The final value, or the base value for `attrType` 2. Knows the current hp and energy too.
    float getAttrValue(AttrId attrId, int attrType = 1) const;
    /// From its death until it is revived or set up again, whatever its hp.
    bool hasDied() const { return diedState != BattleConst::DIED_STATE_NONE; }
    virtual void doDiedLogical();
    void delayDoDiedPerformance();

    // Battle units a logic frame.
    float walkSpeed() const;
    float maxWalkSpeed() const;
    float addWalkSpeed() const;
    float middleWalkSpeed() const { return (maxWalkSpeed() + walkSpeed()) * 0.5f; }
    /// World units a second.
    float getPhysicsSpeed() const;
    float extraAttackDis() const;

    void setPos(float x, float y, float z) override;
    void moveToOnePoint(float x, float y, float z, float spd, CommonCallBack1 callFunc = {}, Object* thisObj = nullptr,
                        Value callParams = {}, int moveType = moveType_onePoint) override;
    void overFinalPoint() override;
    virtual bool checkCanMove() const { return isCanMove; }
    virtual bool checkCanRotate() const { return true; }
    /// The view that carries the rigid body.
    virtual BaseViewExpand* getPhysiceView() const;
    void setCheckBoxSize(float x, float y);
    void setBeLockNums(int value);
    bool isBigBoss() const;

    void initSkillData();
    /// Files a new skill by its kind.
    void checkSkillStyle(std::shared_ptr<BattleSkillData> skill);
    virtual Json getNormallSkillIds();
    virtual Json getPassiveSkills();
    virtual Json getEnergySkills();
    /// What the skill's cooldown, delays and intervals are divided by. Always above 0.
    float getSkillSpeedUpValue(const BattleSkillData& skill);
    /// Adds `value` to the skill's cast speed, in 1/10000.
    void setSkillSpeedUpValue(std::string_view skillId, int value);
    /// Null stands for the energy skill.
    int getMpCost(const BattleSkillData* skill) const;
    virtual int getCfgSkillLevel(std::string_view targetSkillId) const;
    static std::shared_ptr<BattleSkillData> getSkillByGroup(std::string_view skillId, const Skills& skillArr);
    int getEnergyLeftCd() const;
    int getEnergyInitCd() const;
    void playAction(std::string_view actionLabel, const ActionOptions& options = {}) override;
    void resumeIdleAction() override;

    virtual BuffMap& buffInfo() { return _buffInfo; }
    virtual void setBuffInfo(BuffMap buffs) { _buffInfo = std::move(buffs); }
    virtual std::vector<BuffAttrDefine>& buffAttrInfo() { return _buffAttrInfo; }
    virtual void setBuffAttrInfo(std::vector<BuffAttrDefine> changes) { _buffAttrInfo = std::move(changes); }
    void insterOneBuff(std::shared_ptr<BattleBuffData> buff) override;
    /// One tick of a buff.
    void delayCheckBuff(const Value& buff);
    void clearOneBuff(std::shared_ptr<BattleBuffData> buff, int removeChance) override;
    /// The delayed-call form, by which a buff expires.
    void clearOneBuff(const Value& buff);
    /// That form as a callback.
    CommonCallBack1 buffExpiry();
    void clearAllBuff();
    void clearControlBuff();
    virtual bool checkHasOneBuff(int logicalType);
    virtual std::shared_ptr<BattleBuffData> getBuffById(std::string_view buffId);
    std::shared_ptr<BattleBuffData> getBuffByGroup(float groupId);
    /// Restarts the life of every buff of that id. Always answers null.
    virtual std::shared_ptr<BattleBuffData> refreshBuffTimeById(std::string_view buffId);
    void resetOneBuffLastTime(const std::shared_ptr<BattleBuffData>& buff, int addFrame);
    float getSheildValue();

    // The battle's own lists, seen from this role's side. Null until `setCamp`.
    Roles* campArr = nullptr;
    Roles* toCampArr = nullptr;
    Roles* diedArr = nullptr;
    Roles* toDiedArr = nullptr;

    float cachePhysicsNoMassSpeed = 0;  ///< the car's base running speed
    std::shared_ptr<BaseViewExpand> physicsView;

    std::shared_ptr<AttributeExtendData> attrData;
    Json heroStarCfgData;
    float energy = 0;
    float _initMaxEnergy = 0;
    float energyResumeValue = 0;  ///< regained each second
    float killResumeEnergy = 0;
    float beHitGetEnergy = 0;
    int baseEnergy = 0;
    int invincibleNum = 0;  ///< frames left

    int xPosIndex = 1;
    int yPosIndex = 1;
    std::string formationId;
    int wave = 0;
    int ruleId = 0;
    PointExpand posInit;

    int posType = BattleConst::POSTYPE_QIANPAI;
    int attackType = 0;
    int occupation = 0;
    float battleKeepDis = 0;
    float sight = 0;
    float sightDouble = 0;                         ///< `sight` squared
    std::vector<int> objList;                      ///< the life sort kinds that this role may target
    PointExpand checkBoxSize{1000, 1000, 1000};    ///< x is half the width, y the depth
    PointExpand checkBosInSize{1000, 1000, 1000};  ///< the inner two thirds of `checkBoxSize`

    InstanceLogical* lockTarget = nullptr;
    int beLockedNums = 0;
    InstanceLogical* currentOffsetTarget = nullptr;  ///< the role around which this one holds a slot
    int offsetIndex = -1;
    PointExpand followOffsetPos;
    float extraAtkDistance = 0;
    OrderedMap<int, int> roundOffsetMap;  ///< followers by slot around this role
    std::vector<int> tempSortValueArr;    ///< the keys of the target choice under way

    Skills normalSkills;
    Skills walkFollowSkillLists;
    std::vector<std::shared_ptr<PassiveSkillData>> passiveSkills;
    std::shared_ptr<BattleSkillData> hitSkill;
    std::shared_ptr<BattleSkillData> energySkill;
    std::shared_ptr<BattleSkillData> baseSkill;
    std::shared_ptr<BattleSkillData> currentSkill;  ///< the skill being cast
    int skillCount = 1;
    int skillWaitFrame = 0;
    bool isAutoSKill = false;
    std::vector<std::vector<std::string>> expandArr;

    std::vector<ShieldInfoDefine> shieldInfoArr;  ///< oldest first
    BeTauntTargetInfo beTauntTargetInfo;

    HitResult tempBeUsedValue;  ///< the last hit or heal received
    HitResult tempUseValue;     ///< the last hit or heal dealt
    InstanceLife* lastAttacker = nullptr;
    int currentHitNums = 0;
    int currentHitCd = 0;
    int diedBeHitNums = 0;
    int lastNumEffectFrame = 0;

protected:
    explicit InstanceLife(BattleLogicalControler* controler);

    static constexpr float startingHp = 50;

    /// The role whose shields and cast speeds count for this one: itself, unless it is part of a larger body.
    virtual InstanceLife& whole() { return *this; }
    /// The final value; 0 without a sheet.
    float attr(AttrId id) const;
    bool isCarnival() const;
    /// Undoes what an earlier use did to the role: its death, buffs, hits and targets.
    void resetLifeState();
    void buildAttributes(std::string_view id, const Json& userData, const Json& globalAttrMap);
    void forgetSkills();
    /// At level 1.
    std::shared_ptr<BattleSkillData> makeSkill(std::string_view skillId);
    void adoptIfBaseSkill(const std::shared_ptr<BattleSkillData>& skill);
    void runStartExpands(std::shared_ptr<BattleSkillData> skill);
    /// Death leaves the control bits as they were; a revive keeps only those of buffs still held.
    void rebuildCtrlBuffBit();

private:
    void readRoleConfig();
    void readSize();
    float configuredMass() const;
    void setMass(float value);
    void cacheSpeeds();
    void leaveTheLiving();
    void reportDeath();
    void reportSweptAway();
    void releasePhysicsView();
    void poolBars();
    CommonCallBack1 buffTick();
    void scheduleExpiry(const std::shared_ptr<BattleBuffData>& buff, int addFrame);
    void clearTimedBuffs(int logicType, int removeChance);
    void clearControlBit(const BattleBuffData& buff);
    void announceBuffRemoved(const std::shared_ptr<BattleBuffData>& buff, int removeChance);

    float _hp = startingHp;
    BuffMap _buffInfo;
    std::vector<BuffAttrDefine> _buffAttrInfo;
};

}  // namespace cb
