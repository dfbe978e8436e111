#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Window;
union SDL_Event;

namespace cb {

/// The desktop's window and its OpenGL ES 3 context, which is current for as long as the window lives.
class Window {
public:
    /// Shrinks to fit a display that is too low, and keeps `Screen` up to date. Throws `EngineError`.
    Window(const std::string& title, int width, int height);
    /// A context alone, which needs no display. Throws `EngineError`.
    Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// Hands what the user did to `Input`. False when the window was closed.
    bool pollEvents();
    void present();

private:
    void startVideo();
    void open(const char* title, int width, int height, uint32_t flags);
    [[noreturn]] void fail(const char* what);
    void close();

    void measure();
    void handle(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);
    Vec2 toScreen(int x, int y) const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::vector<std::optional<int64_t>> _fingers;  ///< the system's id for each of ours
};

}  // namespace cb
