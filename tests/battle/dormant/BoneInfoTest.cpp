/*
 * Checks the lookup of recorded bone positions, their conversion into offsets for a unit, and the
 * built-in table of hand tracks. SetUp writes a small config file, which BattleBoneInfoTool::init
 * reads into static state that outlives a test and is dropped by onDestroyGame. Lookups answer
 * from that state, so init has to come first, and BattleFunc::getOfflineBoneCfg builds on it by
 * adding rotation, scale and delay.
 */
#include <gmock/gmock.h>

#include "battle/core/BattleFunc.h"
#include "battle/presentation/BattleBoneData.h"
#include "battle/presentation/BattleBoneInfoTool.h"
#include "support/AppFixture.h"

namespace cb {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

/// The recorded mount points of "boneInfoCfg": a fixed hand, a flying hand of ten frames, a hand that only its
/// numbered name finds, and values of the wrong kinds.
class BoneInfoTest : public AppFixture {
protected:
    void SetUp() override {
        // Writes the flight as text, "[0, 0, 0], [1, -1, 0]" and so on up to "[9, -9, 0]", so the
        // point of frame n is (n, -n, 0) and a wrong frame shows in the result at once.
        std::string flight;
        for (int frame = 0; frame < 10; ++frame)
            flight += fmt::format("{}[{}, {}, 0]", frame ? ", " : "", frame, -frame);
        addFile("bundles/scriptab/Assets/Scripts/other/boneInfoCfg.json",
                fmt::format(R"({{"role_a": {{"bone_hand": {{"type": 1, "pos": [1, 2, 3]}},
                                             "bone_fly": {{"type": 2, "frame": 10,
                                                           "action": {{"attack": [{}, "not a point"]}}}},
                                             "bone_bare": {{"type": 2, "frame": 3}},
                                             "bone_text": "not a bone"}},
                                 "role_b": {{"bone_hand_1": {{"type": 1, "pos": [4, 5, 6]}}}},
                                 "role_c": 5}})",
                            flight));
        boot();
        BattleBoneInfoTool::onDestroyGame();  // what an earlier test of this process read is none of this one's
    }

    static Vec3 lookUp(std::string_view role, std::string_view bone, int index, std::string_view action, int frame) {
        return BattleBoneInfoTool::getLocalBonePos(role, bone, index, action, frame);
    }
};

TEST_F(BoneInfoTest, ALookupAnswersWhatWasRecordedAndZeroWithAnErrorForAnythingElse) {
    BattleBoneInfoTool::init();
    struct Case {
        const char* role;
        const char* bone;
        int index;
        const char* action;
        int frame;
        std::optional<Vec3> position;  ///< none for an error
    };
    // Frame 9 is the last good one of the flight, as entry 10 is a text and the track says it has
    // ten frames. Index 1 also finds a numbered name, "bone_hand_1" of role_b, but index 2 does
    // not fall back to the plain "bone_hand" of role_a.
    for (const Case& c : {
             Case{"role_a", "bone_hand", 1, "skill", 99, Vec3(1, 2, 3)},  // fixed: any action and frame
             Case{"role_a", "bone_fly", 1, "attack", 0, Vec3(0)},
             Case{"role_a", "bone_fly", 1, "attack", 9, Vec3(9, -9, 0)},
             Case{"role_a", "bone_fly", 1, "attack", 10, std::nullopt},
             Case{"role_a", "bone_fly", 1, "attack", -1, std::nullopt},
             Case{"role_a", "bone_fly", 1, "skill", 0, std::nullopt},
             Case{"role_a", "bone_bare", 1, "attack", 0, std::nullopt},
             Case{"role_a", "bone_text", 1, "idle", 0, std::nullopt},
             Case{"role_a", "bone_hand", 2, "attack", 0, std::nullopt},
             Case{"role_b", "bone_hand", 1, "attack", 0, Vec3(4, 5, 6)},
             Case{"role_c", "bone_hand", 1, "attack", 0, std::nullopt},
             Case{"role_z", "bone_hand", 1, "attack", 0, std::nullopt},
         }) {
        SCOPED_TRACE(fmt::format("{} {} {} {} {}", c.role, c.bone, c.index, c.action, c.frame));
        EXPECT_EQ(lookUp(c.role, c.bone, c.index, c.action, c.frame), c.position.value_or(Vec3(0)));
        // A failed lookup answers zero too, and frame 0 of the flight really lies at zero, so only
        // the log tells the two apart. Taking the errors in each round ties them to their own
        // case.
        const std::vector<std::string> errors = takeErrors();
        if (c.position) {
            EXPECT_THAT(errors, IsEmpty());
        } else {
            ASSERT_THAT(errors, SizeIs(1));
            EXPECT_THAT(errors[0], testing::HasSubstr(
                                       fmt::format("获取战斗离线骨骼数据为空!角色名称{},骨骼名称{}", c.role, c.bone)));
        }
    }
}

