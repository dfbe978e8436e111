/*
 * Runs battles from entry to exit through the script API and through C++, and checks what each
 * exit leaves behind. Most tests enter a battle, run frames with step, leave or re-enter, and then
 * read the controller's lists, frame count and log lines. A controller object outlives its battle
 * and is used again by the next one of the same mode, so references to it stay readable after
 * exitBattle and then show the new battle's state. The parameterized suite leaves from inside
 * callbacks, where set-up or a frame is still under way. The remaining tests cover script
 * callbacks, the car's script interface and the level-up command.
 */
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/core/BattleDebugTool.h"
#include "battle/core/BattleHeroDisplayControler.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/PassiveSkillData.h"

namespace cb {

namespace {

// Shared base of the plain tests and of the parameterized suite below, both of which need the same
// check of an ended battle.
class BattleEntryTest : public BattleFixture {
protected:
    /// Everything the battle had in play is back in its pools.
    void expectNothingLeft(const BattleLogicalControler& b) {
        // Reads the controller after its battle has ended, so the caller must hold a reference to
        // it: by then BattleSceneManager::controler may be null.
        EXPECT_TRUE(b.isDisposed());
        EXPECT_TRUE(b.campArr_1.empty() && b.campArr_2.empty() && b.diedArr_1.empty() && b.diedArr_2.empty());
        EXPECT_TRUE(b._allInstanceArr.empty() && b.bulletArr_1.empty() && b.bulletArr_2.empty());
        // Delayed calls and per-frame callbacks have to go as well as the roles, since an entry
        // left here could still run in the next battle on this controller.
        EXPECT_EQ(b.objCallBackMap.size(), 0);
        EXPECT_EQ(b.updateCallFuncGroup.size(), 0);
    }
};

TEST_F(BattleEntryTest, AScriptEntersABattleCommandsItAndLeavesIt) {
    // The description is dumped twice: the inner dump gives the JSON text, the outer one quotes
    // and escapes that text, so that it stands in the script as a string literal. Doubled braces
    // are fmt's escape for single ones.
    runScript(fmt::format(R"(
        import {{ BattleSceneManager, Scene }} from "native";
        import {{ frames }} from "host";
        const description = {0};
        const ctn = Scene.find("stageRoot/sceneRoot/battleCtn");
        const uiRoot = Scene.findRoot("uiRoot");
        if (BattleSceneManager.enterBattle("[1, 2]", ctn, uiRoot) !== null) throw new Error("an array started a battle");
        const battle = BattleSceneManager.enterBattle(description, ctn, uiRoot);
        if (!battle) throw new Error("no battle");
        await frames(3);
        battle.receiveUIHandle(3, 1);
        await frames(3);
        if (battle.isGameOver) throw new Error("over at once");
        battle.receiveUIHandle(3, 0);
        battle.exitBattle();
        battle.exitBattle();)",
                          Json(describeBattle().dump()).dump()));
    EXPECT_EQ(countLogged("the battle description is no JSON object"), 1);
    // The script calls exitBattle twice, and the second call must do nothing, so one exit is
    // logged.
    EXPECT_EQ(countLogged("退出战斗----"), 1);
    EXPECT_EQ(BattleSceneManager::controler, nullptr);
    ASSERT_EQ(reportsOf(BattleConst::callTs_hero_init).size(), 1u);
    // The manager no longer holds the controller here, so it is reached through the hero of the
    // first report.
    const BattleLogicalControler& b = *reportsOf(BattleConst::callTs_hero_init)[0].hero->controler;
    // Six frames pass in the script but three count: command 3 with 1 holds the battle for the
    // second three, and after the same command with 0 it ends before another frame runs.
    EXPECT_EQ(b.updateCount, 3);
    expectNothingLeft(b);
    takeErrors();
}

TEST_F(BattleEntryTest, ADescriptionThatIsNoObjectStartsNothing) {
    // Text that does not parse and valid JSON of another type, such as an array, a number or a
    // string, are refused alike: null comes back, one line is logged and no controller is set.
    for (const char* text : {"nonsense", "[1]", "3", "\"text\"", ""}) {
        EXPECT_EQ(BattleSceneManager::enterBattle(text, container.get(), nullptr), nullptr) << text;
    }
    EXPECT_EQ(countLogged("the battle description is no JSON object"), 5);
    EXPECT_EQ(BattleSceneManager::controler, nullptr);
    takeErrors();
}

TEST_F(BattleEntryTest, AbsentUserAndRunDataReadAsEmpty) {
    const Json description = describeBattle();
    // The keys are taken out rather than emptied, so that the lookup itself meets a missing entry.
    description.remove("userData");
    description.remove("rogueData");
    ASSERT_NE(tryEnterBattle(description), nullptr);
    step(3);
    EXPECT_TRUE(battle().mainHero && battle().mainHero->checkIsUsing());
    EXPECT_EQ(countLogged("battle 设置随机种子:"), 2);  // no seed yet, and none in the run data
}

TEST_F(BattleEntryTest, EnteringAModeThatStillRunsEndsThatBattleFirst) {
    BattleLogicalControler& first = enterBattle();
    step(5);
    BattleLogicalControler& second = enterBattle();
    // Both calls give the same object, so from here on first also shows the state of the second
    // battle.
    EXPECT_EQ(&first, &second);
    // The test calls no exit itself; this one comes from the second enterBattle.
    EXPECT_EQ(countLogged("退出战斗----"), 1);
    EXPECT_TRUE(car().checkIsUsing());
    EXPECT_EQ(second.campArr_1.size(), 1u);
    step(10);
    // The count starts again with the second battle: 10, not 15 with the five frames of the first.
    EXPECT_EQ(second.updateCount, 10);  // one driver, not two
}

TEST_F(BattleEntryTest, ASecondBattleStartsWithNothingOfTheFirst) {
    enterBattle();
    InstanceLogical& monster = spawnMonster(0, 5);
    int late = 0, everyFrame = 0;
    // Two owners are used, a role and the controller itself, because delayed calls are kept by
    // owner and the lists of both must be emptied.
    battle().setCallBack(
        30, [&](const Value&) { ++late; }, &monster);
    battle().setCallBack(
        30, [&](const Value&) { ++late; }, &battle());
    battle().registObjUpdate([&](const Value&) { ++everyFrame; }, &monster);
    // Two frames prove that the per-frame callback works, and leave both 30-frame calls pending
    // when the next battle starts.
    step(2);
    ASSERT_EQ(everyFrame, 2);

    enterBattle();
    // The monster has gone back to its pool but the object still exists, so the old reference can
    // be asked whether it is in use.
    EXPECT_FALSE(monster.checkIsUsing());
    EXPECT_TRUE(battle().campArr_2.empty());
    ASSERT_EQ(battle().campArr_1.size(), 1u);
    EXPECT_EQ(battle().campArr_1[0], battle().mainHero);
    EXPECT_EQ(battle().updateCallFuncGroup.size(), 0);
    // 40 frames are more than the delay of 30, so a delayed call that survived the change of
    // battle would have fired by now.
    step(40);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(everyFrame, 2);
    EXPECT_EQ(battle().updateCount, 40);  // this battle's driver alone
}

TEST_F(BattleEntryTest, TheShowcaseLeavesTheRunningBattleAlone) {
    BattleLogicalControler& fight = enterBattle();
    // Game mode 7 gets a controller of its own, kept in displayControler, so entering it does not
    // end the fight as a second battle of the same mode would.
    BattleLogicalControler& showcase = enterBattle(R"({"gameMode": 7})");
    EXPECT_NE(&fight, &showcase);
    EXPECT_EQ(BattleSceneManager::controler, &fight);
    // The cast to the base type lets the two addresses be compared as the same type.
    EXPECT_EQ(static_cast<BattleLogicalControler*>(BattleSceneManager::displayControler), &showcase);
    ASSERT_NE(showcase.mainHero, nullptr);
    int fired = 0;
    showcase.setCallBack(
        2, [&](const Value&) { ++fired; }, showcase.mainHero);
    step(3);
    EXPECT_EQ(fired, 1);
    // Showcase and fight count their own frames, so the three steps appear as 3 in both.
    EXPECT_EQ(showcase.updateCount, 3);

    showcase.exitBattle();
    EXPECT_EQ(countLogged("退出战斗----"), 2);
    EXPECT_EQ(BattleSceneManager::controler, &fight);
    EXPECT_EQ(fight.updateCount, 3);
    // The fight goes from 3 to 6 after the showcase is gone, so ending one battle does not stop
    // the driver of the other.
    step(3);
    EXPECT_EQ(fight.updateCount, 6);
    EXPECT_TRUE(showcase.campArr_1.empty());
}

TEST_F(BattleEntryTest, ARestartInTheMiddleOfABattleLeavesNothingBehind) {
    enterBattle();
    spawnMonster(0, 40000);
    // With a delay of 100 and ten steps run, this call is still pending at the restart.
    battle().setCallBack(
        100, [](const Value&) {}, &battle());
    step(10);
    // The stage is set up again while the battle runs, with no exitBattle before it. The new
    // battle must still begin with the car alone and a count that starts at 0.
    start();
    setUpStage();
    BattleLogicalControler& b = enterBattle();
    EXPECT_EQ(b.campArr_1.size(), 1u);
    EXPECT_TRUE(b.campArr_2.empty());
    step(3);
    EXPECT_EQ(b.updateCount, 3);
}

TEST_F(BattleEntryTest, TheSameSeedReplaysTheSameBattle) {
    // Plays one whole battle and returns samples of it. The second call enters while the first
    // battle still runs, so it also has to start free of the first one's state.
    const auto play = [this] {
        enterBattle(R"({"rogueData": {"seed": 4242}})");
        step();
        // Six monsters stand 12000 apart, from -30000 to 30000, all at the same depth.
        for (int i = 0; i < 6; ++i) spawnMonster(-30000 + 12000.0f * static_cast<float>(i), 35000);
        std::vector<float> trace;
        for (int frame = 0; frame < 240; ++frame) {
            step();
            // Samples are taken at frames 0, 40, 80, 120, 160 and 200, so a drift between the two
            // runs has time to grow before it is compared.
            if (frame % 40 != 0) continue;
            for (const InstanceLogical* role : battle().campArr_2) {
                // The roles are written in list order, so a different order or number of monsters
                // changes the trace as well as a different position or hp.
                trace.insert(trace.end(), {role->pos.x, role->pos.z, role->hp()});
            }
            trace.push_back(car().hp());
        }
        return trace;
    };
    const std::vector<float> first = play();
    // The floats are compared exactly, without a tolerance: a replay has to repeat the same
    // calculations in the same order.
    EXPECT_EQ(play(), first);
    EXPECT_EQ(countLogged("用来做复盘用"), 1);  // the first reset, before any seed was known
}

TEST_F(BattleEntryTest, CommandsAndDebugSwitchesWithoutABattleAreLoggedAndIgnored) {
    BattleLogicalControler& b = enterBattle();
    b.exitBattle();
    // Four commands give the four log lines counted below, one for each, and the two debug
    // switches give the other two. addEquips and showCarDisplay add to neither count, but must not
    // bring the ended battle back.
    for (const int command : {BattleConst::call_battle_relSkill, BattleConst::call_battle_addBuffe,
                              BattleConst::call_battle_fuhuo, BattleConst::call_battle_touchDown}) {
        b.receiveUIHandle(command, 1, 1, 1, 1);
    }
    b.addEquips("{}", false);
    b.showCarDisplay("{}", "[]", true);
    BattleSceneManager::setBattleDebugInfo(1, 1);
    BattleSceneManager::setBattleDebugInfo(3, 0);
    EXPECT_EQ(countLogged("no battle is running for the command"), 4);
    EXPECT_EQ(countLogged("no battle is running for the debug switch"), 2);
    EXPECT_TRUE(b.isDisposed());
    takeErrors();
}

TEST_F(BattleEntryTest, VibrationFollowsTheKeyWhenItIsThereAndBonusesStartAtNothing) {
    struct Case {
        const char* changes;
        int isVibrate;
        float addCoin;
    };
    // The order of the rows matters. The first sets vibration to 0, and the second, without the
    // key, expects that 0 to have lasted into its battle. The coin bonus does not last: 2500 gives
    // 0.25 in the first battle and the next starts at 0 again.
    const Case cases[] = {
        {R"({"isOpenVibrate": 0, "economyAttrs": {"1003": 2500}})", 0, 0.25f},
        {"{}", 0, 0},  // absent: as it was
        {R"({"isOpenVibrate": 1})", 1, 0},
    };
    for (const Case& c : cases) {
        enterBattle(c.changes);
        EXPECT_EQ(battle().isVibrate, c.isVibrate) << c.changes;
        EXPECT_FLOAT_EQ(battle().addCoin, c.addCoin) << c.changes;
        EXPECT_FLOAT_EQ(battle().addExp, 0) << c.changes;
    }
}

/// Where a script may be called from inside a battle, and how it may leave.
class LeavingFromACallbackTest : public BattleEntryTest,
                                 public testing::WithParamInterface<std::tuple<std::string, bool>> {
protected:
    // Ends the running battle once, by entering a new one or by exiting, as the test's bool
    // parameter says.
    void leave() {
        // Disarmed before anything else, because entering a battle sends reports of its own. In
        // the set-up case the inner entry reports the hero again, which would call leave once more
        // and never stop.
        if (!std::exchange(armed, false)) return;
        if (std::get<1>(GetParam())) {
            left = tryEnterBattle(describeBattle(R"({"battleSpeed": 2})"));
        } else {
            // The set-up case needs the controller to be in place already when the hero is first
            // reported.
            BattleSceneManager::controler->exitBattle();
        }
    }

    void onReportOf(int code) {
        // The code is captured by value, since the handler runs long after onReportOf has
        // returned.
        onReport = [this, code](const Report& report) {
            if (report.code == code) leave();
        };
    }

    // True until leave has run; the test steps until it turns false.
    bool armed = true;
    // The battle entered from the callback; stays null when the callback exits instead.
    BattleLogicalControler* left = nullptr;
};

TEST_P(LeavingFromACallbackTest, StopsTheFrameOrSetUpUnderWay) {
    const std::string& where = std::get<0>(GetParam());
    const bool entersAnew = std::get<1>(GetParam());
    // Counts runs of the neighbour callback, which shares the owner of the one that leaves and
    // must not run after it.
    int afterLeaving = 0;
    if (where == "set-up") {
        onReportOf(BattleConst::callTs_hero_init);
        BattleLogicalControler* entered = tryEnterBattle(describeBattle());
        // The outer call answers for what the callback left behind: null after an exit, a battle
        // if a new one was entered inside it.
        EXPECT_EQ(entered != nullptr, entersAnew);
    } else {
        // At speed 2 an engine frame holds two logic frames, so leaving in the first must also
        // cancel the second.
        enterBattle(R"({"battleSpeed": 2})");
        BattleLogicalControler& b = battle();
        const auto leaveNow = [this](const Value&) { leave(); };
        const auto count = [&](const Value&) { ++afterLeaving; };
        if (where == "delayed call") {
            // Registered before leaveNow on purpose: an owner's calls run newest first, so
            // leaveNow goes first and count is the one still waiting in the same pass.
            b.setCallBack(1, count, &b);
            b.setCallBack(1, leaveNow, &b);
        } else if (where == "per-frame callback") {
            b.registObjUpdate(count, &b);
            // The same order as above: the expected 0 needs leaveNow, registered last, to run
            // before count.
            b.registObjUpdate(leaveNow, &b);
        } else if (where == "time report") {
            onReportOf(BattleConst::callTs_time);
        } else if (where == "kill report") {
            onReportOf(BattleConst::callTs_killmons);
            InstanceLogical& monster = spawnMonster(0, 20);
            // Taking away the full hp kills the monster, which brings the kill report.
            monster.changeHp(-monster.hp());
        } else if (where == "car hp report") {
            onReportOf(BattleConst::callTs_herohp);
            car().changeHp(-10);
        }
        // 120 steps only bound the wait. It has to end without a further step once leave has run,
        // or the count of 0 expected below would already have moved.
        ASSERT_TRUE(stepUntil([&] { return !armed; }, 120)) << where;
    }

    ASSERT_FALSE(reportsOf(BattleConst::callTs_hero_init).empty());
    // The first hero report serves both outcomes, because a battle entered anew uses the same
    // controller.
    BattleLogicalControler& b = *reportsOf(BattleConst::callTs_hero_init)[0].hero->controler;
    if (entersAnew) {
        ASSERT_EQ(left, &b);
        EXPECT_EQ(BattleSceneManager::controler, &b);
        EXPECT_EQ(b.updateCount, 0);  // nothing of the old frame ran on the new battle
        EXPECT_EQ(afterLeaving, 0);
        EXPECT_EQ(b.campArr_1.size(), 1u);
        EXPECT_TRUE(b.campArr_2.empty());
        step(3);
        // Three steps at speed 2 make 6 frames. In the set-up case the outer battle was described
        // without that speed, so the 6 also shows that the inner description won.
        EXPECT_EQ(b.updateCount, 6);
        EXPECT_TRUE(car().checkIsUsing());
    } else {
        EXPECT_EQ(afterLeaving, 0);
        expectNothingLeft(b);
        EXPECT_EQ(BattleSceneManager::controler, nullptr);
        const int frames = b.updateCount;
        // No driver may be left to run the ended battle, so its count has to stand still.
        step(3);
        EXPECT_EQ(b.updateCount, frames);
    }
    takeErrors();
}

// Six places times two ways to leave give twelve tests.
INSTANTIATE_TEST_SUITE_P(Callbacks, LeavingFromACallbackTest,
                         testing::Combine(testing::Values("set-up", "delayed call", "per-frame callback", "time report",
                                                          "kill report", "car hp report"),
                                          testing::Bool()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so spaces and hyphens go: "car hp report" with true becomes
                             // "carhpreport_enter".
                             std::string name =
                                 std::get<0>(info.param) + (std::get<1>(info.param) ? "_enter" : "_exit");
                             std::erase_if(name, [](char c) { return c == ' ' || c == '-'; });
                             return name;
                         });

TEST_F(BattleEntryTest, AScriptCallbackMayEndTheBattleOrStartTheNext) {
    // The reports counter lets only the first report with code 1 enter a battle, so later changes
    // of hp leave the new battle running.
    runScript(fmt::format(R"(
        import {{ BattleSceneManager, Scene }} from "native";
        import {{ frames }} from "host";
        const description = {0};
        const ctn = Scene.find("stageRoot/sceneRoot/battleCtn");
        let battle = null, reports = 0;
        BattleSceneManager.heroUICallBack = (hero, code) => {{
            if (code === 1 && reports++ === 0) battle = BattleSceneManager.enterBattle(description, ctn, Scene.findRoot("uiRoot"));
        }};
        BattleSceneManager.otherUICallBack = (code) => {{ if (code === 7) battle.exitBattle(); }};
        battle = BattleSceneManager.enterBattle(description, ctn, Scene.findRoot("uiRoot"));
        await frames(2);)",
                          Json(describeBattle().dump()).dump()));
    BattleLogicalControler* running = BattleSceneManager::controler;
    ASSERT_NE(running, nullptr);
    // The callback runs inside changeHp, so when it returns the pointer already shows the new
    // battle: frame 0 and a new car at 1000, not 990.
    running->mainHero->changeHp(-10);  // the hero report starts the battle anew
    EXPECT_EQ(running->updateCount, 0);
    EXPECT_FLOAT_EQ(running->mainHero->hp(), 1000);
    // 59 frames stop just short of the first second, which is complete at frame 60.
    step(59);
    EXPECT_FALSE(running->isDisposed());
    step(1);  // the report of the first second ends it
    EXPECT_TRUE(running->isDisposed());
    expectNothingLeft(*running);
    step(3);
    takeErrors();
}

