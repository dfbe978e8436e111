#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace cb {

/// Starts the packed game headless as a program of its own, with its output thrown away. Adds `extraArguments` to
/// its data and writable folders and its frame limit. Gives the process id, or -1 when it could not start.
pid_t startGame(const std::filesystem::path& data, const std::filesystem::path& writable, int frames,
                std::vector<std::string> extraArguments = {});

}  // namespace cb