TEST_F(BoneInfoTest, TheFileIsReadOnceAndForgottenAtTheGamesEnd) {
    // Nothing has been read before init, so even a recorded bone answers zero and logs that the
    // table is empty.
    EXPECT_EQ(lookUp("role_a", "bone_hand", 1, "attack", 0), Vec3(0));
    EXPECT_EQ(countLogged("离线骨骼挂点配置表为空!"), 1);
    EXPECT_THAT(takeErrors(), SizeIs(1));

    BattleBoneInfoTool::init();
    // Parsing again keeps the roles already known and adds the new ones.
    BattleBoneInfoTool::boneInfoJson = Json::parse(R"({"role_a": {"bone_hand": {"type": 1, "pos": [7, 7, 7]}},
                                                       "role_d": {"bone_hand": {"type": 1, "pos": [8, 8, 8]}}})");
    BattleBoneInfoTool::init();
    // The replaced JSON holds role_d, but init leaves it alone once the file has been read, so the
    // role stays unknown.
    EXPECT_EQ(lookUp("role_d", "bone_hand", 1, "attack", 0), Vec3(0)) << "a second init reads nothing";
    EXPECT_THAT(takeErrors(), SizeIs(1));
    // Parsing is what carries boneInfoJson into the lookup table. role_a keeps (1, 2, 3) from the
    // file and does not become (7, 7, 7), while role_d is added.
    BattleBoneInfoTool::parseJsonToDic();
    EXPECT_EQ(lookUp("role_a", "bone_hand", 1, "attack", 0), Vec3(1, 2, 3));
    EXPECT_EQ(lookUp("role_d", "bone_hand", 1, "attack", 0), Vec3(8, 8, 8));

    BattleBoneInfoTool::onDestroyGame();
    EXPECT_EQ(lookUp("role_a", "bone_hand", 1, "attack", 0), Vec3(0));
    // countLogged still counts errors that takeErrors has already handed out: one from before the
    // first init and one from here make 2.
    EXPECT_EQ(countLogged("离线骨骼挂点配置表为空!"), 2);
    EXPECT_THAT(takeErrors(), SizeIs(1));
    BattleBoneInfoTool::init();
    // Forgetting also allows the next init to read the file again, which brings role_b back.
    EXPECT_EQ(lookUp("role_b", "bone_hand", 1, "attack", 0), Vec3(4, 5, 6));
}

