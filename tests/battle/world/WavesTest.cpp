#include <array>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/skills/PassiveSkillData.h"
#include "battle/world/BattleStatisticsControler.h"
#include "battle/world/drops/BattlePropControler.h"
#include "battle/world/map/BattleMapControler.h"
#include "battle/world/map/PositionControler.h"
#include "battle/world/waves/FormationControler.h"
#include "battle/world/waves/RefreshControler.h"
#include "support/AllocationCounter.h"

namespace cb {
namespace {

using Code = std::array<int, 4>;

/// Small levels of level id 2 on stage 1. Wave rows name the rule 501 (one monster, scattered), 502 (one boss) or 503
/// (two monsters); "wave" fills in the columns a row leaves out.
class WavesTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        setRows("FormationGraphic", R"({"1": {"type": 1}})");
        setRows("FormationRule", R"({
            "501": {"lists": [1], "random": [], "initNum": 1, "monsterId": 2001},
            "502": {"lists": [1], "random": [], "initNum": 1, "monsterId": 3001},
            "503": {"lists": [1], "random": [], "initNum": 2, "monsterId": 2001}})");
    }

    /// `waves` is {"1": {...}, ...}, each row merged over a plain wave of rule 501 that starts at second 0.
    static void setLevel(std::string_view waves, std::string_view levelColumns = "{}") {
        const Json rows = Json::parse(waves);
        for (int i = 0; i < rows.size(); ++i) {
            const Json row = Json::parse(R"({"waveType": 0, "time": 0, "endTime": 0, "formationInfo": [[501]],
                                             "monsAttrs": ["9000"], "bossAttr": "9000", "drop": ["1"]})");
            TableUtils::deepMerge(row, rows[i]);
            rows.set(rows.keyAt(i), row);
        }
        setRows("LevelWave", Json::object({{"20", rows}}).dump());
        const Json level = Json::parse(R"({"levelWave": "20", "mapType": [3, "map_test"], "dark": 3})");
        TableUtils::deepMerge(level, Json::parse(levelColumns));
        setRows("Level", Json::object({{"1", Json::object({{"2", level}})}}).dump());
    }

    BattleLogicalControler& play(std::string_view changes = "{}") {
        const Json description = describeBattle(R"({"levelId": 2})");
        TableUtils::deepMerge(description, Json::parse(changes));
        BattleLogicalControler* entered = tryEnterBattle(description);
        if (!entered) throw std::runtime_error("the battle did not start");
        return *entered;
    }

    RefreshControler& waves() const { return *battle().refreshControler; }

    /// The reports since the last call, as (code, a, b, c), leaving out the car's hp and energy.
    std::vector<Code> takeCodes() {
        std::vector<Code> codes;
        for (size_t i = _read; i < reports.size(); ++i) {
            const Report& report = reports[i];
            if (!report.hero || report.code == BattleConst::callTs_hero_init) {
                codes.push_back({report.code, report.a, report.b, report.c});
            }
        }
        _read = reports.size();
        return codes;
    }

    static void kill(InstanceLogical& unit) { unit.changeHp(-unit.hp()); }
    void killEnemies() {
        while (!battle().campArr_2.empty()) kill(*battle().campArr_2.back());
    }

    /// The battle end event, once it comes.
    Json awaitResult() {
        const std::string_view name = "CS_CALL_TS_BATTLE_EVENT_BATTLE_END";
        const size_t before = eventsOf(name).size();
        if (!stepUntil([&] { return eventsOf(name).size() > before; }, 400)) return {};
        return eventsOf(name).back();
    }

private:
    size_t _read = 0;
};

