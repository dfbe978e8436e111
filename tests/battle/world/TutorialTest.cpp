#include <array>
#include <cmath>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/presentation/quads/BattleItemRenderControler.h"
#include "battle/units/field/InstanceItem.h"
#include "battle/units/roles/InstanceHeroExpand.h"
#include "battle/world/BattleGuideControler.h"
#include "battle/world/BattleTouchControler.h"
#include "battle/world/waves/RefreshControler.h"
#include "engine/input/Input.h"
#include "view/wrappers/BaseViewExpand.h"

namespace cb {
namespace {

constexpr std::string_view waveCleared = "CS_CALL_TS_BATTLE_EVENT_WAVE_MONSTER_DIED";

/// The tutorial's level is 44444-1, with its two waves and the escort's; the level played after it is 1-5, of seven
/// plain waves: five due at once, the sixth at second 1, the last much later.
class TutorialTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        setRows("Monster", R"({"89101": {"spine": "monster_test", "type": 3, "attribute": "2001", "attackType": 1,
                                         "mass": 10000, "size": [6000, 6000]}})");
        setRows("Item",
                R"({"21": {"type": 8, "icon": "item_icon_11", "radio": 1000, "params": [[43, 100, 0], [10000]]}})");
        setRows("FormationGraphic", R"({"7": {"type": 2, "params": [2, 1]}})");
        setRows("FormationRule", R"({"701": {"lists": [7], "random": [], "initNum": 2, "monsterId": 2001},
                                     "702": {"lists": [7], "random": [], "initNum": 2, "monsterId": 2002}})");
        const std::string plain = R"({"waveType": 0, "endTime": 0, "monsAttrs": ["9000"], "drop": [])";
        setRows("LevelWave", fmt::format(R"({{"40": {{"1": {0}, "time": 0, "formationInfo": [[701]]}},
                                                     "2": {0}, "time": 50, "formationInfo": []}},
                                                     "3": {0}, "time": 0, "formationInfo": [[702]]}}}}}})",
                                         plain));
        Json waves = Json::object();
        for (int wave = 1; wave <= 7; ++wave) {
            const int time = wave < 6 ? 0 : wave == 6 ? 1 : 9000;
            waves.set(std::to_string(wave),
                      Json::parse(plain + fmt::format(R"(, "time": {}, "formationInfo": [[701]]}})", time)));
        }
        setRows("LevelWave", Json::object({{"41", waves}}).dump());
        setRows("Level", R"({"44444": {"1": {"levelWave": "40", "mapType": [3, "map_test"]}},
                             "1": {"5": {"levelWave": "41", "mapType": [3, "map_test"]}}})");
        setRows("GlobalParams", R"({"expandHeroSkills": {"arr": [60000]}, "expandheroInitPos": {"arr": [20000, 30000]},
                                    "expandHeroDefaultSkills": {"arr": []}, "expandHeroDefault": {"arr": []}})");
    }

    /// The tutorial battle, with the escort car in its description.
    BattleLogicalControler& enterTutorial() {
        return enterBattle(R"({"isGuide": true, "levelId": 5, "heros": {"101": {"heroId": "101"}}})");
    }

    RefreshControler& waves() const { return *battle().refreshControler; }
    BattleGuideControler& guide() const { return *battle().guideControler; }

    void command(int code, int a = 0) { battle().receiveUIHandle(code, a, 0, 0, 0); }

    void touchDown() {
        Input::queueTouch(TouchPhase::Began, {300, 300});
        step();
        command(BattleConst::call_battle_touchDown);
    }

    void touchUp() {
        Input::queueTouch(TouchPhase::Ended, {300, 300});
        step();
        command(BattleConst::call_battle_touchUp);
    }

    void killEnemies() {
        while (!battle().campArr_2.empty()) {
            InstanceLogical& enemy = *battle().campArr_2.back();
            enemy.changeHp(-enemy.hp());
        }
    }

    std::vector<std::array<int, 3>> codesOf(int code) const {
        std::vector<std::array<int, 3>> found;
        for (const Report& report : reportsOf(code)) {
            if (!report.hero) found.push_back({report.a, report.b, report.c});
        }
        return found;
    }

    /// Ends the tutorial at once, so that the level behind it plays.
    void skipTutorial() {
        command(BattleConst::call_battle_continue, GuideState::awaitingTouch);
        touchDown();
        touchUp();
    }
};

