#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include <CLI/CLI.hpp>

namespace cb {

/// A file that the program will write at the end of its run: its folder is made now, and a file must be possible in it,
/// so that a path that cannot be written fails before the run rather than after it.
inline CLI::Validator writableFile() {
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            std::error_code error;
            const std::filesystem::path file = std::filesystem::absolute(text, error);
            if (error || !file.has_filename()) return "cannot write \"" + text + "\": it names no file";
            std::filesystem::create_directories(file.parent_path(), error);
            if (error) return "cannot make the folder " + file.parent_path().string() + ": " + error.message();
            if (std::filesystem::is_directory(file, error)) return "cannot write " + file.string() + ": it is a folder";
            // Opened to add to, so that a file that is there keeps what it holds.
            const bool existed = std::filesystem::exists(file, error);
            const bool canWrite = std::ofstream(file, std::ios::app).is_open();
            if (!existed) std::filesystem::remove(file, error);
            return canWrite ? "" : "cannot write " + file.string();
        },
        "");
}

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