TEST_F(WavesTest, AMonsterBackFromItsPoolJoinsWithoutAllocating) {
    setLevel(R"({"1": {"endTime": 1}, "2": {"time": 100}})");
    setRows(
        "PassiveSkill",
        R"({"79103": {"effectType": 103, "opportunity": 2, "logicalParams": [["1", "100", "0", "4", "2", "2001"]]}})");
    play();
    // A passive of the car's that gives every monster an attribute, in force when each joins.
    const auto passive = battle().objControler->createPassiveSkill("79103", 1, *battle().mainHero);
    ASSERT_TRUE(battle().insterGlobalPassive(*passive));
    step(90);  // past the end of the first wave, whose dead are no longer refilled
    killEnemies();
    const MonsterInfo info{
        .z = 30000, .id = monsterId, .lifeType = BattleConst::LIFE_MONSTER, .attrId = noBonusAttrId, .wave = 1};
    InstanceLogical* pooled = nullptr;
    for (int i = 0; i < 3; ++i) {
        waves().showMonsterRole(info);
        ASSERT_EQ(battle().campArr_2.size(), 1u);
        pooled = battle().campArr_2.back();
        killEnemies();
        step(120);  // its death plays out, and it goes back to its pool
    }
    const AllocationCounter allocations;
    waves().showMonsterRole(info);
    EXPECT_EQ(allocations.count(), 0u);
    ASSERT_EQ(battle().campArr_2.size(), 1u);
    EXPECT_EQ(battle().campArr_2.back(), pooled);
    EXPECT_EQ(battle().campArr_2.back()->pos.z, 30000);
}

TEST_F(WavesTest, WinningReportsEachStepAndTheResult) {
    setLevel(R"({"1": {"endTime": 5}, "2": {"waveType": 1, "time": 2}})");
    play();
    EXPECT_EQ(waves().currentWave, 1);  // due at second 0, so entered at once
    EXPECT_EQ(battle().campArr_2.size(), 1u);
    step(120);
    EXPECT_EQ(waves().currentWave, 2);
    killEnemies();

    // The car's first gauge needs 5000 kills. The victory comes before the last death is counted in all.
    EXPECT_EQ(takeCodes(), (std::vector<Code>{{19, 1, 0, 5000},
                                              {0, 0, 0, 0},
                                              {20, 3, 0, 0},
                                              {7, 1, 1, 1000},
                                              {7, 2, 1, 1000},
                                              {6, 1, 0, 0},
                                              {19, 1, 0, 4999},
                                              {10, 1, 0, 0},
                                              {19, 1, 0, 4998},
                                              {4, 0, 1, 1},
                                              {10, 2, 0, 0}}));
    EXPECT_TRUE(battle().isGameOver);
    // Built when it is sent: the clock has gone on meanwhile.
    const Json result = awaitResult();
    EXPECT_EQ(result.dump(), R"({"result":1,"stageId":"1","levelId":"2","battleTime":4,"totalTime":4,)"
                             R"("gameMode":1,"isGuide":null,"equips":[],"killMonsters":[[3,2]]})");
    EXPECT_EQ(waves().currentWave, 2);
}

TEST_F(WavesTest, AWonBattleRefillsNoneOfItsDeadWhileItsResultIsShown) {
    // The first wave lasts beyond the battle, so its dead would come back at every refill step.
    setLevel(R"({"1": {"endTime": 100, "formationInfo": [[503]]}, "2": {"time": 1}})");
    play();
    step(60);
    ASSERT_EQ(waves().currentWave, 2);
    killEnemies();
    ASSERT_TRUE(battle().isGameOver);

    const Json result = awaitResult();
    EXPECT_GT(battle().updateCount, 120);  // past a refill step
    EXPECT_TRUE(battle().campArr_2.empty());
    EXPECT_EQ(result.find("killMonsters").dump(), "[[3,3]]");
}

TEST_F(WavesTest, ALossCanBeRevivedAndTheBattleLostAgain) {
    setLevel(R"({"1": {"endTime": 100}, "2": {"time": 90}})");
    play();
    step(60);
    takeCodes();
    kill(car());
    EXPECT_EQ(takeCodes(), (std::vector<Code>{{4, 1, 1, 1}}));
    const int pausedAt = battle().updateCount;
    step(30);
    EXPECT_EQ(battle().updateCount, pausedAt);

    battle().receiveUIHandle(BattleConst::call_battle_fuhuo, 0, 0, 0, 0);
    EXPECT_EQ(car().hp(), 1000);
    // The event of the first defeat still comes, with the result of its moment.
    EXPECT_EQ(awaitResult().find("result").asInt(), 0);
    EXPECT_GT(battle().updateCount, pausedAt + 60);
    EXPECT_FALSE(battle().isGameOver);

    takeCodes();
    kill(car());
    EXPECT_EQ(takeCodes(), (std::vector<Code>{{4, 1, 1, 1}}));
    const int seconds = battle().updateCount / 60;  // paused from here on
    EXPECT_EQ(awaitResult().dump(),
              fmt::format(R"({{"result":2,"stageId":"1","levelId":"2","battleTime":{0},"totalTime":{0},)"
                          R"("gameMode":1,"isGuide":null,"equips":[],"killMonsters":[]}})",
                          seconds));
}