TEST_F(TutorialTest, TheTutorialPlaysItsTwoWavesAndEndsOnATouch) {
    enterTutorial();
    EXPECT_EQ(battle().guideState, GuideState::drivingIn);
    EXPECT_EQ(car().pos.x, -30000);
    EXPECT_EQ(car().pos.z, -50000);
    // The first wave: a rectangle of two around (0, 35000), along the line from the car.
    ASSERT_EQ(battle().campArr_2.size(), 2u);
    const PointExpand a = battle().campArr_2[0]->pos, b = battle().campArr_2[1]->pos;
    EXPECT_NEAR((a.x + b.x) / 2, 0, 0.5);
    EXPECT_NEAR((a.z + b.z) / 2, 35000, 0.5);
    EXPECT_NEAR(std::hypot(b.x - a.x, b.z - a.z), 3000, 0.5);
    EXPECT_NEAR((b.z - a.z) / (b.x - a.x), 85000.0 / 30000, 1e-3);

    ASSERT_TRUE(stepUntil([&] { return battle().guideState == GuideState::fighting; }, 1200));
    EXPECT_GE(car().pos.x, -7000 - 0.01);
    EXPECT_GE(car().pos.z, -16900 - 0.01);
    EXPECT_EQ(waves().gameTime, 0);  // the clock stands through the tutorial

    killEnemies();
    ASSERT_EQ(eventsOf(waveCleared).size(), 1u);
    EXPECT_EQ(eventsOf(waveCleared)[0].dump(), R"({"wave":1,"stageId":1})");
    EXPECT_TRUE(reportsOf(BattleConst::battleEvent_battleGameOver).empty());

    // The second wave stands around the car, by its facing.
    command(BattleConst::call_battle_create_guide_second_waveMonster);
    EXPECT_EQ(battle().guideState, GuideState::zoomingIn);
    EXPECT_EQ(waves().currentWave, 2);
    ASSERT_EQ(battle().campArr_2.size(), 5u);
    const float facing = car().physicsView->get2dRotation();
    const std::array<float, 5> degrees{90, -90, 180, 150, 220};
    for (size_t i = 0; i < degrees.size(); ++i) {
        const double angle = (facing + degrees[i]) * std::numbers::pi / 180;
        const InstanceLogical& ambusher = *battle().campArr_2[i];
        EXPECT_EQ(ambusher.dataId, "89101");
        EXPECT_NEAR(ambusher.pos.x, car().pos.x + 10000 * std::cos(angle), 1) << i;
        EXPECT_NEAR(ambusher.pos.z, car().pos.z + 10000 * std::sin(angle), 1) << i;
    }

    command(BattleConst::call_battle_continue, GuideState::fightingBack);
    killEnemies();
    ASSERT_EQ(eventsOf(waveCleared).size(), 2u);
    EXPECT_EQ(eventsOf(waveCleared)[1].dump(), R"({"wave":2,"stageId":1})");
    EXPECT_EQ(battle().guideState, GuideState::fighting);

    // The rings: no experience, as "bornExpItem" asks for none, and six of item 21, 30000 from the car.
    command(BattleConst::call_battle_continue, GuideState::droppingRings);
    step();
    const Vec2 carAtRings{car().pos.x, car().pos.z};  // as it stood when they dropped
    EXPECT_EQ(battle().guideState, GuideState::awaitingTouch);
    int rings = 0;
    battle().itemRenderControler->forEachItem([&](const std::shared_ptr<InstanceItem>& item) {
        EXPECT_EQ(item->itemId, "21");
        EXPECT_NEAR(glm::distance(Vec2(item->pos.x, item->pos.z), carAtRings), 30000, 50);
        ++rings;
    });
    EXPECT_EQ(rings, 6);

    // A touch in any other state does nothing; in the waiting state it ends the tutorial and starts the level.
    EXPECT_TRUE(codesOf(BattleConst::callTs_guide_finish).empty());
    touchDown();
    EXPECT_EQ(codesOf(BattleConst::callTs_guide_finish), (std::vector<std::array<int, 3>>{{1, 0, 0}}));
    EXPECT_FALSE(battle().isGuide);
    EXPECT_EQ(battle().guideState, GuideState::none);
    EXPECT_EQ(guide().expandGuideStep, EscortStep::awaited);
    EXPECT_EQ(waves().currentWave, 5);  // the level's waves due at once
    step(60);
    EXPECT_EQ(waves().gameTime, 1);
}

