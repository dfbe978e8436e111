#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace cb {

/// Where a started game's standard output and error go: each is thrown away when its path is empty.
struct GameOutput {
    std::filesystem::path output;
    std::filesystem::path errors;
};

/// Starts the packed game headless as a program of its own. Adds `extraArguments` to its data and writable folders
/// and its frame limit. Gives the process id, or -1 when it could not start.
pid_t startGame(const std::filesystem::path& data, const std::filesystem::path& writable, int frames,
                std::vector<std::string> extraArguments = {}, const GameOutput& to = {});

/// Waits for a game that `startGame` started to end. Gives its exit code, or -1 when a signal ended it.
int awaitGame(pid_t game);

}  // namespace cb