TEST_F(BoneInfoTest, AnOfflineBoneIsTurnedByTheDefaultRoleRotationAndTheUnitsAndScaled) {
    BattleBoneInfoTool::init();
    // The default turn is -45 degrees about x: (1, 2, 3) becomes (1, 2 cos 45 + 3 sin 45, 3 cos 45 - 2 sin 45).
    const float half = std::sqrt(0.5f);
    const Vec3 turned(1, 5 * half, half);
    const Vec3 fixed = BattleFunc::getOfflineBoneCfg("bone_hand", "role_a", Quat(), 2, "attack", 0, 1);
    // The scale of 2 passed above multiplies the position after it has been turned, on all three
    // axes.
    EXPECT_NEAR(fixed.x, 2 * turned.x, 1e-5f);
    EXPECT_NEAR(fixed.y, 2 * turned.y, 1e-5f);
    EXPECT_NEAR(fixed.z, 2 * turned.z, 1e-5f);

    // The unit's own turn comes first: half round about y gives (-1, 2, -3), which the default turn takes to
    // (-1, -sin 45, -5 sin 45).
    const Vec3 behind = BattleFunc::getOfflineBoneCfg("bone_hand", "role_a", fromEuler({0, 180, 0}), 1, "", 0, 1);
    EXPECT_NEAR(behind.x, -1, 1e-5f);
    // This sign proves the order of the turns. With the default turn first, y would be 5 * half,
    // about 3.54, instead of about -0.71.
    EXPECT_NEAR(behind.y, -half, 1e-5f);
    EXPECT_NEAR(behind.z, -5 * half, 1e-5f);

    // Delays are in logic frames, the tracks in frames of half as many a second.
    const Vec3 late = BattleFunc::getOfflineBoneCfg("bone_fly", "role_a", Quat(), 1, "attack", 19, 1);
    // A delay of 19 logic frames is halved and rounded down to track frame 9, whose point (9, -9,
    // 0) is then tilted to (9, -9 * half, 9 * half).
    EXPECT_NEAR(late.x, 9, 1e-5f);
    EXPECT_NEAR(late.y, -9 * half, 1e-5f);
    EXPECT_NEAR(late.z, 9 * half, 1e-5f);
    EXPECT_THAT(takeErrors(), IsEmpty());
    // A delay of 20 gives track frame 10, one past the last point, so the answer is zero and an
    // error is logged.
    EXPECT_EQ(BattleFunc::getOfflineBoneCfg("bone_fly", "role_a", Quat(), 1, "attack", 20, 1), Vec3(0));
    // A second hand is asked for under its own name, which no lookup of an index other than 1 finds.
    EXPECT_EQ(BattleFunc::getOfflineBoneCfg("bone", "role_b", Quat(), 1, "attack", 0, 2), Vec3(0));
    // The index is added to the name before the lookup, so "bone" with 2 is reported as "bone_2".
    EXPECT_EQ(countLogged("骨骼名称bone_2"), 1);
    EXPECT_THAT(takeErrors(), SizeIs(2));
}

TEST_F(BoneInfoTest, TheBuiltInTableListsTheHandsOfEveryModel) {
    const auto& models = BattleBoneData::bone_data();
    EXPECT_EQ(models.size(), 42u);
    struct Case {
        const char* model;
        std::vector<std::string> bones;
        std::vector<std::string> actions;
    };
    // The names are compared as ordered lists, so the table has to yield its bones and actions in
    // the order written here. An empty action list means the model has the hand but no track for
    // it.
    for (const Case& c :
         {Case{"monster_kulou", {"bone_hand"}, {"attack"}}, Case{"monster_shitouren", {"bone_hand"}, {}},
          Case{"role_yinyoushiren", {"bone_hand"}, {"attack"}}, Case{"role_qishi", {"bone_hand"}, {"attack", "skill"}},
          Case{"role_huonv", {"bone_hand_1", "bone_hand_2"}, {"attack", "skill"}}}) {
        SCOPED_TRACE(c.model);
        const auto* bones = models.find(c.model);
        // Stops here for an unknown model, because the loop below follows the pointer.
        ASSERT_TRUE(bones);
        std::vector<std::string> names, actionNames;
        for (const auto& [bone, actions] : *bones) {
            names.push_back(bone);
            // Starts afresh for each bone, so both hands of role_huonv must list "attack" and
            // "skill" themselves. Without this the second hand would be compared with four names.
            actionNames.clear();
            for (const auto& [action, track] : actions) {
                actionNames.push_back(action);
                EXPECT_EQ(track.size(), 15u);
            }
            EXPECT_EQ(actionNames, c.actions) << bone;
        }
        EXPECT_EQ(names, c.bones);
    }
}

}  // namespace
}  // namespace cb
