/*
 * Follows the application from boot to stage, and from one restart to the next. The fixtures boot
 * it, after adding their own files where a test needs other content, and the tests then read the
 * captured console, the scene roots and the static state of the services. Order matters twice:
 * start-up and restart steps are compared in console order, and the console is cleared before an
 * action whose own lines are to be counted. The restart tests first leave traces in the services
 * and then check that none of them reaches the new run.
 */
#include <gmock/gmock.h>

#include "app/Application.h"
#include "app/Main.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Files.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/config/ConfigManager.h"
#include "framework/resources/ResourceManager.h"
#include "framework/script/JSEnvExpand.h"
#include "framework/services/LogsManager.h"
#include "framework/services/MessageManager.h"
#include "framework/services/PoolTools.h"
#include "framework/services/TimerManager.h"
#include "framework/utils/CommonUtil.h"
#include "support/AppFixture.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The lines of the console that hold one of the texts, in their order.
std::vector<std::string> linesWith(const ConsoleCapture& console, std::initializer_list<std::string_view> texts) {
    // The outer loop goes over the lines, so the result keeps the console's order and not that of
    // the texts. It holds the matched text rather than the whole line, which lets callers compare
    // it with plain literals. A line that holds two of the texts gives two entries.
    std::vector<std::string> found;
    for (const std::string& line : console.lines) {
        for (const std::string_view text : texts) {
            if (line.find(text) != std::string::npos) found.push_back(std::string(text));
        }
    }
    return found;
}

class StartUp : public AppFixture {};

TEST_F(StartUp, GoesFromTheStartSceneThroughTheScriptsToTheStage) {
    EXPECT_THAT(linesWith(console, {"persistentDataPath:", "__initStageAction", "处理器的频率:", "currentScene:"}),
                ElementsAre("persistentDataPath:", "__initStageAction", "处理器的频率:", "currentScene:"));
    EXPECT_EQ(countLogged("currentScene:StartScene"), 1);
    EXPECT_EQ(countLogged("__initStageActionError"), 0);
    EXPECT_TRUE(JSEnvExpand::isEnvExist());
    // The script's value comes back as JSON text, so the array is compared as a string.
    EXPECT_EQ(evaluate("[stageRoot.name, uiRoot.name]"), R"(["stageRoot","uiRoot"])");
    EXPECT_EQ(ResourceManager::Instance().currentSceneName, "StartScene");

    ASSERT_TRUE(Main::instance);
    MainInterface& main = *ResourceManager::mainCtn;
    EXPECT_EQ(main.tempRoot.get(), Scene::findRoot("tempRoot"));
    // Both uiRoot and stageRoot have a child called cacheCtn, so each is looked up through its own
    // root.
    EXPECT_EQ(main.uiCacheCtn.get(), Scene::findRoot("uiRoot")->findChild("cacheCtn"));
    EXPECT_EQ(main.model3dCacheCtn.get(), Scene::findRoot("stageRoot")->findChild("cacheCtn"));
    // The loading time has to be a whole number, so rounding must leave it unchanged.
    EXPECT_EQ(main.tsLoadingTime, std::round(main.tsLoadingTime));
    EXPECT_TRUE(ResourceManager::IsSingleModel("m_role"));
    // The lookup drops the trailing number and swaps the prefix: m_aoe_penhuoqiang2 belongs to
    // group_aoe_penhuoqiang.
    EXPECT_EQ(ResourceManager::GetABNameFormGroup("m_aoe_penhuoqiang2"), "group_aoe_penhuoqiang");
}

TEST_F(StartUp, WorksOutTheFoldersAndMakesTheDownloadFolder) {
    // The comparisons below are on strings, so both folders are normalised first; a leftover "."
    // or ".." would make equal folders differ.
    const std::string data = dataFolder().lexically_normal().string();
    const std::string writable = writableFolder().lexically_normal().string();
    EXPECT_EQ(ResourceManager::BUNDLE_PATH, "AssetsBoundles/android/");
    EXPECT_EQ(ResourceManager::assetPath, data + "/Assets/");
    EXPECT_EQ(ResourceManager::versionPath, data + "/Assets/AssetsBoundles/");
    EXPECT_EQ(ResourceManager::localAssetBundlePath, data + "/Assets/AssetsBoundles/android/");
    EXPECT_EQ(ResourceManager::persistentDataPath, writable);
    EXPECT_EQ(ResourceManager::persistentBundlePath, writable + "/GameRes/Assets/AssetsBoundles/android/");
    EXPECT_TRUE(std::filesystem::is_directory(ResourceManager::persistentBundlePath));
}