TEST_F(WavesTest, ABossWaveHoldsTheClockInItsArenaUntilItsFirstDeath) {
    setLevel(R"({"1": {"endTime": 0},
                 "2": {"waveType": 2, "time": 1, "formationInfo": [[502]], "elite": [[2001]],
                       "bossObstacle": [1, 60000, 100000, 1]},
                 "3": {"time": 3, "formationInfo": [[503]]}})");
    play();
    step(59);
    takeCodes();
    step();
    EXPECT_EQ(waves().currentWave, 2);
    // The leftover of wave 1 is cleared, and its death counts for nothing else.
    EXPECT_EQ(takeCodes(), (std::vector<Code>{{7, 1, 1, 1000}, {6, 2, 0, 0}, {19, 1, 0, 4999}, {10, 1, 0, 0}}));
    EXPECT_TRUE(waves().currentDiedMonDics.find(1) == nullptr || waves().currentDiedMonDics.find(1)->empty() ||
                waves().currentDiedMonDics.find(1)->entryAt(0).second.empty());
    ASSERT_TRUE(battle().mapControler->bossMapBlock);
    const Vec2 center = battle().posControler->bossCenter;
    EXPECT_NEAR(center.x, car().pos.x, 1);
    EXPECT_NEAR(center.y, car().pos.z - 20000 + 50000, 1);  // lower wall 2 units below the car
    step();
    EXPECT_EQ(battle().obstracleArr.size(), 4u);

    // The elite came at once; the boss shows when the opening ends. Both stand at the arena's centre.
    ASSERT_EQ(battle().campArr_2.size(), 1u);
    InstanceLogical& elite = *battle().campArr_2.front();
    EXPECT_EQ(elite.wave, 2);
    EXPECT_NEAR(elite.pos.x, center.x, 500);  // a frame after it came
    EXPECT_NEAR(elite.pos.z, center.y, 500);
    step(178);
    EXPECT_EQ(battle().campArr_2.size(), 1u);
    step();
    ASSERT_EQ(battle().campArr_2.size(), 2u);
    InstanceLogical& boss = *battle().campArr_2.back();
    EXPECT_EQ(boss.lifeType, BattleConst::LIFE_BOSS);
    EXPECT_EQ(boss.dataId, "3001");
    EXPECT_EQ(waves().gameTime, 1);  // held since the wave came
    EXPECT_TRUE(takeCodes().empty());

    // Elites are bosses too: their bar shows the hp left.
    kill(elite);
    EXPECT_EQ(takeCodes(), (std::vector<Code>{{19, 1, 0, 4998}, {15, 2, 1, 0}, {10, 2, 0, 0}, {11, 0, 100, 0}}));
    EXPECT_TRUE(battle().obstracleArr.empty());
    step(60);
    EXPECT_EQ(waves().gameTime, 2);
    takeCodes();
    kill(boss);  // a second death of the wave: reported, but the next wave is not scheduled again
    EXPECT_EQ(takeCodes(), (std::vector<Code>{{19, 1, 0, 4997}, {15, 2, 1, 0}, {10, 3, 0, 0}, {11, 0, 5000, 0}}));
    step(70);
    EXPECT_EQ(waves().currentWave, 3);
    EXPECT_EQ(battle().campArr_2.size(), 2u);
    step(180);
    EXPECT_EQ(battle().campArr_2.size(), 2u);

    takeCodes();
    killEnemies();
    EXPECT_EQ(takeCodes(),
              (std::vector<Code>{{19, 1, 0, 4996}, {10, 4, 0, 0}, {19, 1, 0, 4995}, {4, 0, 1, 1}, {10, 5, 0, 0}}));
    EXPECT_EQ(awaitResult().find("killMonsters").dump(), "[[3,3],[2,2]]");
}

