/*
 * Binds a small family of native classes to a script module and runs script text against it,
 * judging mainly by what the console captured. The bindings are made once for the suite, while an
 * environment with in-memory files is built for each test. Scripts reach native state through
 * globals: an object owned by C++, a kept value and a callback. The tests go through argument
 * conversion, errors in both directions, the clock, modules and promises, and the lifetime of
 * shared objects.
 */
#include <cmath>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/script/Binder.h"
#include "engine/script/ScriptEnvironment.h"
#include "support/ConsoleCapture.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Building : Object {
    int hp = 10;
};

struct Turret : Building {
    // Counts the living turrets, cannons included, so that the lifetime tests can see when the
    // collector has let one go.
    explicit Turret(int ammo = 0) : ammo(ammo) { ++count; }
    ~Turret() override { --count; }

    std::string aim(Vec3 point) { return fmt::format("at {} {}", point.x, point.y); }
    std::string aim(Building* target) { return target ? "at a building" : "at nothing"; }
    int fire(int rounds, bool twice) { return ammo -= twice ? 2 * rounds : rounds; }

    int ammo;
    Delegate<int(int)> onFired;
    static inline int count = 0;
};

/// Not bound: scripts see it as its nearest bound base.
struct Cannon : Turret {};

std::unique_ptr<Cannon> cannon;
Value kept;
Delegate<void()> callback;

struct Files : ScriptLoader {
    bool FileExists(const std::string& path) override { return sources.contains(path); }
    std::string ReadFile(const std::string& path, std::string&) override { return sources[path]; }

    std::map<std::string, std::string> sources;
};

class Script : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ScriptModule& module = ScriptModule::named("test");
        // A script that gives no ammo gets 3, not the 0 of the C++ default. One overload of aim is
        // bound again alone as retarget, because a left out argument fares differently there:
        // aim() gives "at nothing", retarget() throws.
        module.type<Turret, Building>("Turret")
            .constructor<int>(defaults(3))
            .method("aim", overload<Vec3>(&Turret::aim))
            .method("aim", overload<Building*>(&Turret::aim), acceptsNull())
            .method("fire", &Turret::fire, defaults(1, false))
            .method("retarget", overload<Building*>(&Turret::aim), acceptsNull())
            .method("tell", [](Turret& self, int rounds) { return self.onFired(rounds); })
            .field("ammo", &Turret::ammo)
            .field("onFired", &Turret::onFired);
        module.type<Building>("Building").field("hp", &Building::hp);
        module.statics("Base")
            .staticProperty("cannon", [] { return cannon.get(); })
            .staticField("kept", &kept)
            .staticField("callback", &callback)
            .function("demolish", [] { cannon.reset(); })
            .function("isKept", [](const Value& value) { return value == kept; })
            .function("echo", [](const std::string& text) { return text; })
            .function("bytes", [](const std::vector<uint8_t>& bytes) { return bytes; })
            .function("mangled", [] { return "a\xFF"; })
            .function("fail", [] { throw std::out_of_range("no such row"); });
    }

    /// What a test leaves in the module's statics would live on into the next one of this process.
    void TearDown() override {
        cannon.reset();
        kept = {};
        callback = {};
    }

    /// Runs a module that has the test classes in scope.
    std::shared_ptr<const ModuleRun> run(const std::string& code) {
        // The import shares the first line with the code, so line numbers in errors stay those of
        // the text passed in: its third line is reported as main.mjs:3.
        return environment->runSource("main.mjs", "import { Turret, Building, Base } from 'test';" + code);
    }

    // The order of these members matters: the console is made first and destroyed last, so it
    // still captures while the environment ends, and files has to exist before the environment is
    // built from it. The optional lets a test dispose of one environment and start another.
    ConsoleCapture console;
    std::shared_ptr<Files> files = std::make_shared<Files>();
    std::optional<ScriptEnvironment> environment{std::in_place, files};
};

