/*
 * Plays one test module in a fresh application with a throwaway writable folder, then turns what
 * it threw or logged into "FAILED" lines and the exit code.
 */
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/ReplayRecorder.h"
#include "app/ScenarioHost.h"
#include "app/TemporaryFolder.h"

int main(int argc, char** argv) {
    cb::ApplicationOptions options;
    std::filesystem::path file, replayFile;
    int drawEvery = 0;
    bool inWindow = false;

    CLI::App commandLine(
        "Runs a test module in the game, headless unless asked. It fails by throwing, or by logging an error.",
        "scenario");
    commandLine.add_option("file", file, "The module; it may import \"native\" and \"host\"")
        ->required()
        ->check(CLI::ExistingFile);
    commandLine.add_option("--data", options.dataFolder, "The packaged data")->type_name("DIR");
    commandLine.add_option("--record", replayFile, "Writes what each frame of a battle did, to compare runs")
        ->type_name("FILE")
        ->check(cb::writableFile());
    commandLine.add_flag("--window", inWindow,
                         "Plays in a window on the real clock, as a player does (SDL_VIDEODRIVER=offscreen needs no "
                         "display)");
    commandLine.add_option("--draw-every", drawEvery, "Draws every Nth frame, though nobody sees it")->type_name("N");

    return cb::runProgram(commandLine, argc, argv, [&] {
        // Declared first, so it is destroyed last: the folder outlives the host and the
        // application that writes to it.
        const cb::TemporaryFolder writable;
        options.writableFolder = writable.path();
        options.headless = !inWindow;
        cb::ScenarioHost host;
        // Declared outside the block, because the text is needed after the application has gone.
        std::string thrown;
        {
            cb::Application application(options);
            std::optional<cb::ReplayRecorder> recorder;
            if (!replayFile.empty() || drawEvery > 0) {
                // Drawing alone also needs a recorder; its record then goes to the null device.
                recorder.emplace(replayFile.empty() ? "/dev/null" : replayFile, drawEvery);
            }
            thrown = host.runFile(file);
        }
        // Read after the block, so error lines logged while the application shuts down count too.
        // A thrown text is reported alone, without the logged lines.
        const std::vector<std::string> faults = thrown.empty() ? host.takeErrors() : std::vector{thrown};
        for (const std::string& fault : faults) std::fprintf(stderr, "FAILED: %s\n", fault.c_str());
        return faults.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
    });
}