TEST_F(WavesTest, ARunResumesWithItsClockCarAndLevel) {
    setLevel(R"({"1": {"endTime": 100}, "2": {"time": 200}})");
    setRows("Skill", R"({"61000": {"skillType": 1, "group": 61000, "target": 99002, "equipType": 1,
                                    "cdTime": 9000000, "beginCdTime": 9000000}})");
    play(R"({"rogueData": {"time": 95, "hp": 300, "curLevel": 2, "curExp": 12, "seed": 777,
                            "skills": {"61000": {"num": 1}}, "x": 5000, "z": -4000}})");
    EXPECT_EQ(car().hp(), 300);
    EXPECT_EQ(car().pos.x, 5000);
    EXPECT_EQ(car().pos.z, -4000);
    EXPECT_EQ(battle().randomSeed, 777);
    EXPECT_EQ(battle().propControler->expStep, 2);
    EXPECT_EQ(battle().propControler->currentExp, 12);
    EXPECT_EQ(battle().propControler->maxExp, 300);
    EXPECT_TRUE(InstanceLife::getSkillByGroup("61000", car().normalSkills));

    // Wave 1 is overdue but not over: it comes 61 frames after the schedule was made.
    EXPECT_EQ(waves().currentWave, 0);
    step(60);
    EXPECT_EQ(reportsOf(7).back().a, 96);
    EXPECT_EQ(waves().currentWave, 0);
    step();
    EXPECT_EQ(waves().currentWave, 1);

    // The clock goes on from the snapshot; the frames count this battle alone.
    kill(car());
    EXPECT_EQ(awaitResult().dump(), R"({"result":2,"stageId":"1","levelId":"2","battleTime":96,"totalTime":1,)"
                                    R"("gameMode":1,"isGuide":null,"equips":[],"killMonsters":[]})");
}

TEST_F(WavesTest, AnOverdueWaveDoesNotTakeDownTheBossWaveThatOvertookIt) {
    setLevel(R"({"1": {"endTime": 100}, "2": {"waveType": 2, "time": 50, "formationInfo": [[502]],
                                               "bossObstacle": [1, 60000, 100000, 1]}})");
    play(R"({"rogueData": {"time": 50}})");
    EXPECT_EQ(waves().currentWave, 2);
    step(200);
    EXPECT_EQ(waves().currentWave, 2);
    EXPECT_TRUE(battle().mapControler->bossMapBlock);
    EXPECT_EQ(battle().obstracleArr.size(), 4u);
    ASSERT_EQ(battle().campArr_2.size(), 1u);

    kill(*battle().campArr_2.front());
    EXPECT_EQ(reportsOf(4).size(), 1u);  // the last wave was entered, so the battle is won
    EXPECT_EQ(awaitResult().find("result").asInt(), 1);
}

TEST_F(WavesTest, ALastWaveWithoutEndIsEnteredHoweverLate) {
    setLevel(R"({"1": {"endTime": 150}, "2": {"time": 10}})");
    play(R"({"rogueData": {"time": 100}})");
    step(62);
    EXPECT_EQ(waves().currentWave, 2);  // 61 frames for the first overdue wave, one more for the next
    killEnemies();
    EXPECT_EQ(reportsOf(4).size(), 1u);
}