TEST_F(StartUp, TheFrameDriveCallsTheScriptsAndTheTimers) {
    runScript(R"(
        import { CommonUtil } from "native";
        globalThis.ticks = [];
        CommonUtil.timeManagerUpdate = () => ticks.push("update");
        CommonUtil.timeManagerUpdateLater = () => ticks.push("later");)");
    // The native callback is registered beside the script delegates to show that one frame drives
    // both.
    int timerTicks = 0;
    TimerManager::instance().registObjUpdate([&](const Value&) { ++timerTicks; });
    frames(2);
    // Two frames give four entries, the update delegate coming before the later one in both.
    EXPECT_EQ(evaluate("ticks"), R"(["update","later","update","later"])");
    EXPECT_EQ(timerTicks, 2);
}

class SceneGuard : public AppFixture {
protected:
    void SetUp() override {
        addFile("resources/Scenes/Elsewhere.template", R"({"children": [{"name": "nothing"}]})");
        boot();
    }
};

TEST_F(SceneGuard, AnotherActiveSceneLeadsBackToTheStartScene) {
    // Leaving the start scene also ends Main::instance, so Initialize has to bring back the scene
    // and the instance.
    Application::loadScene("Elsewhere");
    EXPECT_FALSE(Main::instance);
    // Drops the lines of the first boot, so that the counts below belong to Initialize alone.
    console.clear();
    Main::Initialize();
    EXPECT_EQ(countLogged("currentScene:Elsewhere"), 1);
    EXPECT_EQ(Scene::name(), "StartScene");
    EXPECT_TRUE(Main::instance);
    EXPECT_EQ(countLogged("__initStageAction"), 1);
}

class Restart : public AppFixture {
protected:
    static void restart() { ResourceManager::Instance().restartGame(); }
};

TEST_F(Restart, TearsDownInOrderAndStartsTheScriptsAgain) {
    struct Listener : IMessgae {
        int heard = 0;
        void receiveMessgae(std::string_view eventName, const Value&) override {
            // Adds 1 for the game's end and 0 for any other event.
            heard += eventName == "EVENT_GAMEDESTORY";
        }
    } listener;
    MessageManager::registMessage(MessageManager::EVENT_GAMEDESTORY, &listener);
    MessageManager::registMessage("other", &listener);
    PoolTools::setCacheValue("tag", "1");
    ConfigManager::InitHotCfgs(R"({"T": {}})");
    // Hidden on purpose, so that finding it active again proves that the restart did it.
    ResourceManager::__tempHideCtn->setActive(false);
    TimerManager::instance().add([](const Values&) {}, {}, 10, 5);
    CommonUtil::timeManagerOnGUI.add([] {});
    // The boot has logged __initStageAction already; without this the list below would hold it
    // twice.
    console.clear();

    restart();
    EXPECT_THAT(
        linesWith(console, {"restartGamestep_1", "restartGamestep_6", "restartGamestep_7", "__initStageAction"}),
        ElementsAre("restartGamestep_1", "restartGamestep_6", "restartGamestep_7", "__initStageAction"));
    // The event went out before the listeners were dropped: one call during the restart, and none
    // for the messages sent by hand afterwards.
    EXPECT_EQ(listener.heard, 1);
    MessageManager::sendMessage(MessageManager::EVENT_GAMEDESTORY);
    MessageManager::sendMessage("other");
    EXPECT_EQ(listener.heard, 1);
    EXPECT_TRUE(PoolTools::getCacheVale("tag").isNull());
    EXPECT_EQ(ConfigManager::hotCfg.dump(), "{}");
    EXPECT_TRUE(ResourceManager::__tempHideCtn->activeSelf());
    // Ids start at 1 in a fresh timer service. The timer added before the restart would have
    // pushed this one to a higher id.
    EXPECT_EQ(TimerManager::instance().add([](const Values&) {}, {}, 10, 5), 1);
    EXPECT_TRUE(JSEnvExpand::isEnvExist());
    EXPECT_TRUE(CommonUtil::timeManagerOnGUI.empty());
}

