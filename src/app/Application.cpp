/*
 * Brings the whole game up in one process and takes it down again. `start` settles the folders and
 * registers the component types and the native module before the engine runs, then loads either
 * the requested scene or the start scene. `shutDown` stops the game first, then bundles, sound and
 * engine, and drops last what survives restarts. Both the destructor and a failed start end in
 * `shutDown`, so its first steps test whether there is anything to stop.
 */
#include "app/Application.h"

#include <fmt/format.h>

#include "app/Main.h"
#include "bindings/Bindings.h"
#include "engine/Engine.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/Mixer.h"
#include "engine/device/Device.h"
#include "engine/device/StoredSettings.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Scene.h"
#include "framework/config/ConfigManager.h"
#include "framework/resources/ResourceManager.h"
#include "framework/script/JSEnvExpand.h"
#include "framework/services/AudioManager.h"
#include "framework/services/NativeMessageReceiver.h"
#include "tools/ToolComponents.h"
#include "view/ViewComponents.h"
#include "view/camera/CameraTools.h"

namespace cb {

namespace {

// The appended "" gives the path a trailing separator, so that `parent_path` takes off that
// separator and not the last folder: "/opt/bin/../data" becomes "/opt/data/" and then "/opt/data".
std::string folderOr(const std::filesystem::path& chosen, const std::string& fallback) {
    const std::filesystem::path folder = chosen.empty() ? std::filesystem::path(fallback) : chosen;
    return (std::filesystem::absolute(folder) / "").lexically_normal().parent_path();
}

}  // namespace

Application::Application(const ApplicationOptions& options) {
    try {
        start(options);
    } catch (...) {
        // A constructor that throws gets no destructor call, so what `start` had set up is undone
        // here. `phone` and `sdk` are still alive at this point, as they are in the destructor.
        shutDown();
        throw;
    }
}

Application::~Application() {
    shutDown();
}

void Application::registerTypes() {
    Engine::registerTypes();
    ComponentTypes::add<AudioPlayer>("AudioPlayer");
    ComponentTypes::add<AudioManager>("AudioManager");
    ComponentTypes::add<NativeMessageReceiver>("NativeMessageReceiver");
    registerViewComponents();
    registerToolComponents();
    ComponentTypes::add<Main>("Main");
}

void Application::start(const ApplicationOptions& options) {
    Device::dataFolder = folderOr(options.dataFolder, Device::programFolder() + "/../data");
    Device::writableFolder = folderOr(options.writableFolder, Device::userFolder("carbattle"));
    JSEnvExpand::debuggerPort = options.debugPort;
    registerTypes();
    bindNativeModule();

    Engine::start({.headless = options.headless, .dataFolder = Device::dataFolder, .title = "Scrap Rally"});
    Engine::frameEnded.add(&StoredSettings::save);
    if (!options.headless) Mixer::open();

    // A requested scene ends the start here: `Main::Initialize` would replace it by the start
    // scene.
    if (!options.scene.empty()) return loadScene(options.scene);
    loadScene(Main::startScene);
    Main::Initialize();
}

void Application::shutDown() {
    ResourceManager& resources = ResourceManager::Instance();
    if (resources.goBoot || JSEnvExpand::isEnvExist()) resources.stopGame();
    if (resources.bundleManager) resources.bundleManager->UnloadAllBundles();
    Mixer::close();
    Engine::frameEnded.remove(&StoredSettings::save);
    Engine::shutdown();
    // The frame hook is already gone, so this catches settings changed since the last frame ended
    // or during the shutdown itself.
    StoredSettings::save();
    // What restarts keep belongs to this application alone, so that another may start in the same process.
    CameraTools::onApplicationEnd();
    ConfigManager::onApplicationEnd();
}

void Application::loadScene(std::string_view name) {
    const auto scene = Resources::load<ObjectTemplate>(fmt::format("Scenes/{}", name));
    if (!scene) throw EngineError(fmt::format("no scene \"{}\" in {}", name, Device::dataFolder));
    Scene::load(name, scene->root());
}

}  // namespace cb
