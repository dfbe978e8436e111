#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/world/waves/FormationRuleData.h"
#include "battle/world/waves/SpawnPass.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Value.h"

namespace cb {

class BattleLogicalControler;
class InstanceLogical;

/// The wave director. It makes the player's cars, keeps the battle clock, enters the level's waves, spawns and refills
/// their monsters, and decides victory and defeat. Times are seconds of the battle clock unless frames are named.
///
/// Its sources go by topic: RefreshControler.cpp (the schedule), -Heroes, -Spawning, -Shapes, -Modes and -Result.
class RefreshControler : public Object {
public:
    using IntRows = std::vector<std::vector<int>>;
    template <class T>
    using ByWaveAndRule = OrderedMap<int, OrderedMap<int, T>>;

    /// Stands for `currentWave` where a wave number is asked for.
    static constexpr int currentWaveNumber = -1;
    /// Stands for a formation rule's `initNum` where a monster count is asked for.
    static constexpr int ruleCount = -1;

    explicit RefreshControler(BattleLogicalControler* controler) : controler(controler) {}

    // The schedule

    /// Starts a battle. Leaves the controller's `mainHero` null, and starts nothing, when `data` yields no hero.
    void initData(const Json& data);
    /// Starts the hero showcase: a car and no waves.
    void initDisplayData(const Json& data);
    /// Goes back to before the first wave, when the tutorial hands over to the level.
    void initRefreshData();
    void updateFrame();
    void onExitBattle() {}

    /// Schedules the waves after the current one, up to and including the next boss wave.
    void startCheckMonstWave();
    void enterTargetWave(const Value& wave);
    /// Enters `waveCfg` under the number `currentWave`.
    void enterOneWave(const Json& waveCfg);
    void onMonsterDied(InstanceLogical* monster);
    void oneRoleRelive(InstanceLogical*) {}
    void recvMsg(std::string_view, const Value&) {}

    bool isBossWave(int wave = currentWaveNumber) const;
    bool isMonsterGroupWave(int wave = currentWaveNumber) const;
    bool checkNextWaveIsBoss(int wave) const;
    bool checkWaveIsEnd(int wave) const;
    /// Null for wave 0 and for a wave without a row.
    Json getWaveCfg(int wave) const;
    /// A row of the table without a name, which no configuration has.
    Json getWaveCfg(std::string_view id) const;
    /// "" for a wave without a row.
    std::string getWaveAddAttrId(int wave) const;
    /// The row that an endless wave, one past the configured waves, repeats.
    int GetRealCfgIndexByWave(int wave) const;

    // The player's cars

    InstanceLogical* createHero(const Json& info, int camp, float x, float z);
    /// Creates a unit from {"id", "data", "lifeType", "camp", "x", "z", "wave", "showDelay"}. Null when that fails.
    InstanceLogical* showRole(const Json& record);

    // Spawning

    std::string getMonsterAttrId(const Json& waveCfg, bool isBoss) const;
    void createAlite(const std::string& attrAddId, const Json& elite);
    /// Spawns `count` monsters in the rule's next shape. The rule supplies the wave, rule id and monster id of `pass`.
    void RefreshMonsterByFormationRule(FormationRuleData& rule, SpawnPass pass, int count = ruleCount);
    /// Creates the monster at once, or after its show delay.
    void createMonster(MonsterInfo info);
    void delayCreateMonster(const Value& boxedInfo);
    void showMonsterRole(const MonsterInfo& info);

    void createDiedInfo(InstanceLogical* monster);
    void CacheDiedMonsterAll();
    /// Queues a monster that fell too far behind the car, to be placed again with the next refills.
    void AddModifyPosMonster(InstanceLogical* monster);
    /// Places the strays and refills the dead.
    void checkCreateMons();

    /// The size of a formation entry [type, _, count, a, b].
    int countFormationNums(const Json& entry) const;
    int getCreateMonsterNums() const;
    /// One of eight ways, from 1: any of them, or by the running sums in `weights`.
    int getOneRandomwWay(bool isRandomWay, int totalWeight, const std::vector<int>& weights) const;

    // Shapes. A `CreateMonsterBy...` fits the rule's current shape to `count` and scatters the rest; a `createBy...`
    // places one shape. Points are (x, z).

    void CreateMonsterByRect(SpawnPass& pass, const FormationRuleData& rule, int count,
                             std::optional<Vec2> center = {});
    void CreateMonsterByTriang(SpawnPass& pass, const FormationRuleData& rule, int count);
    void CreateMonsterByCircle(SpawnPass& pass, const FormationRuleData& rule, int count);
    void CreateMonsterByGraphic(SpawnPass& pass, const FormationRuleData& rule, int count);
    void createByRandom(SpawnPass& pass, int count);
    void createByRect(SpawnPass& pass, int width, int height, std::optional<Vec2> center);
    void createByTriang(SpawnPass& pass, int rows);
    void createByCircle(SpawnPass& pass, int rings);
    /// One grid step from the main hero towards `target`.
    Vec2 countNormalizeVec(Vec2 target) const;

