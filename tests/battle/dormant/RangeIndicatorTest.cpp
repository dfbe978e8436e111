/*
 * Checks the markings on the ground that show a monster's attack range: their meshes, colours,
 * growth, pooling and drawn pixels. The fixture writes a monster whose skill leads to a known
 * target row, spawns it and creates indicators that follow it. An indicator has a fill of full
 * size and a mesh that grows over it by its depth scale, from 0 to 1, as the attack comes nearer;
 * an indicator of the own side has copies of both to the left and right. Sizes in the rows are
 * battle units, 10000 to one scene unit, so expected vertices are the row's numbers divided by
 * 10000.
 */
#include <gmock/gmock.h>

#include "battle/BattleFixture.h"
#include "battle/presentation/BattleFollowRenderView.h"
#include "battle/presentation/CameraControler.h"
#include "battle/skills/BtChooseTartgetCfg.h"
#include "battle/skills/ChooseTrigger.h"
#include "battle/units/field/InstanceFollowRender.h"
#include "battle/world/map/BattleLayerControler.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "support/Pixels.h"

namespace cb {
namespace {

constexpr const char* rangedMonsterId = "2101";

/// Indicators of the attack range of a monster whose first skill reaches 3 units over a quarter circle. The model
/// "range_test" holds the six meshes of an indicator under model/turn.
class RangeIndicatorTest : public BattleFixture {
protected:
    // The rows form a chain: the monster names skill 99100, which names target 99100, whose
    // parameters give a radius of 30000 and an angle of 90. The monster is spawned last, as it
    // needs all of them.
    void SetUp() override {
        BattleFixture::SetUp();
        setRows("Target", R"({"99100": {"targetRange": 3, "rangeParams": [[30000, 0, 0, 90]], "targetGroup": 2,
                                        "targetNumber": 1}})");
        setRows("Skill", R"({"99100": {"skillType": 1, "group": 99100, "target": 99100, "cd": 100000}})");
        // The doubled braces are literal ones for fmt; the single pair takes the monster's id.
        setRows("Monster", fmt::format(R"({{"{}": {{"spine": "monster_test", "type": 3, "attribute": "2001",
                                        "attackType": 1, "mass": 10000, "size": [6000, 6000], "skill": [99100]}}}})",
                                       rangedMonsterId));
        enterBattle();
        step();
        monster = &spawnMonster(0, 60000, rangedMonsterId);
    }

    // Throws when there is no indicator or no view, so the tests can use both without checking.
    InstanceFollowRender& indicate(bool isEnemy) {
        InstanceFollowRender* follow = battle().objControler->CreateFollowRender(
            monster, "range_test", true, BattleFollowRenderView::AttackRange, isEnemy);
        if (!follow || !follow->view) throw std::runtime_error("no indicator");
        return *follow;
    }

    // Null when the node, its filter or its mesh is missing, which is how a test tells that a copy
    // was not built. The pointer itself also serves to show that a mesh was not replaced.
    static const Mesh* meshOf(const Handle<SceneObject>& node) {
        const MeshFilter* filter = node ? node->getComponent<MeshFilter>() : nullptr;
        return filter ? filter->mesh.get() : nullptr;
    }
    static Color colourOf(const Handle<SceneObject>& node) {
        return node->getComponent<Renderer>()->material()->color();
    }
    // The growth of a range mesh: 0 is flat and 1 reaches as far as the fill.
    static float depthScaleOf(const Handle<SceneObject>& node) { return node->localScale().z; }

    static void expectColour(const Handle<SceneObject>& node, Color expected) {
        const Color colour = colourOf(node);
        EXPECT_FLOAT_EQ(colour.r, expected.r);
        EXPECT_FLOAT_EQ(colour.g, expected.g);
        EXPECT_FLOAT_EQ(colour.b, expected.b);
        EXPECT_FLOAT_EQ(colour.a, expected.a);
    }

    // A target row made by hand, with a single set of parameters, to try shapes that the monster's
    // skill does not have.
    static std::shared_ptr<BtChooseTartgetCfg> target(int shape, IntArr1 params) {
        auto cfg = std::make_shared<BtChooseTartgetCfg>();
        cfg->id = "test";
        cfg->targetRange = shape;
        cfg->rangeParams = {std::move(params)};
        return cfg;
    }

    InstanceLogical* monster = nullptr;
};

constexpr Color blue{0, 0, 1, 0.3f}, red{1, 0, 0, 0.3f}, yellow{1, 0.92f, 0.016f, 0.6f};

