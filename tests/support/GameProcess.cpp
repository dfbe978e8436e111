#include "support/GameProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

namespace cb {

pid_t startGame(const std::filesystem::path& data, const std::filesystem::path& writable, int frames,
                std::vector<std::string> extraArguments) {
    std::vector<std::string> arguments = {
        BUILD_DIR "/bin/carbattle", "--headless", "--data", data.string(), "--writable", writable.string(), "--frames",
        std::to_string(frames)};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> words;
    for (std::string& argument : arguments) words.push_back(argument.data());
    words.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    if (posix_spawn(&child, words[0], &actions, nullptr, words.data(), environ) != 0) child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

}  // namespace cb
