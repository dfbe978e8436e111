#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/BattleControler.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace cb {

/// A running battle: it owns the sub-controllers, sets them up from the scripts' description, orders their work in a
/// logic frame, takes the scripts' commands and puts everything away at the end.
class BattleLogicalControler : public BattleControler {
public:
    BattleLogicalControler(std::shared_ptr<Base3DViewExpand> ctn, int gameMode);
    ~BattleLogicalControler() override;

    /// Starts a battle. Its first logic frame runs in the next engine frame.
    void setData(const Json& description);
    void updateFrame() override;
    void updateOnGui();
    void updateAllBloodPos();
    /// May be called from inside any of the battle's own callbacks. Does nothing between battles.
    void exitBattle();
    void dispose() override;
    /// An exit is under way, and no battle can start until it is over.
    bool isExiting() const { return _isExiting; }
    /// Destroys what the controller has in the scene, for when it is about to be freed.
    void destroyViews();

    // For the scripts

    /// `handleType` is a `BattleConst::call_battle_` code.
    void receiveUIHandle(int handleType, int parm1, int parm2, int parm3, int parm4);
    void playSound(std::string_view soundName, int lastTime = 0);
    /// `obj` is a JSON array, or a boxed row of texts, whose third element names the sound.
    void playSoundByParams(const Value& obj);
    void stopSound(std::string_view /*soundName*/) {}
    /// Shows the parts that the equipment's skills bring, on the main car or the escort.
    void addEquips(const std::string& equipDataStr, bool isExpandHero);
    void addSkills(const std::string& skillDataStr, bool isExpandHero);
    void showCarDisplay(const std::string& equipDataStr, const std::string& skillDataStr, bool isExpandHero);

    void setBattleSpeed(float value);
    void showBattle();
    void calculateCenterPos(Vec3 startPos, Vec3 endPos) { singleBattleRoleCenterPos = (startPos + endPos) * 0.5f; }
    void initUpdateCampProp(const RoleList& roles);

    /// Puts an active global-attribute passive in force; false for any other.
    bool insterGlobalPassive(PassiveSkillData& passive);
    void clearOnePassiveAttr(PassiveSkillData& passive);

    /// Files an object under the id of its view's scene object.
    void setInstanceToMap(InstanceBasic* ins);
    void removeInsFromMap(InstanceBasic* ins);
    InstanceBasic* getInstanceByInsId(int insId) const;

    RoleList& getCampArr(int camp) { return camp == BattleConst::camp_player ? campArr_1 : campArr_2; }
    RoleList& getDiedCampArr(int camp) { return camp == BattleConst::camp_player ? diedArr_1 : diedArr_2; }
    std::vector<InstanceBasic*>& getAllInstanceCampArr() { return _allInstanceArr; }
    std::vector<InstanceBullet*>& getBulletArr(int camp) {
        return camp == BattleConst::camp_player ? bulletArr_1 : bulletArr_2;
    }
    /// The bullets of the other side.
    std::vector<InstanceBullet*>& getToBulletArr(int myCamp) {
        return myCamp == BattleConst::camp_player ? bulletArr_2 : bulletArr_1;
    }

    bool checkGuideBattle() const { return guideState != 0; }
    bool checkSinglesBattle() const { return gameMode == BattleConst::battle_game_mode_singles; }
    /// So fast that shadows and floating numbers are left out.
    bool isQucikBattle() const { return updateScale >= 10; }
    bool checkHeroBattleAuto() const { return isAutoSkill; }
    void setHeroBattleAuto(bool value) { isAutoSkill = value; }
    /// The tutorial has reached the wave that brings the escort car.
    bool checkExpandHeroWave() const;

    Json battleData;
    Json userData;  ///< the description's "userData", with its "passiveSkills"
    Json globalAttrMap;
    std::unique_ptr<BattleRogueData> rogueData;  ///< never null; reset in place for each battle
    int gameMode;
    int mapBlockType = BattleConst::blockMap_type_full;
    int hideViewLevel = BattleConst::hide_view_level_none;
    int isVibrate = 1;
    bool isAutoSkill = false;
    bool isGuide = false;
    int guideState = 0;  ///< the tutorial's step; 0 outside it
    bool isGameOver = false;
    float globalScale = 1;  ///< of the views of roles and effects
    float addCoin = 0;      ///< bonus, as a fraction
    float addExp = 0;
    int64_t randomSeed = 0;
    int64_t startTime = 0;  ///< milliseconds
    int campCreateNums1 = 0, campCreateNums2 = 0;
    Vec3 singleBattleRoleCenterPos;

    std::vector<InstanceBullet*> bulletArr_1, bulletArr_2;
    std::vector<GlobalPassiveAttrDefine> globalPassiveAttrMap;
    std::vector<std::vector<RoleList>> gridMapArr;

    /// Stand in, for each camp, as the owner of skills, bullets and effects that no unit owns.
    InstanceEmpty* emptyInstance1 = nullptr;
    InstanceEmpty* emptyInstance2 = nullptr;
    std::shared_ptr<BattleSkillData> defaultHitSkill;
    InstanceMove* tempInstanceCtn = nullptr;

    std::unique_ptr<BattleObjControler> objControler;
    std::unique_ptr<BattleStatisticsControler> statistControler;
    std::unique_ptr<BattleLayerControler> layerControler;
    std::unique_ptr<BattleGuideControler> guideControler;
    std::unique_ptr<BattleGridControler> gridControler;
    std::unique_ptr<PositionControler> posControler;
    std::unique_ptr<FormationControler> formationControler;
    std::unique_ptr<BattleMapControler> mapControler;
    std::unique_ptr<BattleTouchControler> touchControler;
    std::unique_ptr<BattlePropControler> propControler;
    std::unique_ptr<BattleSoundControler> soundControler;
    std::unique_ptr<BattleFunctionControler> functionControler;
    std::unique_ptr<BattleShadowControler> shadowControler;
    std::unique_ptr<BattleItemRenderControler> itemRenderControler;
    std::unique_ptr<BattleDamageRenderControler> damageRenderControler;
    std::unique_ptr<BattleDebugHitControler> debugHitControler;

protected:
    void initCommonData();
    void registerDriver();
    /// The first steps of an exit: after them nothing of this battle is called any more.
    void stopRunning();
    void poolRoles();
    /// Pools all but the roles, and drops what was in force.
    void poolTheRest();

private:
    void resetPlaceholders();
    void seedRandomStreams();
    void readDescription();
    void readUserData();
    void readMapType();
    void calculatePreCfgData();
    void setUpSubControlers();
    void initGame();

    void updateRules(BattleTicket battle);
    void updateBatches(BattleTicket battle);
    void followShadows();
    void stepPhysics();

    void addChosenSkill(int skillId, int amount, bool isActiveSkill, bool endsChoice);
    void reviveMainHero();
    /// Null, and logged, when that car is not in play.
    InstanceHero* carForCommand(bool isExpandHero = false) const;

    bool _isExiting = false;
};

}  // namespace cb
