/*
 * Drives the renderers that draw damage numbers, dropped items, shadows and sequence-frame roles
 * as quads gathered into batches. Most tests enter a battle, add quads through a renderer's own
 * calls and then run that renderer's update directly, which isolates it and lets one update stand
 * for several logic frames. Results are read from the quads, from the flight and number lists, or
 * from the uploaded meshes, which change only with an upload. Several tests first warm the pools
 * and then count allocations, so the order of filling, emptying and measuring matters there.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "battle/BattleFixture.h"
#include "battle/core/BattleTuning.h"
#include "battle/core/PoolCode.h"
#include "battle/presentation/CameraControler.h"
#include "battle/presentation/PerformanceControler.h"
#include "battle/presentation/quads/BattleDamageRenderControler.h"
#include "battle/presentation/quads/BattleItemRenderControler.h"
#include "battle/presentation/quads/BattleRoleRenderControler.h"
#include "battle/presentation/quads/BattleShadowControler.h"
#include "battle/units/field/InstanceItem.h"
#include "battle/world/drops/BattlePropControler.h"
#include "battle/world/map/BattleLayerControler.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "framework/maths/RandomUtis.h"
#include "framework/services/PoolTools.h"
#include "support/AllocationCounter.h"
#include "view/wrappers/Base3DViewExpand.h"

namespace cb {
namespace {

using testing::ElementsAreArray;
using testing::FloatNear;
using testing::Pointwise;

// Expected capacity of one container; the next quad opens another. At four vertices a quad, a full
// batch has 16384 vertices.
constexpr int quadsPerBatch = 4096;

/// Where a quad's pivot is.
Vec2 pivotOf(const SpriteMeshData& quad) {
    // The rect offsets lead from the pivot to the first corner, so taking them off that corner
    // gives the pivot back.
    return {quad.vectices[0].x - quad.rect_x, quad.vectices[0].y - quad.rect_y};
}

// The members are public because tests form pointers to them, as in &QuadRendererTest::levelUp.
// Each TEST_F body belongs to a derived class, which may not take such a pointer to a protected
// member through the base's name.
class QuadRendererTest : public BattleFixture {
public:
    void addOwnContent() override {
        // Only every third frame has an image, from 0 to 60, so a running role keeps each sprite
        // for three frames.
        for (int frame = 0; frame <= 60; frame += 3) {
            addImage("img_sequenceframes", fmt::format("Assets/Images/sequenceframes/role/monster_101_run_{}", frame));
        }
        addImage("img_sequenceframes", "Assets/Images/sequenceframes/role/monster_103_atk_30");
        for (const char* glyph : {"battle_txt_common_K", "battle_txt_common_M", "battle_txt_common_B",
                                  "battle_txt_zhiliao_jia", "battle_txt_zhiliao_7", "battle_txt_miss"}) {
            addImage("img_txticon", fmt::format("Assets/Images/txticon/{}", glyph));
        }
    }

    BattleDamageRenderControler& numbers() const { return *battle().damageRenderControler; }
    BattleItemRenderControler& items() const { return *battle().itemRenderControler; }
    BattleShadowControler& shadows() const { return *battle().shadowControler; }

    /// The scatter that the next number will draw from the view stream.
    static float nextScatter() {
        const int stream = BattleTuning::battleViewRandomIndex;
        // The state is copied before the draw and put back after it, so that the number created
        // next draws the same value. Call this before creating the number, not after.
        const RandomYinzi saved = *RandomUtis::findYinzi(stream);
        const float dx = RandomUtis::getOneRandomFromArea(-1500, 1500, stream, 0);
        RandomUtis::setOneRandomYinzi(saved.initR, saved.step, stream);
        // From battle units to world units: the scatter lies between -0.15 and 0.15.
        return dx / 10000;
    }

    /// Shows one number at the origin and gives its pieces' sprites and their x from the scattered origin.
    std::pair<std::vector<std::string>, std::vector<float>> layOut(std::string_view type, float amount) {
        const size_t before = numbers().damageTweenInfoLists.size();
        const float dx = nextScatter();
        numbers().CreateDamageNumEffect(type, amount, {0, 0, 0});
        std::pair<std::vector<std::string>, std::vector<float>> pieces;
        // An amount that shows nothing adds no entry. Without this return, the pieces of an
        // earlier number would be read instead.
        if (numbers().damageTweenInfoLists.size() == before) return pieces;
        for (const QuadPtr& quad : numbers().damageTweenInfoLists.back()->damageLabelLists) {
            pieces.first.push_back(quad->name);
            pieces.second.push_back(pivotOf(*quad).x - dx);
        }
        return pieces;
    }

    /// Runs one update of the renderers as if the engine frame stood for `frames` logic frames.
    void update(BattleRenderBaseControler& renderer, int frames = 1) const {
        // The frame count stays set on the battle after the call; each further call through here
        // sets it anew.
        battle().frameDtCount = frames;
        renderer.UpdateFrame();
    }

    void dropItem(float x, float z, int itemId = 11) {
        // The row is a member that is changed in place, so that a drop inside a measured stretch
        // builds no vector of its own.
        dropRow[1] = itemId;
        battle().objControler->createOneDropItem(dropRow, x, z, 0);
    }

    std::vector<int> dropRow{1, 11, 1};

    // Tags of the finished flights, in the order of their callbacks.
    std::vector<int> arrivals;
    void arrive(const Value& tag) { arrivals.push_back(tag.asInt()); }
    void levelUp(const Value& tag) {
        arrive(tag);
        // Raises the flag from within the callback, while the renderer is still in the update that
        // ended the flight.
        items().isLevelUpgrade = true;
    }
    Delegate<void(const Value&)> onArrival() { return {this, &QuadRendererTest::arrive}; }
};

TEST_F(QuadRendererTest, NumbersItemsAndShadowsDrawAFullBatchInOneCallAndAllocateNothingOnceWarm) {
    enterBattle();
    step();
    const auto drawCalls = [] {
        // The count belongs to a rendered frame, so a frame is captured before it is read.
        Engine::capture();
        return Engine::drawCalls();
    };

    // Numbers of four digits: 1024 of them fill a batch.
    const auto showNumbers = [&] {
        for (int i = 0; i < quadsPerBatch / 4; ++i) numbers().CreateDamageNumEffect("normal", 1234, {0, 0, 0});
        update(numbers());
    };
    const auto finishNumbers = [&] {
        while (!numbers().damageTweenInfoLists.empty()) update(numbers());
    };
    const auto showShadows = [&](std::vector<QuadPtr>& held) {
        for (int i = 0; i < quadsPerBatch; ++i) held.push_back(shadows().AddShadowData(0, 0, 1));
        for (const QuadPtr& quad : held) shadows().UpdateShadowPos(quad, 1, 1);
        update(shadows());
    };
    const auto clearShadows = [&](std::vector<QuadPtr>& held) {
        for (const QuadPtr& quad : held) shadows().RemoveShadow(quad);
        held.clear();
        update(shadows());
    };
    const auto showItems = [&] {
        for (int i = 0; i < quadsPerBatch; ++i) dropItem(0, 0);
        update(items());
    };
    const auto collectItems = [&] {
        items().forEachItem([&](const std::shared_ptr<InstanceItem>& item) {
            // The flights have no callback; their end alone takes the items off the ground.
            items().AddQuadTween(item->meshData->rootIndex, item->meshData->id, {}, true, {}, {});
        });
        while (!items().itemTweenInfoLists.empty()) update(items());
    };

    std::vector<QuadPtr> held;
    // Reserved up front, because growth of this list would count as an allocation in the measured
    // pass.
    held.reserve(quadsPerBatch);
    showNumbers();
    showShadows(held);
    showItems();
    // Alone on the screen, each renderer's full batch is one draw call.
    SceneObject& layers = *battle().layerControler->a->__cobject;
    layers.setActive(false);
    // With the layers hidden, this counts the draw calls of everything else on the screen.
    const int bare = drawCalls();
    for (BattleRenderBaseControler* renderer :
         std::initializer_list<BattleRenderBaseControler*>{&numbers(), &shadows(), &items()}) {
        SceneObject& container = *renderer->renderRootLists.at(0)->__cobject;
        SceneObject* layer = container.parent();
        // Taken out from under the hidden layer, the container becomes visible while the other two
        // stay hidden. Its batch must therefore account for the whole difference of one call. It
        // goes back afterwards, because the later steps use it in its usual place.
        container.setParent(nullptr, true);
        EXPECT_EQ(drawCalls(), bare + 1) << renderer->rootName;
        container.setParent(layer, true);
        EXPECT_EQ(renderer->renderRootLists.size(), 1);
        EXPECT_EQ(renderer->quadMeshLists[0].currentQuadNums, quadsPerBatch);
    }
    layers.setActive(true);

    // The first pass has to be emptied as well: the objects must be back in their pools before the
    // second pass can take them from there.
    finishNumbers();
    clearShadows(held);
    collectItems();

    // The same amounts run again, one renderer after the other, so this pass needs no more objects
    // than the first one made.
    const AllocationCounter allocations;
    showNumbers();
    finishNumbers();
    showShadows(held);
    clearShadows(held);
    showItems();
    collectItems();
    EXPECT_EQ(allocations.count(), 0);
}

TEST_F(QuadRendererTest, AMagnetsPullOfMoreItemsThanEverLayOnTheGroundAllocatesNothing) {
    for (const PoolKey pool : {PoolCode::POOL_QUADTWEENPARAMS, PoolCode::POOL_DROP_ITEM_INSTANCE}) {
        // Emptied so that objects left by earlier tests cannot hide an allocation.
        PoolTools::clearOnePool(pool);
    }
    enterBattle();
    step();
    // A grid of 20 columns and 15 rows, 1000 battle units apart.
    for (int i = 0; i < 300; ++i) dropItem(static_cast<float>(i % 20) * 1000, static_cast<float>(i / 20) * 1000);
    update(items());

    // Counting starts after the drops. No flight has run yet, so whatever 300 simultaneous flights
    // need must have been made ready by then.
    const AllocationCounter allocations;
    items().forEachItem([&](const std::shared_ptr<InstanceItem>& item) {
        items().AddQuadTween(item->meshData->rootIndex, item->meshData->id, {}, true, {}, {});
    });
    while (!items().itemTweenInfoLists.empty()) update(items());
    EXPECT_EQ(allocations.count(), 0);
    int left = 0;
    items().forEachItem([&](const auto&) { ++left; });
    EXPECT_EQ(left, 0);
}

TEST_F(QuadRendererTest, QuadsAddedOneAtATimeAllocateInAFewOfTheFramesThatAddThem) {
    enterBattle();
    step();
    // This shadow is made only to learn the pool's key. It is given back before the pool is
    // cleared, so the count below starts from an empty pool.
    const QuadPtr first = shadows().AddShadowData(0, 0, 1);
    const PoolKey pool = first->cacheKey;
    shadows().RemoveShadow(first);
    PoolTools::clearOnePool(pool);

    // A shadow at a time, as units come: when the pool runs dry it makes a quarter as many again as it ever made (at
    // least four), so that few of the adds allocate, and a later pile of a few more finds them there.
    constexpr int count = 200;
    std::vector<QuadPtr> held;
    held.reserve(count);
    int allocatingAdds = 0;
    for (int i = 0; i < count; ++i) {
        const AllocationCounter allocations;
        held.push_back(shadows().AddShadowData(0, 0, 1));
        if (allocations.count() > 0) ++allocatingAdds;
    }
    // Rounded down, those steps take the pool to 4, 8, 12, 16, 20, 25, 31, 38, 47, 58, 72, 90,
    // 112, 140, 175 and 218. That is sixteen refills for 200 adds, with some left over.
    EXPECT_LE(allocatingAdds, 16);
    EXPECT_GT(PoolTools::madeFor(pool), static_cast<size_t>(count));
    for (const QuadPtr& quad : held) shadows().RemoveShadow(quad);

    // The first quad of a kind comes with three more.
    PoolTools::clearOnePool(pool);
    // Adding one and removing it at once leaves four in the pool: that quad and the three made
    // along with it.
    shadows().RemoveShadow(shadows().AddShadowData(0, 0, 1));
    const AllocationCounter allocations;
    for (int i = 0; i < 4; ++i) held[i] = shadows().AddShadowData(0, 0, 1);
    EXPECT_EQ(allocations.count(), 0);
}

TEST_F(QuadRendererTest, AQuadPastFullBatchesGetsAContainerOfItsOwnAlsoInALaterBattle) {
    // The second round checks that containers left by an earlier battle serve again with the same
    // indexes, names and depths.
    for (int battleNumber = 1; battleNumber <= 2; ++battleNumber) {
        enterBattle();
        step();
        std::vector<QuadPtr> quads;
        for (int i = 0; i < quadsPerBatch; ++i) quads.push_back(shadows().AddShadowData(0, 0, 1));
        // This is quad 4097, one more than the first container holds.
        const QuadPtr past = shadows().AddShadowData(2, 0, 1);
        ASSERT_TRUE(past) << "battle " << battleNumber;

        EXPECT_EQ(past->rootIndex, 1);
        // A quad is addressed by its container's index together with its id; ids are counted per
        // container, as slot 7 of the first one shows below.
        EXPECT_EQ(shadows().GetSpriteMeshDataById(1, past->id), past);
        ASSERT_EQ(shadows().renderRootLists.size(), 2);
        EXPECT_EQ(shadows().rootNameLists[1], "shadowRoot_1");
        EXPECT_FLOAT_EQ(shadows().renderRootLists[1]->localPosition().z,
                        shadows().renderRootLists[0]->localPosition().z - 0.1f);
        update(shadows());
        // The second mesh holds just the one quad, hence four vertices.
        EXPECT_EQ(shadows().meshLists[1]->vertices.size(), 4) << "battle " << battleNumber;

        // A freed slot of the first batch is taken before the second batch grows.
        shadows().RemoveShadow(quads[7]);
        const QuadPtr back = shadows().AddShadowData(0, 0, 1);
        EXPECT_EQ(back->rootIndex, 0);
        EXPECT_EQ(back->id, 7);
        battle().exitBattle();
        step();
    }
}

TEST_F(QuadRendererTest, ABatchsFirstUploadInALaterBattleFillsTheEmptiedMeshOfItsParkedContainerWithoutAllocating) {
    std::vector<QuadPtr> quads;
    quads.reserve(100);
    const auto showShadows = [&] {
        quads.clear();
        for (int i = 0; i < 100; ++i) quads.push_back(shadows().AddShadowData(static_cast<float>(i), 0, 1));
    };
    enterBattle();
    step();
    showShadows();
    update(shadows());
    // A bare pointer, kept only to compare addresses: the later battle must be given the very same
    // mesh.
    const Mesh* const earlier = shadows().meshLists.at(0).get();
    battle().exitBattle();
    step();

    enterBattle();
    step();
    // The container and its mesh are there before any shadow has been added.
    ASSERT_EQ(shadows().meshLists.size(), 1);
    const Mesh& mesh = *shadows().meshLists[0];
    EXPECT_EQ(&mesh, earlier);
    // As a new mesh would be.
    EXPECT_TRUE(mesh.vertices.empty() && mesh.uvs.empty() && mesh.colors.empty() && mesh.triangles.empty());
    EXPECT_EQ(mesh.name, "BattleShadowControler");
    showShadows();
    // The counter starts after the shadows are added, so it covers the upload alone.
    const AllocationCounter allocations;
    update(shadows());
    EXPECT_EQ(allocations.count(), 0);
    // A hundred quads of four vertices and six triangle indices each.
    EXPECT_EQ(mesh.vertices.size(), 400);
    EXPECT_EQ(mesh.triangles.size(), 600);
}

TEST_F(QuadRendererTest, EverySixtiethUploadBoundsAMovedBatchAroundTheCamera) {
    enterBattle();
    step();
    BattleShadowControler& renderer = shadows();
    // The count of uploads decides when bounds are computed, so it is set to a known start.
    renderer.renderCount = 0;
    const QuadPtr quad = renderer.AddShadowData(0, 0, 1);
    Mesh& mesh = *renderer.meshLists[0];
    mesh.bounds = {};
    SceneObject& camera = battle().cameraControler->camera->object();
    const auto cameraAt = [&](float x, float y) { camera.setLocalPosition({x, y, -200}); };

    cameraAt(3, 4);
    for (int upload = 1; upload < 60; ++upload) {
        // A new x each time makes each of these 59 uploads carry moved vertices, and still the
        // bounds stay empty.
        renderer.UpdateOneMeshPos(quad, static_cast<float>(upload), 0);
        renderer.LateUpdate();
    }
    EXPECT_EQ(mesh.bounds.size(), Vec3(0));
    renderer.UpdateOneMeshPos(quad, 0, 0);
    renderer.LateUpdate();
    // The sixtieth upload sets bounds of 6 to each side and 10 up and down around the camera at
    // (3, 4), wherever the quad itself is: x from -3 to 9, y from -6 to 14.
    EXPECT_EQ(mesh.bounds.min, Vec3(-3, -6, 0));
    EXPECT_EQ(mesh.bounds.max, Vec3(9, 14, 0));

    // A batch whose vertices stayed keeps its bounds, whatever else changed.
    cameraAt(-5, 0);
    for (int upload = 61; upload <= 120; ++upload) {
        // The alpha differs each time, so there is something to upload, but no vertex moves.
        // Upload 120 would be due for new bounds; computed around the camera at (-5, 0) they would
        // run from (-11, -10) to (1, 10).
        renderer.UpdateMeshAlpha(quad, static_cast<uint8_t>(upload));
        renderer.LateUpdate();
    }
    EXPECT_EQ(mesh.bounds.min, Vec3(-3, -6, 0));
    EXPECT_EQ(mesh.bounds.max, Vec3(9, 14, 0));
}

TEST_F(QuadRendererTest, ASequenceFrameRoleStepsItsSpritesOncePerUpdate) {
    enterBattle();
    step();
    // A renderer of the test's own, so the roles in it are just the two created here.
    BattleRoleRenderControler roles(&battle());
    roles.SetData();
    const auto shown = [&](const QuadRoleParams& role) {
        const QuadPtr quad = roles.GetSpriteMeshDataById(role.rootId, role.id);
        // A role whose quad is gone gives an empty name, so the comparison fails instead of the
        // lookup crashing.
        return quad ? quad->name : "";
    };
    const std::shared_ptr<QuadRoleParams> runner = roles.CreateOneRole("monster_101", "run", true, 1, 2, 1);
    const std::shared_ptr<QuadRoleParams> striker = roles.CreateOneRole("monster_103", "atk", false, 0, 0, 1);
    EXPECT_EQ(shown(*runner), "monster_101_run_0");

    // Every third frame up to 60, then from 0 again; a single pass stays on its last frame.
    std::vector<std::string> sprites;
    // Update n shows frame n - 1. Update 60 is at frame 59 and still shows sprite 57, update 61
    // reaches sprite 60, update 62 wraps to 0, and update 63 is at frame 1, which has no sprite of
    // its own.
    for (int update = 1; update <= 63; ++update) {
        roles.UpdateFrame();
        if (update == 1 || update == 4 || update == 60 || update == 61 || update == 62 || update == 63) {
            sprites.push_back(shown(*runner));
        }
    }
    EXPECT_EQ(sprites, (std::vector<std::string>{"monster_101_run_0", "monster_101_run_3", "monster_101_run_57",
                                                 "monster_101_run_60", "monster_101_run_0", "monster_101_run_0"}));
    EXPECT_EQ(shown(*striker), "monster_103_atk_30");
    EXPECT_EQ(striker->currentFrame, 30);

    roles.PauseAnimation(*runner, true);
    const int frame = runner->currentFrame;
    roles.UpdateFrame();
    EXPECT_EQ(runner->currentFrame, frame);
    // The pause holds the frames only; the role can still be moved.
    roles.UpdateRolePos(*runner, 5, 6);
    EXPECT_EQ(pivotOf(*roles.GetSpriteMeshDataById(runner->rootId, runner->id)), Vec2(5, 6));

    roles.RemoveRoleData(striker);
    EXPECT_EQ(roles.roleInfoLists.size(), 1);
    // Disabling the renderer clears the roles still in it and frees their quads.
    roles.OnDisable();
    EXPECT_TRUE(roles.roleInfoLists.empty());
    EXPECT_EQ(roles.quadMeshLists[0].currentQuadNums, 0);
}

TEST_F(QuadRendererTest, NumbersAreWrittenInTheirStyleAndCentredOnTheirFullWidth) {
    enterBattle();
    step();
    struct Case {
        const char* type;
        float amount;
        std::vector<std::string> sprites;
        std::vector<float> x;
    };
    // As a float the largest 32-bit integer rounds up to 2147483648, one past the range. It still
    // has to give ten digits and 2B.
    const float int32Max = static_cast<float>(std::numeric_limits<int32_t>::max());
    // Without a sign, half the width is (head + w x digits + unit) / 200, the digits counted before shortening.
    const Case cases[] = {
        {"normal",
         12345,
         {"battle_txt_common_1", "battle_txt_common_2", "battle_txt_common_K"},
         {-0.325f, -0.225f, -0.125f}},
        {"normal",
         999999,
         {"battle_txt_common_1", "battle_txt_common_0", "battle_txt_common_0", "battle_txt_common_0",
          "battle_txt_common_K"},
         {-0.375f, -0.275f, -0.175f, -0.075f, 0.025f}},
        {"normal", 1001000, {"battle_txt_common_1", "battle_txt_common_M"}, {-0.425f, -0.325f}},
        {"normal",
         12500,
         {"battle_txt_common_1", "battle_txt_common_2", "battle_txt_common_K"},
         {-0.325f, -0.225f, -0.125f}},
        {"normal",
         13500,
         {"battle_txt_common_1", "battle_txt_common_4", "battle_txt_common_K"},
         {-0.325f, -0.225f, -0.125f}},
        {"normal", int32Max, {"battle_txt_common_2", "battle_txt_common_B"}, {-0.575f, -0.475f}},
        // Beyond 32 bits an amount is the largest that fits.
        {"normal", 1e12f, {"battle_txt_common_2", "battle_txt_common_B"}, {-0.575f, -0.475f}},
        {"normal", 0.4f, {"battle_txt_common_1"}, {-0.05f}},
        // The head sits before the digits, a little higher; the missing unit sprite is left out.
        {"crit", 50, {"battle_txt_baoji", "battle_txt_baoji_5", "battle_txt_baoji_0"}, {-0.235f, -0.005f, 0.115f}},
        // A sign counts twice: once in the width and once outside it.
        {"trit", 7, {"battle_txt_zhiliao_jia", "battle_txt_zhiliao_7"}, {-0.26f, -0.13f}},
        {"miss", 0, {"battle_txt_miss"}, {0}},
        {"luckyCrit", std::nanf(""), {}, {}},
        {"noSuchKind", 5, {}, {}},
    };
    // For 12345 the digits are 10 wide and the unit 15: (5 x 10 + 15) / 200 = 0.325, so the first
    // piece is at -0.325. Halves round to the even number, 12500 to 12K but 13500 to 14K. The unit
    // is chosen before rounding, which is why 999999 reads 1000K. For the sign, (13 + 13) / 200
    // gives 0.13, and its own 0.13 outside that makes 0.26.
    for (const Case& c : cases) {
        const auto [sprites, x] = layOut(c.type, c.amount);
        EXPECT_EQ(sprites, c.sprites) << c.type << " " << c.amount;
        EXPECT_THAT(x, Pointwise(FloatNear(1e-5f), c.x)) << c.type << " " << c.amount;
    }
    // No update has run, so the numbers are all still listed in the order of the cases; index 8 is
    // the crit. A case that shows nothing must not be placed before it.
    const QuadPtr head = numbers().damageTweenInfoLists[8]->damageLabelLists[0];
    EXPECT_NEAR(pivotOf(*head).y, 0.045f, 1e-6f);
}

TEST_F(QuadRendererTest, ANumberSwellsThenShrinksAndFadesByTheLogicFramesOfEachUpdate) {
    enterBattle();
    step();
    struct Case {
        std::vector<int> framesPerUpdate;
        std::vector<float> scales;  ///< after each update
        std::vector<int> alphas;    ///< after each update
        int updatesToRemoval;
    };
    const Case cases[] = {
        // 24 frames to 1.5 times the size, 12 back while the alpha falls by a twelfth of 255 each frame.
        {{1, 23, 1, 5, 6}, {1 + 0.5f / 24, 1.5f, 1.5f - 0.5f / 12, 1.25f, 1}, {255, 255, 233, 127, 0}, 6},
        // A jump past the end draws alpha 0, not a wrapped-around value.
        {{3, 21, 11, 3}, {1 + 1.5f / 24, 1.5f, 1.5f - 5.5f / 12, 1.5f - 7.0f / 12}, {255, 255, 21, 0}, 5},
    };
    // In the first case the updates end at frames 1, 24, 25, 30 and 36. Frame 30 is 6 of the 12
    // frames back, so the scale is 1.25 and the alpha 255 - 6 x 21.25 = 127.5, cut to 127. In the
    // second, the last update jumps to frame 38, two past the end, where the scale has already
    // dropped below 1.
    for (const Case& c : cases) {
        numbers().CreateDamageNumEffect("normal", 12, {0, 0, 0});
        const std::shared_ptr<DamageRenderParams> number = numbers().damageTweenInfoLists.back();
        const QuadPtr second = number->damageLabelLists[1];
        const Vec3 home = number->currentPosLists[1];
        std::vector<float> scales;
        std::vector<int> alphas;
        for (const int frames : c.framesPerUpdate) {
            update(numbers(), frames);
            scales.push_back(second->spriteScale);
            alphas.push_back(second->color.a);
            // The pieces spread right as they grow: the second by its width times the growth.
            const float growth = second->spriteScale - 1;
            EXPECT_NEAR(pivotOf(*second).x, home.x + growth * 0.1f, 1e-5f);
        }
        EXPECT_THAT(scales, Pointwise(FloatNear(1e-5f), c.scales));
        EXPECT_EQ(alphas, c.alphas);
        // The number survives the update that reaches its last frame and is removed by the one
        // after it. Hence each case needs one update more than it lists.
        int updates = static_cast<int>(c.framesPerUpdate.size());
        while (!numbers().damageTweenInfoLists.empty()) {
            update(numbers());
            ++updates;
        }
        EXPECT_EQ(updates, c.updatesToRemoval);
        EXPECT_EQ(numbers().quadMeshLists[0].currentQuadNums, 0);
    }
}

TEST_F(QuadRendererTest, UnitsShowOneNumberInFiveFramesAndNoneInQuickBattles) {
    enterBattle();
    step();
    InstanceLogical& monster = spawnMonster(0, 30000);
    step();
    PerformanceControler& shows = *battle().performanceControler;
    struct Case {
        int frame;
        float value;
        bool isAtonce;
        bool shown;
    };
    // The unit starts at frame 0, so the first frames show nothing that is not immediate.
    const Case cases[] = {
        {4, 10, false, false},  {5, 0, false, false},    {5, -3, true, false},
        {100, 10, false, true}, {104, 10, false, false}, {105, 10, false, true},
        {106, 10, true, true},  {110, 10, false, false}, {111, 10, false, true},
    };
    // The wait runs from the last number shown. Frame 104 is only 4 after 100 and shows nothing,
    // while 105 does. The immediate number at 106 skips the wait but restarts it, so 110 is too
    // early and 111 is not. Zero and negative values are dropped, even when immediate.
    for (const Case& c : cases) {
        battle().updateCount = c.frame;
        const size_t before = numbers().damageTweenInfoLists.size();
        shows.createNumEff("normal", c.value, &monster, c.isAtonce);
        EXPECT_EQ(numbers().damageTweenInfoLists.size() - before, c.shown ? 1 : 0) << "frame " << c.frame;
    }

    // This scale makes the battle a quick one. No number is drawn, although the request is
    // immediate, but the unit's last frame is still recorded.
    battle().updateScale = 10;
    battle().updateCount = 200;
    const size_t shown = numbers().damageTweenInfoLists.size();
    shows.createNumEff("normal", 10, &monster, true);
    EXPECT_EQ(numbers().damageTweenInfoLists.size(), shown);
    EXPECT_EQ(monster.lastNumEffectFrame, 200);

    // Quick battles draw the numbers and shadows where they were; items still fly.
    const std::shared_ptr<DamageRenderParams> frozen = numbers().damageTweenInfoLists.back();
    const int framesBefore = frozen->currentFrame;
    // What is drawn of the shadow, which the unit may still move in its batch.
    const auto drawnShadow = [&] { return shadows().meshLists[0]->vertices.at(4 * monster.shadowData->id); };
    const Vec3 shadowBefore = drawnShadow();
    // No item has id 99, so the flight consists of its movement and its callback alone.
    items().AddQuadTween(0, 99, items().GetMainHeroVector3Pos() + Vec3(2, 0, 0), true, onArrival(), 1);
    EXPECT_TRUE(stepUntil([&] { return !arrivals.empty(); }, 30));
    EXPECT_EQ(frozen->currentFrame, framesBefore);
    EXPECT_EQ(drawnShadow(), shadowBefore);
}

TEST_F(QuadRendererTest, APickupActsWhenItsFlightEnds) {
    enterBattle();
    step();
    const PointExpand carPos = car().pos;
    dropItem(carPos.x + 3000, carPos.z);
    ASSERT_EQ(items().quadMeshLists[0].currentQuadNums, 1);
    BattlePropControler& drops = *battle().propControler;
    const int expBefore = drops.currentExp;

    // The item lies 3000 battle units from the car, near enough for the pickup to start by itself
    // within a few steps.
    ASSERT_TRUE(stepUntil([&] { return !items().itemTweenInfoLists.empty(); }, 5));
    int frames = 0;
    // As long as the item's quad exists, the experience must not change; the reward comes together
    // with its removal.
    while (items().quadMeshLists[0].currentQuadNums == 1 && frames < 100) {
        EXPECT_EQ(drops.currentExp, expBefore) << "frame " << frames;
        step();
        ++frames;
    }
    EXPECT_EQ(drops.currentExp, expBefore + 10);
    EXPECT_TRUE(items().itemTweenInfoLists.empty());
    // Guards against a pickup that ends almost at once, for which the loop above would have
    // checked next to nothing.
    EXPECT_GT(frames, 10);
}

TEST_F(QuadRendererTest, ItemFlightsCountTheLogicFramesOfEachUpdate) {
    enterBattle();
    step();
    const Vec3 carPoint = items().GetMainHeroVector3Pos();
    struct Case {
        const char* name;
        Vec3 from;
        bool isRevert;
        int framesPerUpdate;
        int updates;  ///< until the callback
    };
    // Hopping back, 1.5 x 0.9^k comes within 0.316 of the hop's end at k = 15; from 3.19 away the flight then
    // closes 20 % a frame and comes within 0.632 of the car after 8 more. Knocked away, 3 x 0.88^k does so at 18.
    const Case cases[] = {
        {"hops back, then flies", carPoint + Vec3(2, 0, 0), true, 1, 23},
        {"knocked away", carPoint + Vec3(2, 0, 0), false, 1, 18},
        {"hop and flight each in one update", carPoint + Vec3(2, 0, 0), true, 10, 2},
        {"knocked away in one update", carPoint + Vec3(0, 2, 0), false, 9, 1},
        {"on the car: no hop at all", carPoint, true, 1, 2},
    };
    // The frames of one update are not compounded: after ten of them 1.5 x 0.9^10 is still 0.52,
    // outside 0.316, yet the hop ends in a single update. The flight starts with the update after
    // the hop, so even an item lying on the car takes two.
    for (const Case& c : cases) {
        arrivals.clear();
        items().AddQuadTween(0, 99, c.from, c.isRevert, onArrival(), 1);
        int updates = 0;
        while (arrivals.empty() && updates < 100) {
            update(items(), c.framesPerUpdate);
            ++updates;
        }
        EXPECT_EQ(updates, c.updates) << c.name;
        EXPECT_TRUE(items().itemTweenInfoLists.empty()) << c.name;
    }
}

TEST_F(QuadRendererTest, AKnockedAwayItemRisesFallsAndLandsWhereItsRecordSays) {
    enterBattle();
    step();
    dropItem(0, 0);
    // The first item dropped, in container 0 and slot 0; the flight below names it by the same two
    // numbers.
    const std::shared_ptr<InstanceItem> item = items().insItemDics[0][0];
    const QuadPtr quad = item->meshData;
    const Vec3 carPoint = items().GetMainHeroVector3Pos();
    items().AddQuadTween(0, 0, carPoint + Vec3(2, 0, 0), false, onArrival(), 1);
    std::vector<float> heights;
    while (arrivals.empty() && heights.size() < 100) {
        update(items());
        // The landing update is left out, because the quad is no longer the item's once the
        // callback has run. Eighteen updates therefore give 17 heights.
        if (arrivals.empty()) heights.push_back(pivotOf(*quad).y - carPoint.y);
    }
    // The rising speed starts at 0.12 and loses 0.017 each frame; the item lands on the 18th.
    ASSERT_EQ(heights.size(), 17);
    // The speed drops before each move, so after 7 frames the height is 7 x 0.12 - 0.017 x (1 + 2
    // + ... + 7) = 0.364. The seventh move still gains 0.001 and the eighth loses 0.016, which
    // puts the peak at index 6. The height turns negative between 13 frames (0.013) and 14
    // (-0.105).
    EXPECT_NEAR(heights[6], 0.84f - 0.017f * 28, 1e-4f);
    EXPECT_EQ(std::max_element(heights.begin(), heights.end()) - heights.begin(), 6);
    EXPECT_GT(heights[12], 0.0f);
    EXPECT_LT(heights[13], 0.0f);
    // Its record learns where, in battle units, before the callback.
    EXPECT_NEAR(item->pos.x, (carPoint.x + 5 - 3 * std::pow(0.88f, 18.0f)) * 10000, 2);
    EXPECT_NEAR(item->pos.z, carPoint.y * 10000, 2);
}

TEST_F(QuadRendererTest, APickupThatCompletesALevelHoldsOlderFlightsForAnUpdate) {
    enterBattle();
    step();
    const Vec3 carPoint = items().GetMainHeroVector3Pos();
    items().AddQuadTween(0, 1, carPoint + Vec3(2, 0, 0), true, onArrival(), 1);
    // Added last and placed on the car, this flight ends on the second update, while the older one
    // is still hopping.
    items().AddQuadTween(0, 2, carPoint, true, {this, &QuadRendererTest::levelUp}, 2);
    update(items());
    const Vec3 older = items().itemTweenInfoLists[0]->startPos;
    // The newer flight ends in this update and its callback raises the flag. The older one then
    // stays where it was, and the flag is down again before the update returns.
    update(items());
    EXPECT_EQ(arrivals, std::vector<int>{2});
    EXPECT_EQ(items().itemTweenInfoLists[0]->startPos, older);
    EXPECT_FALSE(items().isLevelUpgrade);
    // With the flag down the older flight moves on, so it was held for that one update only.
    update(items());
    EXPECT_NE(items().itemTweenInfoLists[0]->startPos, older);
}

TEST_F(QuadRendererTest, AnItemWithoutIconTakesAnInvisibleSlotAndCanBePickedUp) {
    setRows("Item", R"({"12": {"type": 5, "icon": "item_icon_missing", "radio": 1000, "params": [[10], [10000]]}})");
    enterBattle();
    step();
    EXPECT_FALSE(items().AddOneSprite("item_icon_missing", 0, 0, 255, 255, 255, 255, 1));
    const PointExpand carPos = car().pos;
    // The item without an icon is dropped first and therefore takes slot 0, which the checks below
    // read.
    dropItem(carPos.x + 3000, carPos.z, 12);
    dropItem(carPos.x + 3000, carPos.z);
    std::vector<std::string> icons;
    items().forEachItem([&](const std::shared_ptr<InstanceItem>& item) { icons.push_back(item->meshData->name); });
    EXPECT_EQ(icons, (std::vector<std::string>{"", "item_icon_11"}));
    const SpriteMeshData& invisible = *items().insItemDics[0][0]->meshData;
    // An area of zero keeps the slot in the batch without drawing anything.
    EXPECT_EQ(invisible.width * invisible.height, 0);

    const int expBefore = battle().propControler->currentExp;
    ASSERT_TRUE(stepUntil([&] { return items().quadMeshLists[0].currentQuadNums == 0; }, 120));
    // Both items were picked up, each worth 10.
    EXPECT_EQ(battle().propControler->currentExp, expBefore + 20);
}

}  // namespace
}  // namespace cb