// The range comes from the first skill without the test naming it, as the id of attackCfg shows.
// All six meshes must be built, even those that stay hidden until asked for.
TEST_F(RangeIndicatorTest, AnOwnSideIndicatorDrawsItsFirstSkillsSectorSixTimes) {
    InstanceFollowRender& follow = indicate(false);
    BattleFollowRenderView& view = *follow.view;
    EXPECT_EQ(view.__cobject->parent(), battle().layerControler->a21->__cobject.get());
    EXPECT_EQ(view.assetName, "range_test");
    EXPECT_EQ(view.assetModel, BattleConst::model_other);
    EXPECT_EQ(view.followType, BattleFollowRenderView::AttackRange);
    EXPECT_EQ(view.attackCfg->id, "99100");
    EXPECT_THAT(battle().followArr, testing::Contains(&follow));

    // 100 rim points a quarter circle wide, from -45.9 to +43.2 degrees in steps of 0.9, 3 units out: vertex v lies
    // at 0.9 (v - 2) - 45.
    const Mesh& fill = *meshOf(view.source);
    // The centre as vertex 0 and then the 100 rim points.
    ASSERT_EQ(fill.vertices.size(), 101u);
    // 100 rim points leave 99 gaps, each one triangle from the centre: 99 * 3 = 297 indices.
    EXPECT_EQ(fill.triangles.size(), 297u);
    EXPECT_THAT(std::vector(fill.triangles.begin(), fill.triangles.begin() + 6),
                testing::ElementsAre(0, 1, 2, 0, 2, 3));
    EXPECT_EQ(fill.vertices[0], Vec3(0));
    for (const auto& [vertex, degrees] : {std::pair{1, -45.9f}, {2, -45.0f}, {52, 0.0f}, {100, 43.2f}}) {
        // Headings are measured from straight ahead, so x takes the sine and z the cosine, and
        // vertex 52 at 0 degrees lies at (0, 0, 3).
        const float heading = glm::radians(degrees);
        EXPECT_NEAR(fill.vertices[vertex].x, 3 * std::sin(heading), 1e-4f) << vertex;
        EXPECT_NEAR(fill.vertices[vertex].y, 0, 1e-6f) << vertex;
        EXPECT_NEAR(fill.vertices[vertex].z, 3 * std::cos(heading), 1e-4f) << vertex;
    }

    // Blue fills and yellow growing meshes, the growing ones still flat; the copies 2 to each side, hidden.
    for (const Handle<SceneObject>& node : {view.source, view.leftSource, view.rightSource}) expectColour(node, blue);
    for (const Handle<SceneObject>& node : {view.range, view.leftRange, view.rightRange}) {
        expectColour(node, yellow);
        EXPECT_EQ(depthScaleOf(node), 0);
        EXPECT_EQ(meshOf(node)->vertices.size(), 101u);
    }
    // 0.15 lifts the meshes off the ground, and the copies differ from the middle ones only in x.
    EXPECT_EQ(view.source->localPosition(), Vec3(0, 0.15f, 0));
    EXPECT_EQ(view.leftRange->localPosition(), Vec3(-2, 0.15f, 0));
    EXPECT_EQ(view.rightSource->localPosition(), Vec3(2, 0.15f, 0));
    EXPECT_TRUE(view.source->activeSelf());
    for (const Handle<SceneObject>& node : {view.leftSource, view.leftRange, view.rightSource, view.rightRange})
        EXPECT_FALSE(node->activeSelf());
    view.SetExtraRangeActive(true);
    EXPECT_TRUE(view.rightRange->activeSelf());
}

