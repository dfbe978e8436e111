#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/DesktopBridge.h"
#include "app/DesktopSdk.h"

namespace cb {

struct ApplicationOptions {
    /// No window or sound, and a virtual clock.
    bool headless = true;
    /// Empty: "data" beside the folder of the program.
    std::filesystem::path dataFolder;
    /// Empty: the user's folder for this game.
    std::filesystem::path writableFolder;
    /// A tool scene to open in place of the game.
    std::string scene;
    std::optional<int> debugPort;
};

/// The whole game on a desktop, started by the constructor and shut down by the destructor. `Engine` runs its frames.
/// There is one at a time.
class Application {
public:
    /// Throws `EngineError`.
    explicit Application(const ApplicationOptions& options);
    Application(const Application&) = delete;
    ~Application();

    /// Makes the components of every layer known to templates and scripts.
    static void registerTypes();
    /// Replaces the scene by the built-in template "Scenes/<name>". Throws `EngineError`.
    static void loadScene(std::string_view name);

    DesktopBridge phone;
    DesktopSdk sdk;

private:
    static void start(const ApplicationOptions& options);
    static void shutDown();
};

}  // namespace cb
