/*
 * Runs the real program as a separate process and judges it from outside, by its exit code, its
 * error lines and a marker that its scripts print. Its two outputs go to files in a temporary
 * folder, which are read only once the process has ended. The refusals tested here must come
 * before any script runs.
 */
#include <cstdlib>
#include <functional>

#include <gmock/gmock.h>

#include "engine/core/Files.h"
#include "engine/core/Strings.h"
#include "support/AppFixture.h"
#include "support/GameProcess.h"

namespace cb {
namespace {

namespace fs = std::filesystem;

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

/// The game's own program, run on the packed test content.
class CommandLine : public AppFixture {
protected:
    void SetUp() override { pack(); }

    struct Outcome {
        int exitCode = -1;
        std::vector<std::string> errors;  ///< the lines of its error output
        bool hasStarted = false;          ///< whether its scripts ran
    };

    /// Runs it headless for a few frames with `arguments` added.
    Outcome run(const std::vector<std::string>& arguments) const {
        const GameOutput to{.output = _outputs.path() / "output.txt", .errors = _outputs.path() / "errors.txt"};
        Outcome outcome{.exitCode = awaitGame(startGame(dataFolder(), writableFolder(), 3, arguments, to))};
        // Empty lines are dropped, so the line break that ends a message does not count as another
        // error: "a\n" gives one line. A file that cannot be read counts as no errors.
        for (const std::string& line : split(readFile(to.errors).value_or(""), "\n")) {
            if (!line.empty()) outcome.errors.push_back(line);
        }
        outcome.hasStarted = containsText(readFile(to.output).value_or(""), "__initStageAction");
        return outcome;
    }

    /// The packaged file of a bundle.
    fs::path packagedBundle(std::string_view name) const {
        for (const auto& entry : fs::directory_iterator(dataFolder() / "Assets/AssetsBoundles/android")) {
            // The underscore ends the name, so that "shader" does not match a bundle whose name
            // merely begins that way. Without a match the result is an empty path.
            if (entry.path().filename().string().starts_with(std::string(name) + "_")) return entry.path();
        }
        return {};
    }

private:
    TemporaryFolder _outputs;
};

TEST_F(CommandLine, AScreenshotMakesItsFoldersAndOneThatCannotBeWrittenFailsBeforeTheGameStarts) {
    const fs::path shot = writableFolder() / "new/folders/shot.png";
    const Outcome made = run({"--screenshot", shot.string()});
    EXPECT_EQ(made.exitCode, 0);
    EXPECT_THAT(made.errors, IsEmpty());
    // A PNG file begins with the byte 0x89 and the letters PNG. The escape ends before the P,
    // which is no hexadecimal digit.
    EXPECT_THAT(readFile(shot).value_or(""), StartsWith("\x89PNG"));

    // A plain file where the first path below needs a folder. Its text is compared at the end, so
    // a refused run must not have overwritten it.
    ASSERT_TRUE(writeFile(writableFolder() / "a file", "kept"));
    // In turn: a parent that is a file, a folder itself, a place where no file can be created, an
    // empty path, and a path ending in a slash, whose folder exists since the first run.
    for (const fs::path& path : {writableFolder() / "a file/shot.png", writableFolder(), fs::path("/proc/shot.png"),
                                 fs::path(), writableFolder() / "new/"}) {
        SCOPED_TRACE(path.string());
        const Outcome refused = run({"--screenshot", path.string()});
        EXPECT_EQ(refused.exitCode, EXIT_FAILURE);
        EXPECT_THAT(refused.errors, ElementsAre(StartsWith("carbattle: --screenshot: cannot")));
        EXPECT_FALSE(refused.hasStarted);
    }
    EXPECT_EQ(readFile(writableFolder() / "a file"), "kept");
}

TEST_F(CommandLine, PackagedDataThatCannotBeReadIsOneLineAfterTheBundlesOwnAndAFailure) {
    const fs::path scripts = packagedBundle("scriptab");
    ASSERT_FALSE(scripts.empty());
    // Taken before any damage, for its size: the zeroed bundle is as long as the real one, so only
    // its content can give it away.
    const std::string whole = readFile(scripts).value();
    struct Case {
        std::string name;
        std::function<void()> damage;
        std::string line;  ///< how the last line begins
    };
    const Case cases[] = {
        {"scripts zeroed", [&] { writeFile(scripts, std::string(whole.size(), '\0')); },
         "carbattle: the scripts cannot be read from"},
        {"scripts gone", [&] { fs::remove(scripts); }, "carbattle: the scripts cannot be read from"},
        {"scripts without their first module",
         [&] { writeFile(scripts, readFile(packagedBundle("shader")).value_or("")); },
         "carbattle: the scripts cannot be read from"},
        {"resources cut short",
         [&] {
             // Keeps the first 99 bytes, so the file is there but incomplete. The reading is
             // finished before `writeFile` begins on the same path.
             writeFile(dataFolder() / "resources.bundle", readFile(dataFolder() / "resources.bundle")->substr(0, 99));
         },
         "carbattle: no packaged data in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the damage of the case before, so it must come before `damage`.
        pack();
        c.damage();
        const Outcome outcome = run({});
        EXPECT_EQ(outcome.exitCode, EXIT_FAILURE);
        ASSERT_FALSE(outcome.errors.empty());
        EXPECT_THAT(outcome.errors.back(), StartsWith(c.line));
        // Leaves room for one line from the bundle ahead of the program's own, which must be the
        // last.
        EXPECT_LE(outcome.errors.size(), 2);
        EXPECT_FALSE(outcome.hasStarted);
    }
}

}  // namespace
}  // namespace cb