TEST_F(RangeIndicatorTest, AnIndicatorFollowsItsUnitGrowsTowardsTheAttackAndIsPooled) {
    InstanceFollowRender& follow = indicate(true);
    BattleFollowRenderView& view = *follow.view;
    expectColour(view.source, red);
    expectColour(view.range, yellow);
    // Only the copies are missing. The two middle meshes have been built and coloured, the fill
    // red instead of blue.
    EXPECT_EQ(meshOf(view.leftSource), nullptr) << "an enemy's indicator has no copies";
    EXPECT_EQ(meshOf(view.rightRange), nullptr);

    // The monster is moved in battle units, and the indicator catches up on the next step: 25000
    // gives 2.5 in the scene and 70000 gives 7.
    monster->setPos(25000, monster->pos.y, 70000);
    step();
    EXPECT_EQ(follow.pos.x, 25000);
    EXPECT_NEAR(view.__cobject->localPosition().x, monster->pos.x / 10000, 1e-6f);
    EXPECT_NEAR(view.__cobject->localPosition().z, monster->pos.z / 10000, 1e-6f);
    EXPECT_NEAR(view.__cobject->localPosition().z, 7, 1e-4f);

    struct Case {
        const char* what;
        void (*act)(InstanceFollowRender&);
        float depth;
    };
    // The cases share one indicator and build on each other, so their order counts. Each step of
    // four adds 1 / 4, a step count of 0 goes back to flat instead of dividing, 1.5 is held at 1,
    // and showing the view anew starts from 0.
    for (const Case& c : {Case{"a first step of four", [](InstanceFollowRender& f) { f.FadeToAttack(4); }, 0.25f},
                          Case{"a second", [](InstanceFollowRender& f) { f.FadeToAttack(4); }, 0.5f},
                          Case{"no steps", [](InstanceFollowRender& f) { f.FadeToAttack(0); }, 0},
                          Case{"past full", [](InstanceFollowRender& f) { f.view->SetRangeScale(1.5f); }, 1},
                          Case{"shown anew", [](InstanceFollowRender& f) { f.DisplayView(); }, 0},
                          Case{"a step after", [](InstanceFollowRender& f) { f.FadeToAttack(2); }, 0.5f}}) {
        c.act(follow);
        EXPECT_EQ(depthScaleOf(view.range), c.depth) << c.what;
    }

    // Destroying the indicator clears its own pointer to the view, so the test keeps a second one
    // to look at the view in the pool.
    std::shared_ptr<BattleFollowRenderView> held = follow.view;
    battle().objControler->DestroyFollowRender(&follow);
    EXPECT_EQ(follow.useState, BattleConst::instance_use_cache);
    EXPECT_THAT(battle().followArr, testing::Not(testing::Contains(&follow)));
    // The growth is reset on the way into the pool, not only when the view is shown again.
    EXPECT_EQ(depthScaleOf(held->range), 0);
    EXPECT_FALSE(held->visible());
    EXPECT_EQ(follow.view, nullptr);

    // The next indicator of that name takes both back.
    InstanceFollowRender& again = indicate(false);
    EXPECT_EQ(&again, &follow);
    EXPECT_EQ(again.view, held);
    EXPECT_TRUE(held->visible());
    // The view last served an enemy and had no copies. Used again for the own side, it must build
    // them.
    EXPECT_EQ(meshOf(held->leftSource)->vertices.size(), 101u);
}

