#pragma once

#include "engine/core/Json.h"
#include "engine/core/Value.h"

namespace cb {

class BattleLogicalControler;
class InstanceHeroExpand;

/// The values of the battle's `guideState`, in the order the tutorial passes through them.
namespace GuideState {
inline constexpr int none = 0;
inline constexpr int drivingIn = 1;      ///< the car drives itself to its start point
inline constexpr int fighting = 10;      ///< the player's side fights, enemies stand
inline constexpr int zoomingIn = 2;      ///< on the second wave
inline constexpr int enemiesAttack = 3;  ///< and the player's side does not
inline constexpr int zoomingOut = 5;     ///< back to the camera's own size
inline constexpr int truce = 7;          ///< nobody attacks
inline constexpr int fightingBack = 4;   ///< the player's side fights, enemies stand
inline constexpr int droppingRings = 6;  ///< of items, around the car
inline constexpr int awaitingTouch = 8;  ///< which ends the tutorial
}  // namespace GuideState

/// The values of `expandGuideStep`: the visit of the escort car in the level that follows the tutorial.
namespace EscortStep {
inline constexpr int none = 0;
inline constexpr int awaited = 1;
inline constexpr int drivingIn = 2;
inline constexpr int fighting = 3;
inline constexpr int drivingOff = 4;
}  // namespace EscortStep

/// Runs the tutorial's two waves and the escort car's visit. The scripts show their hints between the steps.
class BattleGuideControler : public Object {
public:
    /// The wave that the escort car joins.
    static constexpr int escortWave = 6;
    static constexpr int guideStep_1401 = 1401;  ///< the escort car has arrived
    static constexpr int guideStep_1402 = 1402;  ///< it has cast its skills

    explicit BattleGuideControler(BattleLogicalControler* controler);

    /// Forgets the last battle's escort car, however far it got. The wave director calls it at battle start.
    void setData();
    void checkMeetGuide();
    void updateframe() { checkMeetGuide(); }
    void onArriveToOrigin() {}
    void onExitBattle() {}

    /// Rows "1" and "2" are the tutorial's waves, row "3" the escort's.
    Json getGuideWaveCfgs() const;
    Json getEscortWaveCfg() const { return getGuideWaveCfgs().find("3"); }
    void initWaveDrop();
    void firstGuideCheckMonsterWave();
    void secondGuideCheckMonsterWave();
    void guideFinishOneWave();
    void changeGuideState();
    void guideCreateInitDrop();

    void createExpandHero();
    /// Lets the escort car fight.
    void startExpandGuideSecond();
    /// Sends it off.
    void endExpandGuideSecond();

    BattleLogicalControler* controler;
    InstanceHeroExpand* expandHero = nullptr;
    int expandGuideStep = EscortStep::none;
    float endTargetPosX = 0, endTargetPosY = 0;          ///< x and z of the escort's exit
    float tempEndTargetPosX = 0, tempEndTargetPosZ = 0;  ///< its patrol point
    int patrolIndex = 0;
    Json expandHeroSkills;
    int totalIndex = 0;         ///< escort skills scheduled after the first
    int giveOutSkillIndex = 0;  ///< cast
    int clearSkillIndex = 0;    ///< finished
    bool hasDoExpandExit = false;

private:
    /// Makes tutorial wave `wave` the current one and returns its row, with the second until which its zoom holds.
    Json beginWave(int wave, int defaultEndTime);
    void mainCarDoMove();

    void equipEscort();
    bool resumeWithEscort();
    void expandCarInitMove();
    void startDoExpandHeroAi();
    void expandCarExitMove();
    void getNewTempTargetPoint(bool isChange);
    void scheduleEscortSkill(int frames);
    void delayGiveOutSkill(const Value& skillId);
    void clearTempSkill(const Value& skill);
    void delayStartNextGuide();
    void doRelifeWave();
};

}  // namespace cb