TEST_F(BattleEntryTest, ABattleRunsWithoutTheScriptsCallbacks) {
    // Both callbacks are cleared before the entry, so set-up has to cope without them too.
    BattleSceneManager::otherUICallBack = nullptr;
    BattleSceneManager::heroUICallBack = nullptr;
    enterBattle();
    EXPECT_EQ(countLogged("otherUICallBackis null:True"), 1);
    InstanceLogical& monster = spawnMonster(0, 40000);
    car().changeHp(-10);
    monster.changeHp(-1000);
    // 70 frames go past the 60th, where the report of the first second is due.
    step(70);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(battle().updateCount, 70);
}

TEST_F(BattleEntryTest, ScriptsSteerAndReviveTheCarOfTheHeroReports) {
    // The car is kept on globalThis so that the second runScript can reach it. It is used straight
    // after enterBattle, which must therefore report the hero before it returns.
    runScript(fmt::format(R"(
        import {{ BattleSceneManager, Scene }} from "native";
        const description = {0};
        BattleSceneManager.heroUICallBack = (hero, code) => {{ if (code === 0) globalThis.car = hero; }};
        BattleSceneManager.enterBattle(description, Scene.find("stageRoot/sceneRoot/battleCtn"),
                                       Scene.findRoot("uiRoot"));
        if (globalThis.car.onCheckGiveEnergySkill(false) !== 0) throw new Error("an energy skill");
        if (globalThis.car.checkIsHandleAreaSkill()) throw new Error("an area skill");
        globalThis.car.setRotationRad(0.5);
        const car = globalThis.car;
        const seen = [car.hp, car.maxHp, car.getAttrValue("1"), car.getAttrValue("900"), car.getEnergyInitCd()];
        if (JSON.stringify(seen) !== "[1000,1000,100,1000,1]") throw new Error(`the car reads ${{seen}}`);
        car.hp = 600;
        car.energy = 3;
        car.formationId = "front";)",
                          Json(describeBattle().dump()).dump()));
    BattleLogicalControler* b = BattleSceneManager::controler;
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->mainHero->rotationRad, 0.5f);
    EXPECT_FLOAT_EQ(b->mainHero->hp(), 600);
    EXPECT_FLOAT_EQ(b->mainHero->energy, 3);
    EXPECT_EQ(b->mainHero->formationId, "front");
    b->mainHero->changeHp(-5000);
    ASSERT_TRUE(b->mainHero->hasDied());
    // The script's object from the first run still stands for the same car after its death, and
    // the revival sets hp to the given 300, not to the full 1000.
    runScript("globalThis.car.doRelive(300);");
    EXPECT_FALSE(b->mainHero->hasDied());
    EXPECT_FLOAT_EQ(b->mainHero->hp(), 300);
}