TEST_F(TutorialTest, TheEscortCarComesFightsAndLeaves) {
    enterTutorial();
    skipTutorial();
    step(59);
    EXPECT_EQ(waves().currentWave, 6);
    EXPECT_EQ(battle().campArr_2.back()->dataId, "2002");  // the escort's wave in place of the sixth
    step(119);
    EXPECT_FALSE(guide().expandHero);
    step();
    ASSERT_TRUE(guide().expandHero);
    EXPECT_EQ(guide().expandGuideStep, EscortStep::drivingIn);
    EXPECT_EQ(codesOf(BattleConst::callTs_setFurvex).back(), (std::array<int, 3>{1, 100, 0}));

    // While it drives in, the car cannot lose its last hp.
    car().changeHp(-car().hp());
    EXPECT_GT(car().hp(), 0);

    // It comes from ahead, and has arrived once it is no further ahead than just beyond the car.
    EXPECT_NEAR(guide().expandHero->pos.x, car().pos.x + 20000, 1);
    EXPECT_NEAR(guide().expandHero->pos.z, car().pos.z + 30000, 1);
    const auto step1401 = [&] { return !codesOf(BattleConst::callTs_expandHero_guide_step).empty(); };
    ASSERT_TRUE(stepUntil(step1401, 600));
    EXPECT_EQ(codesOf(BattleConst::callTs_expandHero_guide_step), (std::vector<std::array<int, 3>>{{1401, 0, 0}}));
    EXPECT_LE(guide().expandHero->pos.x - car().pos.x, 1000);
    EXPECT_LE(guide().expandHero->pos.z - car().pos.z, 12000);
    const int pausedAt = battle().updateCount;
    step(10);
    EXPECT_EQ(battle().updateCount, pausedAt);

    // Five skills, the first 30 frames on and each 185 after the last; then 1402, 30 frames after the fifth ends.
    command(BattleConst::call_battle_expandHero_guide_2, 1);
    EXPECT_EQ(guide().expandGuideStep, EscortStep::fighting);
    const int fightFrom = battle().updateCount;
    const auto step1402 = [&] { return codesOf(BattleConst::callTs_expandHero_guide_step).size() == 2; };
    ASSERT_TRUE(stepUntil(step1402, 1200));
    EXPECT_EQ(codesOf(BattleConst::callTs_expandHero_guide_step).back(), (std::array<int, 3>{1402, 0, 0}));
    EXPECT_EQ(battle().updateCount - fightFrom, 30 + 4 * 185 + 180 + 30);
    EXPECT_EQ(guide().giveOutSkillIndex, 5);
    EXPECT_EQ(guide().clearSkillIndex, 5);

    // Off it goes: the field is swept, and once it is empty the sixth wave's own row comes at a refill.
    command(BattleConst::call_battle_expandHero_guide_2, 2);
    EXPECT_EQ(guide().expandGuideStep, EscortStep::drivingOff);
    const auto realSixth = [&] { return !battle().campArr_2.empty() && battle().campArr_2.back()->dataId == "2001"; };
    ASSERT_TRUE(stepUntil(realSixth, 200));
    EXPECT_EQ(waves().currentWave, 6);
    ASSERT_TRUE(stepUntil([&] { return guide().expandGuideStep == EscortStep::none; }, 1200));
    EXPECT_FALSE(guide().expandHero);
    EXPECT_EQ(battle().campArr_1.size(), 1u);
}

TEST_F(TutorialTest, QuittingMidEscortLeavesNothingForTheNextBattle) {
    enterTutorial();
    skipTutorial();
    ASSERT_TRUE(stepUntil([&] { return guide().expandHero != nullptr; }, 300));
    battle().exitBattle();

    enterBattle();
    EXPECT_FALSE(guide().expandHero);
    EXPECT_EQ(guide().expandGuideStep, EscortStep::none);
    EXPECT_EQ(guide().patrolIndex + guide().totalIndex + guide().giveOutSkillIndex + guide().clearSkillIndex, 0);
    car().changeHp(-car().hp());  // mortal again
    EXPECT_EQ(codesOf(BattleConst::battleEvent_battleGameOver), (std::vector<std::array<int, 3>>{{1, 1, 1}}));
}

TEST_F(TutorialTest, EscortCommandsWithoutAnEscortOnlyResume) {
    enterBattle();
    for (const int which : {1, 2}) {
        battle().setGamePlayOrPause(true);
        command(BattleConst::call_battle_expandHero_guide_2, which);
        EXPECT_EQ(takeErrors().size(), 1u);
        EXPECT_EQ(guide().expandGuideStep, EscortStep::none);
        const int before = battle().updateCount;
        step();
        EXPECT_EQ(battle().updateCount, before + 1);
    }
}

}  // namespace
}  // namespace cb
