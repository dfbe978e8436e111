#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>

#include <CLI/CLI.hpp>

namespace cb {

/// Parses the arguments and gives the exit code of `run()`. A bad option, or an exception, is one line and a failure.
template <class Run>
int runProgram(CLI::App& commandLine, int argc, char** argv, Run run) {
    try {
        commandLine.parse(argc, argv);
        return run();
    } catch (const CLI::Success& help) {
        return commandLine.exit(help);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", commandLine.get_name().c_str(), failure.what());
        return EXIT_FAILURE;
    }
}

}  // namespace cb