TEST_F(Script, ReachesMembersOverloadsAndDefaults) {
    cannon = std::make_unique<Cannon>();
    // For the first line printed, hp is 10 + 5, fire() takes 1 of 3 rounds, and undefined also
    // means the default of 1, which, taken twice, leaves 0.
    run(R"(const turret = new Turret();
           turret.hp += 5;
           console.log(turret.hp, turret.fire(), turret.fire(undefined, true), turret instanceof Building);
           console.log(turret.aim({x: 1, y: 2}), turret.aim(Base.cannon), turret.aim(null));
           console.log(turret.aim(), turret.retarget(null), turret.retarget(undefined));
           console.log(Base.cannon instanceof Turret, Base.cannon === Base.cannon);
           console.log(Base.echo("车\0!").length, Base.mangled(), [...Base.bytes(new Uint8Array([1, 2]))]);
           class Tower extends Turret { get height() { return this.ammo; } }
           console.log(new Tower(7).height);)");
    EXPECT_THAT(console.lines,
                ElementsAre("15 2 0 true", "at 1 2 at a building at nothing", "at nothing at nothing at nothing",
                            "true true", "3 a\xEF\xBF\xBD [1,2]", "7"));
}

TEST_F(Script, MisuseIsAnExceptionThatScriptsCanCatch) {
    const std::pair<const char*, const char*> cases[] = {
        {"new Turret().fire('one')", "TypeError: Turret.fire: expected a number, not a text"},
        {"new Turret().fire(NaN)", "expected a finite number"},
        {"new Turret().aim(4)", "no overload takes these arguments"},
        {"new Turret().aim({x: 1})", "expected {x, y, z}"},
        {"new Turret().aim({get x() { throw new Error('from a getter'); }})", "from a getter"},
        {"Turret.prototype.fire()", "expected a native object"},
        // Null has to be given: an object left out is a mistake, even where null is taken.
        {"new Turret().retarget()", "TypeError: Turret.retarget: expected an object"},
        {"Turret()", "needs `new`"},
        {"new Building()", "cannot make"},
        {"const gone = Base.cannon; Base.demolish(); gone.fire()", "has been destroyed"},
        {"Base.fail()", "Error: Base.fail: no such row"},
        {"(function down() { down(); })()", "too much recursion"},
    };
    // One cannon serves the whole table, so a single case may demolish it.
    cannon = std::make_unique<Cannon>();
    for (const auto& [code, message] : cases) {
        console.clear();
        run(fmt::format("try {{ {} }} catch (error) {{ console.log(`${{error}}`); }}", code));
        EXPECT_THAT(console.lines, ElementsAre(HasSubstr(message))) << code;
    }
}

TEST_F(Script, CallbacksReenterAndWhatTheyThrowEndsAtTheCaller) {
    // tell(5) goes through C++ and back at each level and adds 1 on the way out, hence 5. A throw
    // is reported where C++ made the call, which then yields 0, and the script that called tell
    // goes on.
    run(R"(const turret = new Turret();
           turret.onFired = (n) => n > 0 ? turret.tell(n - 1) + 1 : 0;
           console.log(turret.tell(5));
           turret.onFired = () => { throw new Error("jammed"); };
           console.log(turret.tell(1));
           turret.onFired = () => turret.tell(1);
           turret.tell(1);)");
    EXPECT_THAT(console.lines, ElementsAre("5", HasSubstr("jammed"), "0", HasSubstr("too much recursion")));
    EXPECT_FALSE(ScriptEnvironment::isScriptOnStack());
}

