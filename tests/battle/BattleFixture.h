#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/core/BattleConst.h"
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/core/BattleSceneManager.h"
#include "battle/units/roles/InstanceHero.h"
#include "engine/core/Json.h"
#include "gtest/gtest.h"

namespace cb {

/// Runs real battles in the headless application, on the small game in tests/battle/content. Its one level is an open
/// field on which nothing appears or drops by itself and which is never won. The car has no skill that fires.
///
///     setRows("Monster", R"({"2001": {"skill": [7]}})");
///     enterBattle(R"({"battleSpeed": 2})");
///     InstanceLogical& monster = spawnMonster(0, 30000);
///     step(60);
///
/// A test fails if it leaves a logged error that it did not take with `takeErrors`.
class BattleFixture : public testing::Test {
public:
    static constexpr const char* carId = "1001";              ///< 1000 hp, attack 100
    static constexpr const char* monsterId = "2001";          ///< 100 hp, attack 10, sprite frames
    static constexpr const char* skeletalMonsterId = "2002";  ///< the same with a skeleton
    static constexpr const char* bossId = "3001";             ///< 5000 hp, attack 50

    /// One call of `otherUICallBack`, or with a hero of `heroUICallBack`.
    struct Report {
        int code = 0;
        int a = 0, b = 0, c = 0;
        InstanceHero* hero = nullptr;
    };

    /// One event sent to the scripts, with its payload parsed.
    struct ScriptEvent {
        std::string name;
        Json payload;
    };

protected:
    void SetUp() override;
    void TearDown() override;

    /// Adds rows {id: {column: value}} to a table, or merges them into those it has; null removes a column. A two-key
    /// table has one more level. Call it before the row's first use: the battle keeps what it has parsed.
    static void setRows(std::string_view table, std::string_view rowsJson);
    /// The same for {table: rows}.
    static void setTables(std::string_view tablesJson);

    /// The usual description with those changes merged in.
    static Json describeBattle(std::string_view changesJson = "{}");
    /// Null when the battle did not start.
    BattleLogicalControler* tryEnterBattle(const Json& description);
    /// Throws when the battle did not start. No frame has run yet.
    BattleLogicalControler& enterBattle(std::string_view changesJson = "{}");
    /// The controller entered last, also after its exit.
    BattleLogicalControler& battle() const { return *_battle; }
    InstanceHero& car() const { return *_battle->mainHero; }

    /// Brings an enemy into play at (x, z), as a wave would. The row's "type" decides whether it is a boss.
    InstanceLogical& spawnMonster(float x, float z, std::string_view id = monsterId);

    /// Engine frames of 1/60 s, each one logic frame at normal speed.
    void step(int frames = 1);
    /// Steps until the condition holds; false when `maxFrames` were not enough.
    template <class Condition>
    bool stepUntil(Condition holds, int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames && !holds(); ++frame) step();
        return holds();
    }

    std::vector<Report> reportsOf(int code) const;
    std::vector<Json> eventsOf(std::string_view name) const;
    /// How many log lines of any level hold that text.
    int countLogged(std::string_view text) const;
    /// The error lines since the last call.
    std::vector<std::string> takeErrors();

    std::vector<Report> reports;  ///< of both callbacks, in order
    std::vector<ScriptEvent> events;
    /// Called after a report is recorded, where a script would react to it.
    Delegate<void(const Report&)> onReport;

private:
    BattleLogicalControler* _battle = nullptr;
};

}  // namespace cb