    // Boss and carnival waves

    void delayResetBossState();
    void onEnterBossWave();
    /// Puts one to three panels ahead of the car.
    void refreshCarnival();
    /// Two option slots, of which the first `optionCount` are filled.
    IntRows getOneSkillBoxData(const IntRows& nlevel, int& optionCount) const;
    /// One of `rows`, each of which ends in its weight.
    std::vector<int> getRandomSkillboxArray(const IntRows& rows) const;

    // The result

    void checkGameWin();
    void checkGameLose();
    void onGameOver(int result);
    void campArrWin(const std::vector<InstanceLogical*>& camp);
    void delayOpenUi();
    Json getBattleResult() const;
    Json getBattleLog() const;

    BattleLogicalControler* controler;
    Json battleData;
    Json levelCfg;
    Json totalWaveCfg;  ///< the level's wave rows, keyed "1", "2", ...

    int currentWave = 0;     ///< the wave entered last; 0 before the first
    int totalWaveCount = 0;  ///< in the schedule: more than `oriTotalCount` in endless mode
    int oriTotalCount = 0;   ///< configured
    int gameTime = 0;
    int battleResult = 0;
    OrderedMap<int, int> waveTypeMap;
    OrderedMap<int, int> waveStartTimeMap;
    OrderedMap<int, int> waveEndTimeMap;

    std::string monsAttrId;  ///< chosen for the wave entered last, as is `bossAttrId`
    std::string bossAttrId;
    ByWaveAndRule<std::shared_ptr<FormationRuleData>> currentRuleDics;
    ByWaveAndRule<std::vector<MonsDiedInfo>> currentDiedMonDics;
    ByWaveAndRule<std::vector<InstanceLogical*>> currentResetPosMonsterDics;

    int bossStep = 0;                        ///< 1 while a boss wave opens; deaths are ignored meanwhile
    InstanceLogical* bossLogical = nullptr;  ///< the carnival boss

    // The current arena, kept by the map.
    int bossObstacleType = -1;
    float bossObstacleWidth = 60000;
    float bossObstacleHeight = 100000;
    float bossObstacleR = 40000;
    int bossObstacleStyle = 1;

private:
    static constexpr float showcaseAngle = -115;
    /// From the entry of a boss wave until its bosses show.
    static constexpr int bossOpeningFrames = 180;

    void forgetWaves();
    void initProperty();
    void extendEndlessSchedule();
    /// False when scheduling stops at this wave.
    bool scheduleWave(int wave, int& overdueCount);
    void sendWaveWarning(const Value& waveType);
    void enterWave();
    int waveTypeOf(int wave) const;
    void advanceClock();
    void sendTime() const;
    void announceBattle();

    void initCreateHeros();
    void createSlotHero(const Json& info, Vec2 start);
    Vec2 heroStartPosition() const;
    void restoreRun(const Json& snapshot);
    void attachBladeNode(InstanceLogical& hero);
    /// False when the battle ended meanwhile.
    bool settleNewRole(InstanceLogical& role, int wave);

    void spawnWave(const Json& waveCfg);
    SpawnPass refillPass(int wave, int ruleId) const;
    void spawnByRuleOrScatter(SpawnPass pass, int count);
    /// Whether the dead of that wave come back.
    bool isRefilled(int wave) const;
    void placeStrays();
    void refillDead();
    void refillEscortWave();

    /// Nothing on a map without spawn ways.
    std::optional<int> drawWay(const SpawnPass& pass);
    std::optional<Vec2> drawAppearPoint(const SpawnPass& pass);
    Vec2 layoutAnchor(int surroundType, Vec2 appearPoint) const;
    /// Creates the pass's next monster there, or moves its next stray there.
    void place(SpawnPass& pass, Vec2 point);

    void startBossPhase(const Json& waveCfg);
    void onBossWaveUnitDied(const InstanceLogical& unit);
    void countDownCarnival();
    void placeCarnivalPanel(const IntRows& nlevel, int index);
    void reportTutorialWaveCleared();
    bool isCarnival() const;
    float carnivalBossDamage() const;

    bool _isStopTime = false;  ///< a boss phase holds the clock
    int _highestWave = 0;      ///< entered so far; an overdue wave can set `currentWave` back
};

}  // namespace cb