TEST_F(Script, DatesAreTheGameClocks) {
    Clock::useVirtualTime(Clock::defaultVirtualStartMs);
    // The fraction is dropped: 1500.75 ms past the start shows as 1500.
    Clock::advance(1500.75);
    run("console.log(Date.now(), new Date().toISOString());");
    Clock::useRealTime();
    const double before = Clock::nowMs();
    run("console.log(Date.now());");
    const double after = Clock::nowMs();
    ASSERT_EQ(console.lines.size(), 2);
    EXPECT_EQ(console.lines[0], "1704067201500 2024-01-01T00:00:01.500Z");
    const double shown = std::stod(console.lines[1]);
    // Date.now() is in whole milliseconds and can lie below the fraction read before it: 100 after
    // 100.7, hence the floor.
    EXPECT_GE(shown, std::floor(before));
    EXPECT_LE(shown, after);
}

TEST_F(Script, ModulesImportWaitAndReportTheirFailures) {
    // An import is resolved from the file that makes it: '../lib/./size.js' in ui/menu.js is found
    // as lib/size.js.
    files->sources = {{"ui/menu.js", "export { size } from '../lib/./size.js';"},
                      {"lib/size.js", "export const size = 4;"},
                      {"late.js", "export default 'late';"}};
    // The module comes to rest at a promise whose resolve function lands in the native callback.
    // Calling that settles the promise, and the tick after it lets the module run on to its error.
    const auto waiting = run(R"(import { size } from "./ui/menu.js";
                                console.log(size, (await import("./late.js")).default);
                                await import("./absent.js").catch(() => console.log("absent"));
                                await new Promise((resolve) => Base.callback = resolve);
                                throw new Error("at last");)");
    environment->tick();
    EXPECT_THAT(console.lines, ElementsAre("4 late", "absent"));
    EXPECT_FALSE(waiting->isFinished);
    callback();
    environment->tick();
    EXPECT_THAT(waiting->error, HasSubstr("at last"));
    EXPECT_EQ(console.errors.size(), 1u);

    EXPECT_THAT(run("import '../outside.js';")->error, HasSubstr("outside the scripts"));
    EXPECT_THAT(run("\n\nlet let;")->error, HasSubstr("main.mjs:3"));
    console.clear();
    run("Promise.reject(new Error('lost')); Promise.reject(1).catch(() => {});");
    environment->tick();
    EXPECT_THAT(console.errors, ElementsAre(HasSubstr("lost")));
}

TEST_F(Script, ObjectsLiveWhileEitherSideHoldsThem) {
    // A property added by the script has to survive collection as well, since native code holds
    // the object it was set on.
    run("for (let i = 0; i < 100; ++i) new Turret(); Base.kept = new Turret(); Base.kept.note = 'mine';");
    environment->collectGarbage();
    EXPECT_EQ(Turret::count, 1);
    run(R"(console.log(Base.kept.note);
           const own = {a: 1};
           Base.kept = own;
           console.log(Base.kept === own, Base.isKept(own), Base.isKept({a: 1}));)");
    environment->collectGarbage();
    // Replacing the kept value released the last turret. Values compare by identity, so another
    // object with the same content is not the kept one.
    EXPECT_EQ(Turret::count, 0);
    EXPECT_THAT(console.lines, ElementsAre("mine", "true true false"));
}

TEST_F(Script, DisposingUnsetsItsFunctionsAndAnotherCanFollow) {
    for (int round = 0; round < 3; ++round) {
        // The function holds the turret and the turret holds the function, a ring that the end of
        // the environment has to undo. Each round prints null for what the round before had set.
        run(R"(console.log(Base.callback, Base.kept);
               const turret = new Turret();
               turret.onFired = () => turret.ammo;
               Base.callback = () => {};
               Base.kept = {};)");
        EXPECT_TRUE(callback);
        environment.reset();
        EXPECT_FALSE(callback);
        EXPECT_EQ(Turret::count, 0);
        // An emptied delegate may still be called, and does nothing.
        callback();
        environment.emplace(files);
    }
    EXPECT_THAT(console.lines, ElementsAre("null null", "null null", "null null"));
}

}  // namespace
}  // namespace cb
