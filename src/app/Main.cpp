/*
 * Ties the framework to the battle and view layers and drives the game frame by frame. The first
 * `Main` created installs itself and its hooks in `ResourceManager`, then lets that start the
 * game. From then on the update hooks pass each frame to the scripts and timers. The other
 * overrides are start-up and clean-up steps, offered through `MainInterface`, that forward to the
 * battle and view classes.
 */
#include "app/Main.h"

#include <fmt/format.h>

#include "app/Application.h"
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleSceneManager.h"
#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "framework/resources/ResourceConst.h"
#include "framework/resources/ResourceManager.h"
#include "framework/script/JSEnvExpand.h"
#include "framework/services/LogsManager.h"
#include "framework/services/MessageManager.h"
#include "framework/services/TimerManager.h"
#include "framework/utils/CommonUtil.h"
#include "view/animation/SpineExpand.h"
#include "view/animation/SpriteFrameManager.h"
#include "view/camera/CameraTools.h"
#include "view/color/ShaderTools.h"
#include "view/screen/DevicePerformanceUtil.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

namespace {

constexpr int framesPerSecond = 60;

}  // namespace

void Main::Initialize() {
    Console::log("currentScene:" + Scene::name());
    if (Scene::name() != startScene) Application::loadScene(startScene);
}

// A further `Main` switches itself off before it touches any shared state, so `instance` and
// `mainCtn` keep pointing to the first.
void Main::onCreate() {
    // A script can add or copy any component, but the game starts only once.
    if (instance) return setEnabled(false);

    // Sent before the resources are started, so it says that this component exists, not that the
    // game is ready.
    MessageManager::callNative(MessageManager::EVENT_LOADING_END);
    instance = this;
    // Comes before `Init` and `checkInitGame`, so that `ResourceManager` has its container and the
    // bundle naming functions from its first step.
    doBeforeInit();
    Console::log(fmt::format("当前网络状态：{}", Device::nameOf(Device::facts().reachability)));

    ResourceManager& resources = ResourceManager::Instance();
    resources.Init(object());
    resources.onGameDestoryCallBack = {this, &Main::onGameDestory};
    resources.checkInitGame();

    Engine::targetFrameRate = framesPerSecond;
    LogsManager::echo(fmt::format("处理器的频率:{}", Device::facts().processorFrequency));
}

void Main::onDestroy() {
    // A duplicate that is destroyed must not clear the pointer to the `Main` that runs the game.
    if (ResourceManager::mainCtn == this) ResourceManager::mainCtn = nullptr;
}

// The two functions are static and stay valid after this component is gone; `mainCtn` points to
// the component itself, so `onDestroy` has to clear it.
void Main::doBeforeInit() {
    ResourceManager::mainCtn = this;
    ResourceManager::IsSingleModel = &ResourceConst::IsSingleModel;
    ResourceManager::GetABNameFormGroup = &ResourceConst::GetABNameFormGroup;
}

void Main::initSpriteFrames() {
    SpriteFrameManager::init();
}

void Main::doAfterInit() {
    BattleSceneManager::init();
}

void Main::startOrientationWatch() {
    DevicePerformanceUtil::startCheckScreenDeviceOrientation();
}

// Reached through the callback that `onCreate` sets. It ends the battle side only; the views are
// cleared by `destroyViews`.
void Main::onGameDestory() {
    BattleSceneManager::onGameDestory();
    BattleFunc::onGameDestory();
}

void Main::destroyViews() {
    ShaderTools::onGameDestory();
    SpineExpand::onGameDestory();
    ViewTools::destoryViewChild(uiCacheCtn.get(), false);
    ViewTools::destoryViewChild(model3dCacheCtn.get(), false);
    ViewTools::destoryViewChild(ViewTools::getChildTransForm(stageRoot.get(), "sceneRoot"), false);
    ViewTools::destoryViewChild(ViewTools::getChildTransForm(uiRoot.get(), "rootLayer"), true);
    // Told last, since the clearing above still goes through `ViewTools`.
    ViewTools::onGameDestory();
}

void Main::resetCameraTools() {
    CameraTools::onGameDestory();
}

void Main::clearSpriteFrames() {
    SpriteFrameManager::onGameDestory();
}

void Main::LowQuality() {
    QualitySettings::level = 0;
    for (int i = 0; i < Scene::rootCount(); ++i) {
        // Destroys the whole object that carries the light, so other components on that object go
        // with it.
        for (Light* light : Scene::rootAt(i)->getComponentsInChildren<Light>()) light->object().destroy();
    }
}

void Main::onUpdate() {
    // The environment is absent before the game starts and after it stops; the timers below run
    // all the same.
    if (JSEnvExpand::isEnvExist()) JSEnvExpand::globalEnv->tick();
    CommonUtil::timeManagerUpdate();
    TimerManager::instance().tickHandler(Time::deltaTime);
}

void Main::onLateUpdate() {
    CommonUtil::timeManagerUpdateLater();
    TimerManager::instance().tickHandleLater(Time::deltaTime);
}

void Main::onGui() {
    CommonUtil::timeManagerOnGUI();
}

}  // namespace cb
