/*
 * Wraps one SDL window with an OpenGL ES 3 context and turns SDL's events into the engine's input.
 * Both constructors start the video system and then share `open`; a failure on the way goes
 * through `fail`, which cleans up before it throws. `pollEvents` drains SDL's queue through
 * `handle`, which passes mouse, touch and key events on to the queues of `Input` and `Keyboard`.
 * Positions are converted with the size that `measure` last stored in `Screen`, so that size has
 * to follow the window.
 */
#include "engine/Window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <link.h>

#include "engine/core/EngineError.h"
#include "engine/core/Lists.h"
#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "engine/render/Screen.h"

namespace cb {

namespace {

/// Pixels of the display that are left to the title bar.
constexpr int frameAllowance = 40;

std::optional<MouseButton> buttonOf(int systemButton) {
    switch (systemButton) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

// Printable characters are not queued here: they arrive as SDL_TEXTINPUT, already composed by the
// system. C and V count only with Ctrl or the GUI key held, and neither has a case in the switch,
// so a shortcut queues one key.
void queueKey(const SDL_Keysym& pressed) {
    const bool isShortcut = (pressed.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    if (isShortcut && pressed.sym == SDLK_c) Keyboard::queue(Key::Copy);
    if (isShortcut && pressed.sym == SDLK_v) Keyboard::queue(Key::Paste);
    switch (pressed.sym) {
        case SDLK_BACKSPACE: return Keyboard::queue(Key::Backspace);
        case SDLK_DELETE: return Keyboard::queue(Key::Delete);
        case SDLK_LEFT: return Keyboard::queue(Key::Left);
        case SDLK_RIGHT: return Keyboard::queue(Key::Right);
        case SDLK_UP: return Keyboard::queue(Key::Up);
        case SDLK_DOWN: return Keyboard::queue(Key::Down);
        case SDLK_HOME: return Keyboard::queue(Key::Home);
        case SDLK_END: return Keyboard::queue(Key::End);
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Keyboard::queue(Key::Enter);
        case SDLK_ESCAPE: return Keyboard::queue(Key::Escape);
        default: return;
    }
}

/// The display system opens its GL driver libraries with the context and closes them with it. Closing them would
/// hide from the leak checker where the drivers' own memory came from, so every library stays loaded until the end.
void keepDriversLoaded() {
    // RTLD_NOLOAD loads nothing new; with RTLD_NODELETE it only marks a library that is already in
    // memory as one never to unload. The main program is listed with an empty name and is skipped.
    // Returning 0 lets the walk go on.
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void*) {
            if (library->dlpi_name[0] != '\0') dlopen(library->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace

Window::Window(const std::string& title, int width, int height) {
    startVideo();
    // Without a display SDL settles for this driver, and the game would run unseen.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_SetError("there is no display");
        fail("open a window");
    }

    // The rectangle starts at zero, so if the bounds cannot be read, `room` is -40 and the asked
    // size stands. Otherwise the width shrinks in proportion: 1080 x 1920 with 1040 usable rows
    // has room for 1000, and opens at 562 x 1000.
    SDL_Rect display{};
    SDL_GetDisplayUsableBounds(0, &display);
    if (const int room = display.h - frameAllowance; room > 0 && room < height) {
        width = width * room / height;
        height = room;
    }
    open(title.c_str(), width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // Swapping buffers does not wait for the display, so the pace of the frames has to be kept
    // elsewhere.
    SDL_GL_SetSwapInterval(0);
    measure();
}

Window::Window() {
    // The override priority beats an SDL_VIDEODRIVER set in the environment. The hint is reset
    // once the driver has been chosen, so that a window opened later in the same process picks its
    // driver normally.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    startVideo();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    open("", 1, 1, SDL_WINDOW_HIDDEN);
}

Window::~Window() {
    close();
}

void Window::startVideo() {
    // Hints go in before the video system starts, since some are read only then. Without SDL's
    // signal handlers Ctrl+C ends the process as usual; a touch does not arrive a second time as
    // mouse events; and the click that focuses the window also reaches the game.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("start the video system");
}

void Window::open(const char* title, int width, int height, uint32_t flags) {
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr buffer : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(buffer, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    _window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags | SDL_WINDOW_OPENGL);
    if (!_window) fail("open a window");
    _context = SDL_GL_CreateContext(_window);
    if (!_context) fail("start OpenGL ES 3");
    keepDriversLoaded();
}

// Formats the message before closing, because the calls in `close` may replace SDL's last error.
// It has to close by itself: the destructor does not run for an object whose constructor throws.
void Window::fail(const char* what) {
    const std::string message = fmt::format("cannot {}: {}", what, SDL_GetError());
    close();
    throw EngineError(message);
}

// Also runs when `open` got only part of the way, hence the null checks. The context goes before
// the window it was made for.
void Window::close() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Takes the size in pixels, which on a high-density display is larger than the window's own size.
// A square counts as portrait.
void Window::measure() {
    SDL_GL_GetDrawableSize(_window, &Screen::width, &Screen::height);
    Screen::orientation =
        Screen::width > Screen::height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

bool Window::pollEvents() {
    (Screen::neverSleep ? SDL_DisableScreenSaver : SDL_EnableScreenSaver)();

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Returns at once, leaving the events behind this one in SDL's queue.
        if (event.type == SDL_QUIT) return false;
        handle(event);
    }
    return true;
}

void Window::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT: return measure();
        case SDL_MOUSEMOTION: return Input::queueMouseMove(toScreen(event.motion.x, event.motion.y));
        case SDL_MOUSEWHEEL: return Input::queueScroll(event.wheel.preciseY);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (const auto button = buttonOf(event.button.button)) {
                Input::queueMouseButton(*button, event.button.state, toScreen(event.button.x, event.button.y));
            }
            return;
        case SDL_KEYDOWN: return queueKey(event.key.keysym);
        case SDL_TEXTINPUT: return Keyboard::queue(Key::Text, event.text.text);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return handleFinger(event);
        default: return;
    }
}

void Window::handleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // Trackpads report fingers too, but those do not point at a place on the screen.
    if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;

    const bool begins = event.type == SDL_FINGERDOWN, ends = event.type == SDL_FINGERUP;
    // A finger's index is its id for the game, so a slot is emptied when the finger lifts, never
    // erased. With fingers in slots 0 and 1, lifting the first frees 0 for the next one, while the
    // second keeps 1. Movement of a finger that has no slot is dropped.
    if (begins && !contains(_fingers, std::nullopt)) _fingers.emplace_back();
    const int id = begins ? indexOf(_fingers, std::nullopt) : indexOf(_fingers, finger.fingerId);
    if (id < 0) return;
    _fingers[id] = ends ? std::nullopt : std::optional(finger.fingerId);

    const TouchPhase phase = begins ? TouchPhase::Began : ends ? TouchPhase::Ended : TouchPhase::Moved;
    // SDL gives finger positions as fractions of the window with y downwards; the screen's y
    // points up.
    Input::queueTouch(phase, Vec2(finger.x, 1 - finger.y) * Screen::size(), id);
}

// Goes from window units with y down to pixels with y up. In an 800 x 600 window with 1600 x 1200
// pixels, the bottom row, y = 599, becomes 0, and x = 400 becomes 800.
Vec2 Window::toScreen(int x, int y) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    return Vec2(x, height - 1 - y) * Screen::size() / Vec2(width, height);
}

void Window::present() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace cb
