#pragma once

#include <filesystem>
#include <string>

#include "engine/assets/Bitmap.h"
#include "engine/core/Delegate.h"
#include "engine/core/EngineError.h"
#include "engine/render/Screen.h"

namespace cb {

struct EngineOptions {
    /// No window; a virtual clock that advances 1/60 s a frame; nothing is drawn but for `capture`.
    bool headless = true;
    /// The packaged data, whose built-in resources are opened. Empty: there are none.
    std::filesystem::path dataFolder;
    std::string title;
    int width = Screen::defaultWidth;
    int height = Screen::defaultHeight;
};

/// The frame loop. A frame reads the input, runs the scene's passes, carries out its `destroy` calls and draws.
class Engine {
public:
    /// Frames a second that a window is held to, whatever its display does.
    static inline int targetFrameRate = 60;

    /// After the input is read and before the first pass; and after the last pass, before drawing.
    static inline Event<> frameBegan;
    static inline Event<> frameEnded;

    /// Makes the engine's components and kinds of asset known. `start` does it too.
    static void registerTypes();

    /// Throws `EngineError`.
    static void start(const EngineOptions& options = {});
    /// Destroys the scene and closes the window. The engine may be started again.
    static void shutdown();
    static bool isHeadless();

    /// One frame. With a window, it first waits until the frame is due.
    static void step();
    /// Steps until `quit`, the window is closed or, unless it is negative, `frameLimit` frames have run. Throws
    /// `EngineError` after `fail`.
    static void run(int frameLimit = -1);
    static void quit();
    static bool isQuitting();
    /// Quits, and has `run` throw an `EngineError` with the reason when it returns: for a fault that leaves nothing
    /// to play, found where an exception would not reach the caller of `run`. The first reason stays.
    static void fail(std::string reason);

    /// The scene as it stands, at the screen's size. Works headless too. Throws `EngineError`.
    static Bitmap capture();
    /// Saves `capture` as a PNG file. Throws `EngineError`.
    static void screenshot(const std::filesystem::path& file);
    /// Of the last frame that was drawn.
    static int drawCalls();
};

}  // namespace cb
