/*
 * Spawns the game's executable with its own arguments and environment, and later collects its exit
 * code. `startGame` hands over null-terminated arrays of pointers into strings that have to live,
 * unchanged, until the spawn returns. The process id it gives goes to `awaitGame` once, which
 * blocks until that child ends.
 */
#include "support/GameProcess.h"

#include <cstdlib>
#include <string_view>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cb {

namespace {

constexpr std::string_view sanitizerVariable = "ASAN_OPTIONS=";

/// The game's own program lacks the test programs' sanitizer options (support/AllocationCounter.cpp), so it is given
/// the same one, as the scenarios are, after any that this process was given.
std::string sanitizerSetting() {
    constexpr std::string_view testOptions = "intercept_tls_get_addr=0";
    const std::string given = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    // With "a=1" given, the result is "ASAN_OPTIONS=a=1:intercept_tls_get_addr=0"; of two settings
    // of one option, the later wins.
    return std::string(sanitizerVariable) + (given.empty() ? "" : given + ":") + std::string(testOptions);
}

void sendTo(posix_spawn_file_actions_t& actions, int stream, const std::filesystem::path& file) {
    const char* path = file.empty() ? "/dev/null" : file.c_str();
    posix_spawn_file_actions_addopen(&actions, stream, path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
}

}  // namespace

pid_t startGame(const std::filesystem::path& data, const std::filesystem::path& writable, int frames,
                std::vector<std::string> extraArguments, const GameOutput& to) {
    std::vector<std::string> arguments = {
        BUILD_DIR "/bin/carbattle", "--headless", "--data", data.string(), "--writable", writable.string(), "--frames",
        std::to_string(frames)};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> words;
    for (std::string& argument : arguments) words.push_back(argument.data());
    words.push_back(nullptr);

    std::string sanitizer = sanitizerSetting();
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) {
        // Leaves out the inherited entry, since the child could read either one of two with the
        // same name.
        if (!std::string_view(*variable).starts_with(sanitizerVariable)) environment.push_back(*variable);
    }
    environment.push_back(sanitizer.data());
    environment.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    sendTo(actions, STDOUT_FILENO, to.output);
    sendTo(actions, STDERR_FILENO, to.errors);
    pid_t child = -1;
    // The id is unspecified after a failed spawn, so it is set back to -1.
    if (posix_spawn(&child, words[0], &actions, nullptr, words.data(), environment.data()) != 0) child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

int awaitGame(pid_t game) {
    int status = 0;
    // The check comes first because `waitpid` takes -1 and 0 as "any child" and would collect
    // another process.
    if (game <= 0 || waitpid(game, &status, 0) != game) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace cb
