/*
 * Turns the command line into application options and plays the game until the engine stops, or
 * for a given number of frames; the last picture can be saved before the application goes.
 */
#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/Engine.h"

int main(int argc, char** argv) {
    cb::ApplicationOptions options{.headless = false};
    // Stays -1 when the option is absent; its range starts at 0, so a typed limit cannot be
    // mistaken for none.
    int frameLimit = -1;
    std::string screenshot;

    CLI::App commandLine("Steer the car with the mouse and outlast the waves.", "carbattle");
    commandLine.add_flag("--headless", options.headless, "No window or sound; frames of 1/60 s, as fast as they come");
    commandLine.add_option("--frames", frameLimit, "Stop after that many frames")
        ->check(CLI::Range(0, INT_MAX).description(""));
    commandLine.add_option("--screenshot", screenshot, "Save the last frame as a PNG file")
        ->type_name("FILE")
        ->check(cb::writableFile());
    commandLine.add_option("--data", options.dataFolder, "The packaged data")->type_name("DIR");
    commandLine.add_option("--writable", options.writableFolder, "Where settings and downloads go")->type_name("DIR");
    commandLine.add_option("--scene", options.scene, "Open a tool scene in place of the game")->type_name("NAME");
    commandLine.add_option("--debug-port", options.debugPort, "Let a script debugger attach on this local port")
        ->check(CLI::Range(1, 65535).description(""));

    return cb::runProgram(commandLine, argc, argv, [&] {
        cb::Application application(options);
        cb::Engine::run(frameLimit);
        // Has to come before the lambda returns, since `application` is destroyed there and the
        // last frame's scene with it.
        if (!screenshot.empty()) cb::Engine::screenshot(screenshot);
        return EXIT_SUCCESS;
    });
}
