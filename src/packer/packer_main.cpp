/*
 * Runs the packer from the command line and reports the outcome as its exit code: 0 for success or
 * help, 1 for a `PackError`, whose message goes to stderr, and 2 for wrong arguments.
 */
#include <cstdio>
#include <string_view>

#include <fmt/format.h>

#include "packer/Packer.h"

int main(int argc, char** argv) {
    constexpr std::string_view usage = "Usage: packer CONTENT_DIR OUT_DIR\n";
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        fmt::print("{}Packs the game's content into bundles, with their manifest and version list.\n", usage);
        return 0;
    }
    if (argc != 3) {
        fmt::print(stderr, "{}", usage);
        return 2;
    }

    try {
        cb::packContent(argv[1], argv[2]);
        return 0;
    } catch (const cb::PackError& error) {
        fmt::print(stderr, "packer: {}\n", error.what());
        return 1;
    }
}
