/*
 * Checks the scene tree by running frames by hand and comparing what comes out. A probe component
 * writes the hooks it receives to one shared list, which the fixture empties together with the
 * scene before a test. A helper advances the clock, runs both passes and ends the frame, in that
 * order, since destruction takes effect at the end. The rest covers transforms, plane versions,
 * peeked positions, templates with their copies, and coroutines that belong to a component.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Prototype.h"
#include "engine/scene/Scene.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> calls;

struct Probe : Component {
    void describe(Fields& fields) override {
        fields("speed", speed);
        fields("target", target);
    }
    void onCreate() override { calls.emplace_back("create"); }
    void onEnable() override { calls.emplace_back("enable"); }
    void onStart() override { calls.emplace_back("start"); }
    void onUpdate() override { calls.emplace_back("update"); }
    void onLateUpdate() override { calls.emplace_back("late"); }
    void onDisable() override { calls.emplace_back("disable"); }
    void onDestroy() override { calls.emplace_back("destroy"); }

    float speed = 0;
    Handle<SceneObject> target;
};

/// On an empty scene, with no calls heard yet: a test that ran before in this process may have left either.
class SceneTest : public testing::Test {
protected:
    void SetUp() override {
        Scene::clear();
        calls.clear();
    }
};

// One frame of a quarter second. The step is exact in binary, so a wait of 0.5 seconds is due
// after two frames, with no rounding to fear.
void runFrame() {
    ++Time::frameCount;
    Time::time += 0.25;
    Scene::run(Pass::Update);
    Scene::run(Pass::LateUpdate);
    Scene::endFrame();
}

TEST_F(SceneTest, HooksFollowTheTreeAndDestructionWaitsForTheEndOfTheFrame) {
    SceneObject& parent = Scene::create("parent");
    parent.setActive(false);
    // Under an inactive parent the probe hears nothing, not even its creation: the first frame
    // leaves the list empty.
    const Handle<Probe> probe = Scene::create("child", &parent).addComponent<Probe>();
    runFrame();
    EXPECT_TRUE(calls.empty());

    parent.setActive(true);
    // Destroyed before it has had a frame, the probe still gets one in full, and its handle holds
    // until endFrame.
    parent.destroy();
    EXPECT_TRUE(probe);
    runFrame();
    EXPECT_FALSE(probe);
    EXPECT_THAT(calls, ElementsAre("create", "enable", "start", "update", "late", "disable", "destroy"));
}

TEST_F(SceneTest, TransformsComposeAndAnglesReadBackWrapped) {
    SceneObject& parent = Scene::create("parent");
    SceneObject& child = Scene::create("child", &parent);
    child.setLocalPosition({1, 0, 0});
    EXPECT_EQ(child.position(), Vec3(1, 0, 0));
    parent.setLocalScale({2, 2, 2});
    parent.setLocalEulerAngles({0, 0, -270});
    EXPECT_EQ(parent.localEulerAngles().z, 90);

    // Keeping the world placement, the local one has to absorb the parent's: (1, 0, 0) doubled is
    // (2, 0, 0), and turned by 90 degrees it is (0, 2, 0).
    child.setParent(nullptr, true);
    EXPECT_NEAR(glm::distance(child.localPosition(), Vec3(0, 2, 0)), 0, 1e-5);
    EXPECT_NEAR(child.eulerAngles().z, 90, 1e-3);
    EXPECT_EQ(child.localScale(), Vec3(2, 2, 2));
}

TEST_F(SceneTest, APlaneVersionChangesWithAnythingButAMoveInDepthAlone) {
    SceneObject& crowd = Scene::create("crowd");
    crowd.setLocalPosition({3, -2, 5});
    crowd.setLocalScale({-1.5f, 2, 1});
    SceneObject& unit = Scene::create("unit", &crowd);
    SceneObject& part = Scene::create("part", &unit);
    const auto changes = [&](SceneObject& watched, auto&& change) {
        const uint32_t before = watched.planeVersion();
        change();
        return watched.planeVersion() != before;
    };
    const auto depth = [&](float z) { return [&unit, z] { unit.setLocalPosition({1, 2, z}); }; };
    unit.setLocalPosition({1, 2, 0});

    EXPECT_FALSE(changes(unit, depth(4)));
    EXPECT_FALSE(changes(part, depth(-7)));
    // Already stale from a new depth, a move in the plane still counts, for the object and what it carries.
    EXPECT_TRUE(changes(part, [&] {
        depth(8)();
        unit.setLocalPosition({1, 2.5f, 8});
    }));
    // An infinite depth is no plain move in depth: it counts, and so does the way back to a finite
    // one.
    EXPECT_TRUE(changes(unit, [&] { unit.setLocalPosition({1, 2.5f, INFINITY}); }));
    EXPECT_TRUE(changes(unit, depth(0)));
    EXPECT_TRUE(changes(unit, [&] { unit.setLocalScale({2, 1, 1}); }));
    EXPECT_TRUE(changes(part, [&] { crowd.setLocalPosition({3, -1, 5}); }));
    // Tilted, the crowd turns a depth into a height.
    crowd.setLocalEulerAngles({30, 0, 0});
    // With a tilt of 30 degrees, 2 units of depth shift the height by 2 * sin 30 = 1 unit.
    EXPECT_TRUE(changes(unit, depth(2)));
    EXPECT_TRUE(changes(part, depth(3)));
}

TEST_F(SceneTest, APeekedPositionIsTheMatrixOneToTheBit) {
    SceneObject& crowd = Scene::create("crowd");
    crowd.setLocalPosition({0.1f, -7.3f, 2.9f});
    crowd.setLocalEulerAngles({10, 20, 33});
    crowd.setLocalScale({-1.7f, 0.3f, 2.2f});
    SceneObject& unit = Scene::create("unit", &crowd);
    for (const Vec3& place : {Vec3(1.37f, -0.21f, 5.5f), Vec3(-1e5f, 3e-4f, -0.07f), Vec3(0.3f, 0.3f, 0.3f)}) {
        unit.setLocalPosition(place);
        // Peeked first, while the move is fresh, and again after position() has been asked, since
        // both must give the same bits.
        const Vec3 peeked = unit.peekPosition();
        EXPECT_EQ(peeked, unit.position());
        EXPECT_EQ(peeked, unit.peekPosition());
    }
    EXPECT_EQ(crowd.peekPosition(), Vec3(0.1f, -7.3f, 2.9f));
}

TEST_F(SceneTest, ACopyHasItsOwnFieldsAndInnerReferences) {
    ComponentTypes::add<Probe>("Probe");
    const Prototype car(Json::parse(R"({"name": "car", "children": [{"name": "body", "children": [{"name": "gun"}]}],
                                        "components": [{"type": "Probe", "speed": 3, "target": "body/gun"}]})"));
    EXPECT_TRUE(calls.empty());
    // A copy of a copy: the path "body/gun" has to end at the gun of the last tree, not at the one
    // it was copied from.
    SceneObject& copy = Scene::instantiate(Scene::instantiate(car.root()));
    EXPECT_EQ(copy.getComponent<Probe>()->speed, 3);
    EXPECT_EQ(copy.getComponent<Probe>()->target.get(), copy.findPath("body/gun"));
}

TEST_F(SceneTest, AFaultyTemplateSaysWhatIsWrong) {
    ComponentTypes::add<Probe>("Probe");
    // Each text is paired with a piece of the message that tells where to look, such as the
    // misspelt field or the child that holds the unknown component.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"components": [{"type": "Probe", "target": "turret"}]})", "turret"},
        {R"({"components": [{"type": "Probe", "sped": 1}]})", "sped"},
        {R"({"components": [{"type": "Probe", "speed": "fast"}]})", "a number"},
        {R"({"children": [{"name": "wheel", "components": [{"type": "Tyre"}]}]})", "wheel"},
        {R"({"layer": 40})", "no layer"},
    };
    for (const auto& [text, problem] : cases) {
        const Json json = Json::parse(text);
        EXPECT_THAT([&] { Prototype{json}; }, testing::ThrowsMessage<TemplateError>(HasSubstr(problem)));
    }
}

Routine countFrames(int* count) {
    co_await WaitSeconds{0.5f};
    // The count rises after the wait, so the frame that ends the half second adds nothing: of four
    // frames, the third and fourth count.
    for (;; ++*count) co_await NextFrame();
}

TEST_F(SceneTest, ARoutineWaitsAndEndsWithItsComponent) {
    int count = 0;
    auto& probe = Scene::create("host").addComponent<Probe>();
    probe.startRoutine(countFrames(&count));
    for (int i = 0; i < 4; ++i) runFrame();
    EXPECT_EQ(count, 2);
    probe.destroy();
    for (int i = 0; i < 4; ++i) runFrame();
    // Destruction waits for the end of the frame, so the routine gets one more turn, making 3, and
    // then none.
    EXPECT_EQ(count, 3);
}

}  // namespace
}  // namespace cb
