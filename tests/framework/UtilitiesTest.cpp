/*
 * Exercises the helpers around the game on a booted application: touch queries, file access,
 * bundle names and paths, and the queue for built-in resources. Input and loading move on with
 * frames, so those tests queue something, run frames and then look at the result. The name lookups
 * and file helpers answer at once and are checked directly, mostly against small tables.
 */
#include <gmock/gmock.h>

#include "engine/assets/TextAsset.h"
#include "engine/core/Files.h"
#include "engine/input/Input.h"
#include "framework/resources/ResourceConst.h"
#include "framework/resources/ResourceManager.h"
#include "framework/update/VersionManager.h"
#include "framework/utils/CommonUtil.h"
#include "framework/utils/FileTools.h"
#include "support/AppFixture.h"

namespace cb {
namespace {

using testing::ElementsAre;

class Utilities : public AppFixture {};

TEST_F(Utilities, TouchQueriesFollowOneFinger) {
    // The 9 is a marker: touch queries fill in x and y and must leave z as the caller had it.
    PointExpand where(0, 0, 9);
    EXPECT_EQ(CommonUtil::getCurrentTouchDownId(3, where), -1);  // no touch: the mouse
    EXPECT_EQ(where.z, 9);

    Input::queueTouch(TouchPhase::Began, {10, 20}, 3);
    frames(1);
    // Asking with an id that is still down gives -2 and a warning. Asking with -1, for no finger
    // held yet, gives the id of the touch and writes its position.
    EXPECT_EQ(CommonUtil::getCurrentTouchDownId(3, where), -2);
    EXPECT_EQ(countLogged("warn:___不应该走到这里"), 1);
    EXPECT_EQ(CommonUtil::getCurrentTouchDownId(-1, where), 3);
    EXPECT_EQ(where, PointExpand(10, 20, 9));
    EXPECT_FALSE(CommonUtil::checkTouchIdHasUp(3));
    // Ids without a touch in the list, such as -1 and 4, count as lifted.
    EXPECT_TRUE(CommonUtil::checkTouchIdHasUp(-1));
    EXPECT_TRUE(CommonUtil::checkTouchIdHasUp(4));
    EXPECT_EQ(CommonUtil::getTouchExpandPosById(3, where), PointExpand(10, 20, 9));

    Input::queueTouch(TouchPhase::Ended, {10, 20}, 3);
    frames(1);
    // In this frame the touch is still listed, with its Ended phase; in the next one it is missing
    // altogether. Both have to read as lifted.
    EXPECT_TRUE(CommonUtil::checkTouchIdHasUp(3));
    frames(1);
    EXPECT_TRUE(CommonUtil::checkTouchIdHasUp(3));  // gone from the list
    CommonUtil::getTouchPosById(3);
    EXPECT_EQ(countLogged("warn:__没有找到匹配的touchId:,3"), 1);
}

TEST_F(Utilities, FilesJoinSaveAndRead) {
    // One slash is put in where the first part lacks it, and an empty second part adds none, so
    // "a" stays "a".
    const std::pair<std::pair<std::string_view, std::string_view>, std::string_view> joins[] = {
        {{"a/", "b"}, "a/b"}, {{"a", "b"}, "a/b"}, {{"a", ""}, "a"}};
    for (const auto& [parts, joined] : joins) EXPECT_EQ(FileTools::connectPath(parts.first, parts.second), joined);

    // Neither level is created here, so saving has to make the folders itself.
    const std::string folder = (writableFolder() / "deep" / "er").string();
    FileTools::saveFileByStr("é text", folder, "saved.txt");
    // The file starts with the three bytes of the UTF-8 byte order mark. getFileStr takes them off
    // again, so a round trip returns the text unchanged.
    EXPECT_EQ(readFile(folder + "/saved.txt"),
              "\xEF\xBB\xBF"
              "é text");
    EXPECT_EQ(FileTools::getFileStr(folder, "saved.txt"), "é text");
    FileTools::removeFileByUrl(folder, "saved.txt");
    // Removing a file that is already gone must pass quietly.
    FileTools::removeFileByUrl(folder, "saved.txt");
    EXPECT_EQ(FileTools::getFileStr(folder, "saved.txt"), std::nullopt);
}

TEST_F(Utilities, StartUpReadsTheBuildAndResolvesEveryBundleToItsFile) {
    EXPECT_EQ(VersionManager::localAppVersion, "5");
    const std::string scripts = VersionManager::getRealBundlePath("scriptab");
    EXPECT_TRUE(scripts.starts_with(ResourceManager::localAssetBundlePath)) << scripts;
    EXPECT_TRUE(std::filesystem::is_regular_file(scripts)) << scripts;
    // A name that the version data does not list falls back to the local folder, with ".bundle"
    // added.
    EXPECT_EQ(VersionManager::getRealBundlePath("unlisted"), ResourceManager::localAssetBundlePath + "unlisted.bundle");
}

TEST_F(Utilities, ModelsFindTheirBundles) {
    const ResourceManager& resources = ResourceManager::Instance();
    // Type and name of a model, then its bundle. The name usually decides, in lower case and
    // behind "m_": Hero_01 gives m_hero_01. The castle is found by its type instead, and a name
    // that belongs to a group gives the group's bundle.
    const std::pair<std::pair<std::string_view, std::string_view>, std::string_view> models[] = {
        {{"role", "Hero_01"}, "m_hero_01"},
        {{"m_castle", "Keep"}, "m_castle"},
        {{"build", "aoe_penhuoqiang2"}, "group_aoe_penhuoqiang"},
        {{"m_effect", "Spark"}, "m_spark"},
    };
    for (const auto& [model, bundle] : models) EXPECT_EQ(resources.GetModelABName(model.first, model.second), bundle);
    // Again the number at the end is dropped to find the group, while a name outside any group
    // comes back as it is.
    EXPECT_EQ(resources.getFinalAbName("m_aoe_gaoyadianwang3"), "group_aoe_gaoyadianwang");
    EXPECT_EQ(resources.getFinalAbName("plain"), "plain");
    EXPECT_EQ(ResourceConst::getModelDependPriority("groupbattlescene"), 2000);
    EXPECT_EQ(ResourceConst::getModelDependPriority("unknown"), 0);
    EXPECT_TRUE(ResourceConst::IsSingleImage("IMG_DecorateIcon"));
    EXPECT_EQ(ResourceConst::GetFixAbNameByResName("anything"), std::nullopt);
}

TEST_F(Utilities, BuiltInResourcesQueuedTogetherArriveOneAFrameInOrder) {
    std::vector<std::string> arrived;
    // Makes a callback that records its own name, with " none" added when the asset is null, so a
    // failed load keeps its place in the order.
    const auto note = [&](std::string name) {
        return
            [&arrived, name](const std::shared_ptr<Asset>& asset) { arrived.push_back(name + (asset ? "" : " none")); };
    };
    ResourceManager& resources = ResourceManager::Instance();
    resources.LoadAssetAsync<Asset>("AppBuildInfo", "", "", note("info"));
    resources.LoadAssetAsync<Asset>("missing", "", "", note("missing"));
    resources.LoadAssetAsync<Asset>("Scenes/StartScene", "", "", note("scene"));
    EXPECT_TRUE(arrived.empty());
    std::vector<size_t> counts;
    for (int frame = 0; frame < 5; ++frame) {
        frames(1);
        // Keeps the running total after each frame. The differences between neighbours, checked
        // below, show that no frame delivered two assets.
        counts.push_back(arrived.size());
    }
    EXPECT_THAT(arrived, ElementsAre("info", "missing none", "scene"));
    for (size_t frame = 1; frame < counts.size(); ++frame) EXPECT_LE(counts[frame] - counts[frame - 1], 1u) << frame;

    // After the queue ran dry, a new load starts it again.
    resources.LoadAssetAsync<Asset>("AppBuildInfo", "", "", note("again"));
    frames(3);
    EXPECT_EQ(arrived.back(), "again");
    EXPECT_EQ(CommonUtil::GetPlatformString(), "Desktop");
}

TEST_F(Utilities, ABuiltInLoadWhoseCallbackThrowsHoldsUpNoOtherLoad) {
    std::vector<std::string> arrived;
    ResourceManager& resources = ResourceManager::Instance();
    // First in the queue, so the load behind it arrives only if the queue moves on after the
    // exception.
    resources.LoadAssetAsync<Asset>("AppBuildInfo", "", "",
                                    [](const std::shared_ptr<Asset>&) { throw std::runtime_error("a faulty caller"); });
    resources.LoadAssetAsync<Asset>("Scenes/StartScene", "", "",
                                    [&](const std::shared_ptr<Asset>&) { arrived.push_back("queued with it"); });
    frames(4);
    // Queued once the first two are through, which shows that the exception did not leave the
    // queue marked as busy.
    resources.LoadAssetAsync<Asset>("AppBuildInfo", "", "",
                                    [&](const std::shared_ptr<Asset>&) { arrived.push_back("queued later"); });
    frames(3);
    EXPECT_THAT(arrived, ElementsAre("queued with it", "queued later"));
    // The exception ends up as one logged error instead of leaving the frame loop.
    EXPECT_THAT(takeErrors(), ElementsAre(testing::HasSubstr("a faulty caller")));
}

}  // namespace
}  // namespace cb