TEST_F(WavesTest, EndlessRepeatsItsGroupAfterTheLevel) {
    // The group is row 1, a wave of 20 seconds; the chain starts from the end of wave N - 1.
    setLevel(R"({"1": {"time": 0, "endTime": 20}, "2": {"time": 20, "endTime": 30}})");
    play(R"({"gameMode": 8})");
    EXPECT_EQ(waves().oriTotalCount, 2);
    EXPECT_EQ(waves().totalWaveCount, 102);
    for (const auto [wave, start, end] : std::vector<std::array<int, 3>>{{3, 21, 41}, {4, 42, 62}, {102, 2100, 2120}}) {
        EXPECT_EQ(waves().waveStartTimeMap.valueOr(wave), start) << wave;
        EXPECT_EQ(waves().waveEndTimeMap.valueOr(wave), end) << wave;
    }
    killEnemies();
    EXPECT_TRUE(reportsOf(4).empty());
    step(21 * 60);
    EXPECT_EQ(waves().currentWave, 3);
    EXPECT_EQ(battle().campArr_2.back()->wave, 3);

    kill(car());
    const Json result = awaitResult();
    EXPECT_EQ(result.find("gameMode").asInt(), 8);
    EXPECT_EQ(result.find("result").asInt(), 2);
    EXPECT_EQ(result.find("battleTime").asInt(), 21);  // paused at the defeat
}

TEST_F(WavesTest, CarnivalPanelsComeEveryIntervalAndItsBossPhaseCountsDown) {
    setRows("SkillBox", R"({"70": {"Random": [[71, 1]]}, "71": {"Random": [[1, 100, 10000, 5]]}})");
    setLevel(R"({"1": {"endTime": 0, "nlevel": [[1, 1], [70], [10000], [0]]},
                 "2": {"waveType": 2, "time": 6, "formationInfo": []}})");
    play(R"({"gameMode": 9})");
    step(300);  // every 5 seconds: two panels, as the second always comes and the third never but for a draw of 0
    EXPECT_EQ(battle().carnivalArray.size(), 2u);
    step(60);
    EXPECT_TRUE(waves().isBossWave());
    EXPECT_EQ(waves().gameTime, 30);
    takeCodes();
    step(30 * 60);
    std::vector<Code> countdown = takeCodes();
    std::erase_if(countdown, [](const Code& code) { return code[0] != 7 && code[0] != 4; });
    ASSERT_EQ(countdown.size(), 31u);
    EXPECT_EQ(countdown[0], (Code{7, 29, 2, 1000}));
    EXPECT_EQ(countdown[29], (Code{7, 0, 2, 1000}));
    EXPECT_EQ(countdown[30], (Code{4, 1, 1, 1}));

    const Json result = awaitResult();
    EXPECT_EQ(result.find("battleTime").asInt(), 30);
    EXPECT_EQ(result.find("totalTime").asInt(), 30 - 36);
    EXPECT_EQ(result.find("bossDamage").asInt(), 0);  // no boss came
}

TEST_F(WavesTest, EachCarnivalLevelHasItsOwnPanels) {
    setRows("SkillBox", R"({"70": {"Random": [[71, 1]]}, "71": {"Random": [[1, 100, 10000, 5]]}})");
    setLevel(R"({"1": {"endTime": 100, "nlevel": [[1, 1], [70], [0], [0]]}})");
    play(R"({"gameMode": 9, "rogueData": {"seed": 5}})");
    step(300);
    EXPECT_EQ(battle().carnivalArray.size(), 1u);
    battle().exitBattle();

    setRows("LevelWave", R"({"21": {"1": {"waveType": 0, "time": 0, "endTime": 100, "formationInfo": [],
                                          "monsAttrs": ["9000"], "nlevel": [[1, 1], [70], [10000], [10000]]}}})");
    setRows("Level", R"({"1": {"3": {"levelWave": "21", "mapType": [3, "map_test"]}}})");
    play(R"({"gameMode": 9, "levelId": 3})");
    step(300);
    EXPECT_EQ(battle().carnivalArray.size(), 3u);
}

TEST_F(WavesTest, TheShowcaseHasACarAndNoWaves) {
    setLevel(R"({"1": {}})");
    play(R"({"gameMode": 7})");
    EXPECT_EQ(car().pos.x, 0);
    EXPECT_EQ(car().pos.z, -8000);
    EXPECT_TRUE(reportsOf(BattleConst::callTs_hero_init).empty());
    step(120);
    EXPECT_EQ(waves().currentWave, 0);
    EXPECT_TRUE(battle().campArr_2.empty());
}