TEST_F(RangeIndicatorTest, RectanglesReachFurtherByTheWholeExtraAndOtherShapesDrawNothing) {
    BattleFollowRenderView& view = *indicate(true).view;
    // [length, width, x, z]; the offset turns a quarter: (1, 2) lies at (-2, 1).
    view.RefreshAttackRange(target(ChooseTrigger::RANGE_RECT, {30000, 20000, 10000, 20000}), true, 0.7f);
    // A width of 20000 runs from -1 to 1 and a length of 30000 from 0 to 3, starting at the unit.
    // The extra of 0.7 must leave no trace: 3.00007 would fail this exact comparison.
    const std::vector<Vec3> corners = {{-1, 0, 0}, {-1, 0, 3}, {1, 0, 3}, {1, 0, 0}};
    EXPECT_EQ(meshOf(view.source)->vertices, corners);
    // Two triangles that share the diagonal from corner 0 to corner 2.
    EXPECT_EQ(meshOf(view.source)->triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(meshOf(view.range)->vertices, corners);
    EXPECT_NEAR(view.source->localPosition().x, -2, 1e-5f);
    EXPECT_NEAR(view.source->localPosition().z, 1, 1e-5f);

    // An extra of 10000 is one scene unit, added to the length alone: 3 + 1 = 4, while the side
    // stays at -1.
    view.RefreshAttackRange(target(ChooseTrigger::RANGE_RECT, {30000, 20000, 0, 0}), true, 10000);
    EXPECT_EQ(meshOf(view.source)->vertices[1], Vec3(-1, 0, 4));

    // A circle is a sector too; its angle is the row's fourth number.
    view.RefreshAttackRange(target(ChooseTrigger::RANGE_CIRCLE, {20000, 0, 0, 360}), true, 0);
    // A full circle has steps of 360 / 100 = 3.6 degrees starting at -180, so vertex 52 is at 3.6
    // * 50 - 180 = 0, straight ahead at the radius of 2.
    EXPECT_NEAR(meshOf(view.source)->vertices[52].z, 2, 1e-5f);
    // Vertex 26 is at 3.6 * 24 - 180 = -93.6 degrees, almost fully to the left.
    EXPECT_NEAR(meshOf(view.source)->vertices[26].x, 2 * std::sin(glm::radians(3.6f * 24 - 180)), 1e-4f);

    // A shape that is not drawn leaves the old mesh in place, though the view already holds the
    // new target row.
    const Mesh* before = meshOf(view.source);
    view.RefreshAttackRange(target(ChooseTrigger::RANGE_FULLSCREEN, {30000, 0, 0, 90}), true, 0);
    EXPECT_EQ(meshOf(view.source), before);
    EXPECT_EQ(view.attackCfg->targetRange, ChooseTrigger::RANGE_FULLSCREEN);
}

// Compares pictures of the same view: without the fill, with it, and with the growing mesh at half
// size. Expected colours are worked out from the pixels underneath, so the ground may have any
// colour.
TEST_F(RangeIndicatorTest, TheFillIsDrawnTranslucentOnTheGroundAndTheGrowingMeshAsFarAsItGrew) {
    BattleFollowRenderView& view = *indicate(false).view;
    step();

    // A camera straight above the fill's centre.
    Camera& camera = *battle().cameraControler->camera;
    // The controller lets go of the camera, so that it has none to move while the pictures are
    // taken. The reference above was taken first for that reason.
    battle().cameraControler->camera = nullptr;
    const SceneObject& fill = *view.source;
    camera.orthographic = false;
    // 8 units above the fill and turned 90 degrees to look straight down, so that points ahead,
    // behind and past the rim are all in the picture.
    camera.object().setPosition(fill.position() + Vec3(0, 8, 0));
    camera.object().setEulerAngles({90, 0, 0});
    // Takes a point in the fill's own space, so the test can name places by the sector's measures
    // and not by screen positions.
    const auto pixelAt = [&](const Bitmap& picture, Vec3 local) {
        const Vec3 screen = camera.worldToScreenPoint(fill.transformPoint(local));
        return picture.at(static_cast<int>(screen.x), static_cast<int>(screen.y));
    };

    // One point halfway out in the sector, one on the side it does not cover, and one half a unit
    // past its radius of 3.
    const Vec3 inside(0, 0, 1.5f), behind(0, 0, -1.5f), beyondTheRim(0, 0, 3.5f);
    // The fill is hidden for this picture alone. The growing mesh is still flat, so it covers
    // nothing in either of the first two.
    view.source->setActive(false);
    const Bitmap bare = Engine::capture();
    view.source->setActive(true);
    const Bitmap filled = Engine::capture();
    // Ordinary alpha blending for each channel: the fill's blue over a blue of 101 gives 0.3 * 255
    // + 0.7 * 101 = 147.2, so 147.
    const auto blended = [](Color32 under, Color over) {
        const auto mix = [&](float top, uint8_t below) {
            return std::lround(top * over.a * 255 + (1 - over.a) * below);
        };
        return IsRgb(mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b));
    };
    EXPECT_THAT(pixelAt(filled, inside), blended(pixelAt(bare, inside), blue));
    EXPECT_THAT(pixelAt(filled, behind),
                IsRgb(pixelAt(bare, behind).r, pixelAt(bare, behind).g, pixelAt(bare, behind).b));
    EXPECT_THAT(pixelAt(filled, beyondTheRim),
                IsRgb(pixelAt(bare, beyondTheRim).r, pixelAt(bare, beyondTheRim).g, pixelAt(bare, beyondTheRim).b));

    // Grown halfway, the yellow reaches 1.5 units out. Both lie at one height, so either may be drawn first.
    view.SetRangeScale(0.5f);
    const Bitmap grown = Engine::capture();
    // One point on each side of the 1.5 units that the half-grown mesh reaches.
    const Vec3 nearer(0, 0, 1), farther(0, 0, 2);
    // The colour if the yellow is drawn first and the blue over it. The weights are the two alphas
    // and what they leave: 0.6 and 0.4, then 0.3 and 0.7.
    const auto yellowThenBlue = [&](Vec3 local) {
        const Color32 under = pixelAt(bare, local);
        const auto mix = [&](float a, float b, uint8_t below) {
            return std::lround(0.3f * b * 255 + 0.7f * (0.6f * a * 255 + 0.4f * below));
        };
        return IsRgb(mix(yellow.r, blue.r, under.r), mix(yellow.g, blue.g, under.g), mix(yellow.b, blue.b, under.b));
    };
    // The two orders differ clearly, so neither can pass for the other. Over a red of 100, blue
    // first gives 70 and then 0.6 * 255 + 0.4 * 70 = 181; yellow first gives 193 and then 0.7 *
    // 193 = 135.
    EXPECT_THAT(pixelAt(grown, nearer),
                testing::AnyOf(blended(pixelAt(filled, nearer), yellow), yellowThenBlue(nearer)));
    // Past the reach of the yellow, the pixel must be the same as before the mesh grew.
    const Color32 fillOnly = pixelAt(filled, farther);
    EXPECT_THAT(pixelAt(grown, farther), IsRgb(fillOnly.r, fillOnly.g, fillOnly.b));
}

}  // namespace
}  // namespace cb
