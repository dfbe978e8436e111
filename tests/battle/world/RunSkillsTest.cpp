#include <algorithm>

#include "battle/BattleFixture.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/world/BattleGuideControler.h"

namespace cb {
namespace {

/// The tutorial's level 44444-1 has one wave, of nobody.
class RunSkillsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        setRows("LevelWave", R"({"40": {"1": {"waveType": 0, "time": 0, "endTime": 0, "monsAttrs": ["9000"], "drop": [],
                                              "formationInfo": []}}})");
        setRows("Level", R"({"44444": {"1": {"levelWave": "40", "mapType": [3, "map_test"]}}})");
    }

    bool carHolds(std::string_view skillId) const {
        const auto& skills = car().normalSkills;
        return std::any_of(skills.begin(), skills.end(),
                           [&](const auto& skill) { return skill->skillId() == skillId; });
    }
};

TEST_F(RunSkillsTest, TheTutorialsCarHoldsTheRunsSkillsFromItsStart) {
    enterBattle(R"({"isGuide": true, "rogueData": {"skills": {"99002": {"num": 1}}}})");
    EXPECT_TRUE(carHolds("99002"));
    // It keeps them through the drive to its start point, until the player fights.
    ASSERT_TRUE(stepUntil([&] { return battle().guideState == GuideState::fighting; }, 1200));
    EXPECT_TRUE(carHolds("99002"));
}

}  // namespace
}  // namespace cb