TEST_F(WavesTest, ADescriptionWithoutAHeroStartsNoBattle) {
    setLevel(R"({"1": {}})");
    BattleLogicalControler& first = play();
    first.exitBattle();
    EXPECT_EQ(tryEnterBattle(describeBattle(R"({"formation": {"heros": {"1": ""}}})")), nullptr);
    EXPECT_EQ(takeErrors().size(), 1u);
    EXPECT_FALSE(first.mainHero);  // the last battle's car is not taken for this one's
    EXPECT_TRUE(first.isDisposed());
}

TEST_F(WavesTest, KillsFillTheFurvexBar) {
    setRows("GlobalParams", R"({"battleFurvexTotalNum": {"arr": [3, 6]}})");
    setLevel(R"({"1": {"formationInfo": []}})");
    play();
    takeCodes();
    for (int i = 0; i < 4; ++i) kill(spawnMonster(50000, 0));
    std::vector<Code> bar = takeCodes();
    std::erase_if(bar, [](const Code& code) { return code[0] != BattleConst::callTs_setFurvex || code[1] != 1; });
    // The third kill fills it; kills while it runs count for the result alone.
    EXPECT_EQ(bar, (std::vector<Code>{{19, 1, 33, 2}, {19, 1, 66, 1}, {19, 1, 100, 3}}));
    EXPECT_GT(car().currentKillFurvexSchedule, 0);
    EXPECT_EQ(battle().statistControler->killNums, 3);
    EXPECT_EQ(battle().statistControler->getKillMonsters().dump(), "[[3,4]]");
}

TEST_F(WavesTest, TheScriptsAskForTheDamageOfEachSkillGroup) {
    setRows("Skill", R"({"71": {"superGroup": 71}, "72": {"superGroup": 71}, "73": {}, "74": {"superGroup": 75},
                         "75": {"superGroup": 76}})");
    setLevel(R"({"1": {}})");
    play();
    battle().receiveUIHandle(BattleConst::call_battle_getSkillDemage, 0, 0, 0, 0);
    BattleStatisticsControler& statistics = *battle().statistControler;
    for (const auto& [skill, damage] : std::vector<std::pair<const char*, float>>{
             {"71", 100}, {"72", 50}, {"73", 30}, {"72", 5}, {"74", 20}, {"75", 7}}) {
        statistics.onDmageBySkill(skill, damage);
    }
    battle().receiveUIHandle(BattleConst::call_battle_getSkillDemage, 0, 0, 0, 0);
    const std::vector<Json> sent = eventsOf("CS_CALL_TS_BATTLE_EVENT_SKILL_DEMAGE");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].dump(), R"({"skillDemage":{}})");
    // 73 has no group. 75 belongs to 76 but also heads 74's group: as a group it counts its own damage too, and
    // that value replaces the one it had as a member.
    EXPECT_EQ(sent[1].dump(), R"({"skillDemage":{"72":55,"74":20,"75":27,"71":155,"76":7}})");
}

TEST_F(WavesTest, ADivisorOfZeroTurnsItsFeatureOff) {
    setRows("Monster", R"({"2001": {"attackType": 9}})");  // past the two appear ratios: the last is used
    setRows("BattleExp", R"({"1": {"exp": 0}})");
    setLevel(R"({"1": {"endTime": 100}})");
    setRows("GlobalParams", R"({"levelTimeinterval": {"num": 0}})");
    play(R"({"gameMode": 9})");
    ASSERT_EQ(battle().campArr_2.size(), 1u);
    EXPECT_EQ(battle().formationControler->getMonestAppearRatio(monsterId), 1.2f);
    car().currentKillCount = 0;
    kill(*battle().campArr_2.front());
    EXPECT_TRUE(reportsOf(BattleConst::callTs_setFurvex).size() <= 1);  // the car's own, at its start
    battle().propControler->changeDropExp(10);
    EXPECT_EQ(reportsOf(BattleConst::callTs_getdropexp).back().c, 0);  // no level costs nothing
    step(600);
    EXPECT_TRUE(battle().carnivalArray.empty());
}

}  // namespace
}  // namespace cb