TEST_F(Restart, ARestartInsideTheTimersTickHandsTheNextFrameAFreshTimerService) {
    int calls = 0;
    const int firstId = TimerManager::instance().registObjUpdate([&](const Value&) { ++calls; });
    // Frame callbacks run newest first, so this one restarts the game before the counter
    // registered above has its turn, and the counter stays at 0.
    TimerManager::instance().registObjUpdate([](const Value&) { ResourceManager::Instance().restartGame(); });
    frames(1);
    EXPECT_EQ(countLogged("restartGamestep_7"), 1);
    EXPECT_EQ(calls, 0);
    frames(2);
    EXPECT_EQ(calls, 0);
    // Three frames have run, but the one with the restart inside it belongs to the old service;
    // the new one counts the two after it.
    EXPECT_EQ(TimerManager::instance().updateCount, 2);
    // Start-up registered as many as it did the first time.
    EXPECT_EQ(TimerManager::instance().registObjUpdate([](const Value&) {}), firstId);
}

TEST_F(Restart, ScriptDelegatesOfTheOldEnvironmentCountAsUnset) {
    runScript(R"(
        import { CommonUtil, MessageManager } from "native";
        CommonUtil.timeManagerUpdate = () => {};
        CommonUtil.timeManagerUpdateLater = () => {};
        MessageManager.tsDelegate = () => {};
        MessageManager.tsLogAction = () => {};)");
    // Makes sure that a delegate was really set, or the checks after the restart would pass
    // without proving anything.
    ASSERT_TRUE(CommonUtil::timeManagerUpdate);
    restart();
    EXPECT_FALSE(CommonUtil::timeManagerUpdate);
    EXPECT_FALSE(CommonUtil::timeManagerUpdateLater);
    EXPECT_FALSE(MessageManager::tsDelegate);
    EXPECT_FALSE(MessageManager::tsLogAction);
    EXPECT_TRUE(ResourceManager::initStageAction);  // the new first module set it again
    // From here on the native side has to manage without the delegates: a call to the scripts, a
    // log line and some frames, none of which may reach into the disposed environment.
    MessageManager::callTs("event", "payload");
    LogsManager::echo("still logs");
    frames(3);
    EXPECT_EQ(countLogged("echo:echo:still logs"), 1);
}

/// Its first module gives the stage a handler only while the native text slot does not say "skip".
class RestartWithoutAStage : public AppFixture {
protected:
    void SetUp() override {
        addFile("bundles/scriptab/Assets/Scripts/jssrc/behaviours.mjs", R"(
            import { MessageManager, ResourceManager } from "native";
            if (MessageManager.tempTSResultStr !== "skip") ResourceManager.initStageAction = () => {};)");
        boot();
    }
};

TEST_F(RestartWithoutAStage, TheOldEnvironmentsStageHandlerIsNotCalled) {
    // At the first boot the slot does not hold "skip", so the module sets its handler and the
    // stage starts normally.
    EXPECT_EQ(countLogged("__initStageAction"), 1);
    // The slot is a native static and keeps its value through the restart, so the new
    // environment's first module reads "skip" and sets no handler.
    MessageManager::tempTSResultStr = "skip";
    ResourceManager::Instance().restartGame();
    EXPECT_FALSE(ResourceManager::initStageAction);
    // The error line stands in for the handler call. Had the old handler been kept, it would have
    // been called although its environment is gone.
    EXPECT_EQ(countLogged("__initStageActionError"), 1);
    frames(2);
}

TEST_F(Restart, ADelayedRestartWaitsOneSecond) {
    runScript(R"(
        import { ResourceManager } from "native";
        ResourceManager.Instance.delayRestartGame();)");
    EXPECT_EQ(countLogged("echo:---readyToStartGame"), 1);
    // At sixty frames a second, 55 frames are about 917 ms and the ten more below make about 1083
    // ms, so the two checks lie on either side of the second.
    frames(55);
    EXPECT_EQ(countLogged("__reStartGame"), 0);
    frames(10);
    EXPECT_EQ(countLogged("__reStartGame"), 1);
    EXPECT_EQ(countLogged("restartGamestep_7"), 1);
}

TEST_F(Restart, TwentyInARowLeaveNothingBehind) {
    // The baseline is taken after two frames, the same as after each restart below, so that like
    // is compared with like.
    frames(2);
    const int roots = Scene::rootCount();
    const size_t openBundles = AssetBundle::allOpen().size();
    for (int run = 0; run < 20; ++run) {
        restart();
        frames(2);
        EXPECT_EQ(Scene::rootCount(), roots) << run;
        EXPECT_EQ(AssetBundle::allOpen().size(), openBundles) << run;
    }
    // One from the boot and twenty from the restarts.
    EXPECT_EQ(countLogged("__initStageAction"), 21);
    EXPECT_EQ(countLogged("__initStageActionError"), 0);
    EXPECT_THAT(takeErrors(), IsEmpty());
}

}  // namespace
}  // namespace cb
