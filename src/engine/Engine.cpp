/*
 * Starts, drives and stops the engine. start registers the types, opens the data and sets up the
 * state; run then repeats step until something quits or the frame limit is reached; shutdown
 * clears what was built up. A step waits for its time, refreshes input, runs the passes in a fixed
 * order and, with a window, draws. The shared EngineState holds the quit flag, the first failure,
 * the frame times and the display.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include <fmt/format.h>

#include "engine/Window.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "engine/net/HttpRequest.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Graphics.h"
#include "engine/render/Gui.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTypes.h"

namespace cb {

namespace {

constexpr const char* physicsSettingsName = "PhysicsSettings.json";
constexpr int standardFrameRate = 60;
/// After a longer stall the game goes on from where it was, in place of jumping ahead.
constexpr double longestFrameMs = 250;

/// Headless, it is opened by the first capture.
struct Display {
    // Members are built in this order and destroyed in reverse, so the window exists before the
    // graphics and outlives them.
    Window window;
    Graphics graphics;
};

struct EngineState {
    bool isHeadless = true;
    bool isQuitting = false;
    std::string failure;
    double lastFrameMs = 0;
    double nextFrameMs = 0;
    std::unique_ptr<Display> display;
};

EngineState& state = *new EngineState;  // never destroyed: at exit, the graphics driver may have gone first

void openData(const std::filesystem::path& folder) {
    if (!Resources::open(folder)) throw EngineError(fmt::format("no packaged data in {}", folder.string()));
    try {
        // The settings are optional: without the file, physics is not configured here. Text that
        // can't be parsed stops the start with an error that names the file.
        if (const auto settings = Resources::load<TextAsset>(physicsSettingsName)) {
            Physics2D::configure(Json::parse(settings->text));
        }
    } catch (const JsonError& error) {
        throw EngineError(fmt::format("{}: {}", physicsSettingsName, error.what()));
    }
}

/// Gives the milliseconds since the last frame began.
double awaitFrame() {
    // Virtual time never sleeps and ignores targetFrameRate: each frame advances by 1000 / 60,
    // about 16.67 ms, so runs are repeatable in their timing.
    if (Clock::isVirtual()) {
        constexpr double frameMs = 1000.0 / standardFrameRate;
        Clock::advance(frameMs);
        return frameMs;
    }

    // A target of 0 or less means the standard rate. A target of 30 gives 33.3 ms.
    const double frameMs = 1000.0 / (Engine::targetFrameRate > 0 ? Engine::targetFrameRate : standardFrameRate);
    // When the frame is already late the duration is negative and the sleep returns at once.
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(state.nextFrameMs - Clock::nowMs()));
    const double now = Clock::nowMs();
    // Frames keep to a grid, so oversleeping does not add up; but those that were missed are not made up for.
    state.nextFrameMs = std::max(state.nextFrameMs + frameMs, now);
    // lastFrameMs takes the real time even when the result is capped, so the excess is dropped for
    // good: 400 ms since the last frame counts as 250, and the next frame is measured from now.
    return std::min(now - std::exchange(state.lastFrameMs, now), longestFrameMs);
}

// The order matters. Tweens and animation come after Update, so LateUpdate sees what they changed
// in this frame, and Gui comes after all of them.
void runPasses() {
    HttpRequest::advanceAll();
    EventSystem::update();
    Physics3D::step();
    Scene::run(Pass::Update);
    Tweens::update(Time::deltaTime);
    Scene::run(Pass::Animate);
    Scene::run(Pass::LateUpdate);
    Scene::run(Pass::Gui);
    Scene::endFrame();
}

}  // namespace

void Engine::registerTypes() {
    Assets::addBasicKinds();
    registerRenderTypes();
    registerPhysicsComponents();
    registerAnimationTypes();
    registerUiTypes();
}

void Engine::start(const EngineOptions& options) {
    // Types are registered before the data is opened. If openData throws, the state is still
    // untouched and no window has been opened.
    registerTypes();
    if (!options.dataFolder.empty()) openData(options.dataFolder);

    // Replaces the whole state, so a quit or failure left from an earlier run doesn't end the new
    // one.
    state = {.isHeadless = options.headless};
    Texture::decodesAhead = !options.headless;
    Screen::width = options.width;
    Screen::height = options.height;
    if (!options.headless) {
        state.display.reset(new Display{Window(options.title, options.width, options.height)});
    } else if (!Clock::isVirtual()) {
        Clock::useVirtualTime();
    }
    // Taken last, after the clock may have been switched and the window opened. Otherwise the
    // first frame would count the time spent opening, or compare readings of two clocks.
    state.lastFrameMs = state.nextFrameMs = Clock::nowMs();
}

void Engine::shutdown() {
    Scene::clear();
    Physics2D::startAfresh();
    Tweens::clear();
    Resources::close();
    Input::reset();
    EventSystem::reset();
    Gui::beginFrame();
    Texture::decodesAhead = false;
    // Comes last because it destroys the display, which thus still exists while the scene and
    // resources are being cleared.
    state = {};
}

bool Engine::isHeadless() {
    return state.isHeadless;
}

void Engine::step() {
    Time::beginFrame(static_cast<float>(awaitFrame() / 1000));
    // Closing the window only sets the flag, so the current step still runs to its end.
    if (!state.isHeadless && !state.display->window.pollEvents()) quit();
    Input::beginFrame();
    Keyboard::beginFrame();
    Gui::beginFrame();

    // Time and input are already set for the frame here. frameEnded comes before drawing, so what
    // it changes can still show in this frame.
    frameBegan();
    runPasses();
    frameEnded();

    // A headless step never draws, even after a capture has created a display.
    if (state.isHeadless) return;
    state.display->graphics.drawToWindow();
    state.display->window.present();
}

void Engine::run(int frameLimit) {
    // The limit is tested for equality: 0 runs no frame, and a negative limit is never met, so the
    // loop lasts until quit. The 64-bit counter keeps such a run from overflowing.
    for (int64_t frame = 0; !state.isQuitting && frame != frameLimit; ++frame) step();
    // A failure surfaces here, after the frame in which it was reported has finished.
    if (!state.failure.empty()) throw EngineError(state.failure);
}

void Engine::quit() {
    state.isQuitting = true;
}

void Engine::fail(std::string reason) {
    state.isQuitting = true;
    // The first reason is kept, since later failures often follow from it. An empty reason quits
    // without an error from run.
    if (state.failure.empty()) state.failure = std::move(reason);
}

bool Engine::isQuitting() {
    return state.isQuitting;
}

Bitmap Engine::capture() {
    if (!state.display) state.display = std::make_unique<Display>();
    return state.display->graphics.drawToBitmap();
}

void Engine::screenshot(const std::filesystem::path& file) {
    if (!writeFile(file, capture().encodePng())) throw EngineError(fmt::format("cannot write {}", file.string()));
}

// Gives 0 while there is no display, as in a headless run before its first capture.
int Engine::drawCalls() {
    return state.display ? state.display->graphics.drawCalls() : 0;
}

}  // namespace cb
