/*
 * Runs a script as a child whose standard input and output are both one end of a socket pair. The
 * constructor blocks until the greeting line has come, so a test can read the ports at once.
 */
#include "support/LoopbackServer.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cb {

LoopbackServer::LoopbackServer(const std::string& script, std::vector<std::string> arguments) {
    // The system's own Python, which is the one that sees the system's packages.
    arguments.insert(arguments.begin(), {"/usr/bin/python3", "-B", SOURCE_DIR "/" + script});
    std::vector<char*> words;
    for (std::string& argument : arguments) words.push_back(argument.data());
    words.push_back(nullptr);

    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("no socket pair");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn(&_process, words[0], &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the child's end too, the read below would not see the end of a
    // script that died early.
    close(ends[1]);
    _channel = ends[0];

    std::string line;
    for (char byte = 0; read(_channel, &byte, 1) == 1 && byte != '\n';) line += byte;
    greeting = Json::tryParse(line);
    if (greeting.isNull()) throw std::runtime_error(script + " did not start");
}

LoopbackServer::~LoopbackServer() {
    // Closing comes first: it is what makes the script exit, and the wait would otherwise hang.
    close(_channel);
    waitpid(_process, nullptr, 0);
}

}  // namespace cb
