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
#include "engine/scene/SceneObject.h"
#include "support/AppFixture.h"

namespace cb {

/// Runs real battles in the headless application, on the small game of tables.json, models.json and content/ beside
/// this file. Its one level is an open field on which nothing appears or drops by itself and which is never won. The
/// car fires nothing, and rams for a tenth of its attack. Set rows before the battle first reads them.
///
///     setRows("Monster", R"({"2001": {"skill": [7]}})");
///     enterBattle(R"({"battleSpeed": 2})");
///     InstanceLogical& monster = spawnMonster(0, 30000);
///     step(60);
class BattleFixture : public AppFixture {
public:
    static constexpr const char* carId = "1001";              ///< 1000 hp, attack 100
    static constexpr const char* monsterId = "2001";          ///< 100 hp, attack 10, sprite frames
    static constexpr const char* skeletalMonsterId = "2002";  ///< the same with a skeleton
    static constexpr const char* bossId = "3001";             ///< 5000 hp, attack 50
    static constexpr const char* noBonusAttrId = "9000";      ///< a wave's "BaseAttribute" row that adds nothing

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
    /// The place for a test's own `addModel`, `addImage`, `addSound` and `addFile`.
    virtual void addOwnContent() {}
    void addModel(std::string_view folder, std::string_view name, std::string_view templateJson);
    /// The body that the test monster's model takes on the car's side (a summon), which has a body of its own.
    void addSummonBody();
    /// A white disc of 40 pixels; `path` has no extension.
    void addImage(std::string_view bundle, std::string_view path);
    void addSound(std::string_view name);
    /// Does what the scripts do before their first battle. Needed again after a restart.
    void setUpStage();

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
    static void step(int count = 1) { frames(count); }
    template <class Condition>
    static bool stepUntil(Condition holds, int maxFrames = 600) {
        return framesUntil(holds, maxFrames);
    }

    std::vector<Report> reportsOf(int code) const;
    std::vector<Json> eventsOf(std::string_view name) const;

    Handle<SceneObject> container;
    std::vector<Report> reports;  ///< of both callbacks, in order
    std::vector<ScriptEvent> events;
    /// Called after a report is recorded, where a script would react to it.
    Delegate<void(const Report&)> onReport;

private:
    void addTables();
    void addModels();
    void addImages();

    BattleLogicalControler* _battle = nullptr;
};

}  // namespace cb