TEST_F(BattleEntryTest, TheLevelUpCommandGivesSkillsOrPassivesWithTheirCountAndSlot) {
    setRows("PassiveSkill", R"({"74001": {"effectType": 13, "opportunity": 15, "logicalParams": [["15"]]}})");
    setRows("Skill", R"({"5001": {"skillType": 1, "group": 50, "target": 99002, "cdTime": 9000000},
                         "5101": {"skillType": 1, "group": 50, "target": 99002, "cdTime": 9000000}})");
    BattleLogicalControler& b = enterBattle();
    // One command serves both kinds: the fourth argument is 0 for the passive here and 1 for the
    // skill below. The passive's 20003 comes back as level 2.
    b.receiveUIHandle(BattleConst::call_battle_addBuffe, 74001, 20003, 0, 0);
    ASSERT_FALSE(car().passiveSkills.empty());
    EXPECT_EQ(car().passiveSkills.back()->skillId(), "74001");
    EXPECT_EQ(car().passiveSkills.back()->level, 2);
    b.receiveUIHandle(BattleConst::call_battle_addBuffe, 5001, 2, 1, 0);
    // Skill 5001 given with 2 ends up as 5101, so both rows have to be in the table. Reducing 5101
    // by 1 then removes it from the last place.
    EXPECT_EQ(car().normalSkills.back()->skillId(), "5101");
    b.receiveUIHandle(BattleConst::call_battle_reduceBuffe, 5101, 1, 1, 0);
    EXPECT_NE(car().normalSkills.back()->skillId(), "5101");
}

}  // namespace
}  // namespace cb
