/*
 * Plays the example skills of docs/skills.md in a battle, so that the tables printed there must
 * load and do the damage the tests name. exampleTables() gathers the JSON blocks of the document,
 * play() installs them beside a test monster and a hero with the chosen skills, and the tests step
 * frames and read the monster's lost hp. The rows have to be in place before enterBattle(), so
 * play() enters the battle after setting them.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/skills/BattleBuffData.h"
#include "battle/skills/BattleFormulaTrigger.h"
#include "battle/skills/SkillTools.h"
#include "engine/core/Files.h"

namespace cb {
namespace {

using namespace skilltest;

constexpr std::string_view anEffectModel =
    R"({"children": [{"name": "model", "children": [{"name": "rotateCtn", "components": [{"type": "SpriteRenderer",
        "sprite": "Assets/Images/dot.png"}]}]}]})";

/// The tables of the examples in the designers' description of skills, as they stand there.
Json exampleTables() {
    const std::string text = readFile(std::filesystem::path(SOURCE_DIR) / "docs/skills.md").value();
    const Json tables = Json::object();
    const std::string_view opening = "```json\n";
    // Blocks above the "## Examples" heading are passed over. Without that heading both searches
    // give npos, the loop never runs and the result is an empty object, which the count in play()
    // reports.
    for (size_t at = text.find(opening, text.find("## Examples")); at != std::string::npos;
         at = text.find(opening, at)) {
        at += opening.size();
        const size_t end = text.find("```", at);
        TableUtils::deepMerge(tables, Json::parse(text.substr(at, end - at)));
        // Going on from the closing fence is enough: it lacks the "json" that an opening must
        // have, so it is not taken for a new block.
        at = end;
    }
    return tables;
}

class ExamplesTest : public BattleFixture {
protected:
    void addOwnContent() override {
        addModel("Effect", "shell", anEffectModel);
        addModel("Effect", "flames", anEffectModel);
    }

    /// Gives the car those skills and passives, and puts a monster that stands still that far ahead of it.
    InstanceLogical& play(std::string_view skills, std::string_view passives, float distance) {
        const Json tables = exampleTables();
        EXPECT_GE(tables.size(), 7);
        for (int i = 0; i < tables.size(); ++i) {
            setRows(tables.keyAt(i), tables[i].dump(), tables.keyAt(i) == "SkillUpdate");
        }
        // Attribute 3 is the max hp, and damageTo() subtracts from the same 100000, so the two
        // numbers change together.
        setRows("BaseAttribute", R"({"2001": {"baseAttribute": [[1, 10, 0], [3, 100000, 0], [13, 0, 0]]}})");
        setRows("Hero", fmt::format(R"({{"1001": {{"skill": {}, "passiveSkill": {}}}}})", skills, passives));
        enterBattle();
        const PointExpand at = car().pos;
        return spawnMonster(at.x + distance * std::cos(car().rotationRad),
                            at.z + distance * std::sin(car().rotationRad));
    }

    static float damageTo(const InstanceLogical& monster) { return 100000 - monster.hp(); }
};

TEST_F(ExamplesTest, TheGunHitsForOneAndAHalfAttacks) {
    InstanceLogical& monster = play(R"(["7001"])", "[]", 40000);
    step(45);  // the next cast comes after 48 frames
    EXPECT_FLOAT_EQ(damageTo(monster), 150);
}

TEST_F(ExamplesTest, TheGunsSecondLevelHitsTwice) {
    InstanceLogical& monster = play(R"(["7101"])", "[]", 40000);
    step(45);
    EXPECT_FLOAT_EQ(damageTo(monster), 2 * 150);
}

TEST_F(ExamplesTest, TheFireBombSetsTheEnemyBurningUpToThreeLayers) {
    InstanceLogical& monster = play(R"(["7003"])", "[]", 30000);
    ASSERT_TRUE(stepUntil([&] { return monster.getBuffById("7003") != nullptr; }, 240));
    step(120);
    const auto burning = monster.getBuffById("7003");
    ASSERT_TRUE(burning);
    EXPECT_EQ(burning->layerNums, 3);
    EXPECT_GT(damageTo(monster), 0);
}

TEST_F(ExamplesTest, TheBladesCircleTheCarAndHitAtMostTwiceASecond) {
    InstanceLogical& monster = play(R"(["7005"])", "[]", 20000);
    step(60);
    const float damage = damageTo(monster);
    EXPECT_GT(damage, 0);
    EXPECT_LE(damage, 2 * 2 * 50);  // two blades, each twice at half the attack
    // Whole hits of 50 leave no remainder, so 50, 100, 150 and 200 are the totals that pass.
    EXPECT_FLOAT_EQ(std::fmod(damage, 50), 0);
}

TEST_F(ExamplesTest, ThePassivesRaiseAttackAndHealOnAKillWhileLow) {
    InstanceLogical& monster = play("[]", R"(["7007", "7008"])", 30000);
    EXPECT_EQ(attr(car(), 1), 110);  // 10 % more at level 1

    // The kill has to find the car already low, so its hp drops to 400 of 1000 before the hit; the
    // heal then adds 50.
    car().setHp(400);
    const auto effect = effectOf(*giveSkill(car(), "99000"), "99000");
    BattleFormulaTrigger::damage(car(), monster, *effect, 1000000, 0, nullptr);
    ASSERT_LE(monster.hp(), 0);
    EXPECT_FLOAT_EQ(car().hp(), 450);  // 5 % of the max hp
}

}  // namespace
}  // namespace cb
