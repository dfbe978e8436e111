/*
 * Sets up the ground of a battle, the walls around its field, the spots for drops and the arenas
 * of boss waves. setData runs in a fixed order, because the drop spots are measured from the wall
 * distances that initMapBlock works out. From then on UpdateFrame moves ground and walls along
 * with the camera in whole map cells. For a boss wave, enterOneWave stores the arena's shape in
 * refreshControler and asks performanceControler for a carrier; createBossBlock raises the arena
 * at the hero's view, and a rectangular one gets its fences through a delayed call. Wall blocks
 * are borrowed from pools and go back when a wave or the battle ends.
 */
#include "battle/world/map/BattleMapControler.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/core/PoolCode.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/presentation/PerformanceControler.h"
#include "battle/units/roles/InstanceBossObstacle.h"
#include "battle/units/roles/InstanceHero.h"
#include "battle/world/map/BattleLayerControler.h"
#include "battle/world/map/PositionControler.h"
#include "battle/world/waves/RefreshControler.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/LogsManager.h"
#include "view/camera/CameraTools.h"
#include "view/wrappers/ViewTools.h"

namespace cb {
namespace {

using Block = BattleMapControler::Block;

constexpr int followFrames = 60;
constexpr float roadCameraWidth = 34000;
constexpr float rectCameraWidth = 144000;
constexpr float rectCameraHeight = 90000;

// In world units.
constexpr float fieldWallThickness = 1;
constexpr float arenaWallThickness = 0.1f;
constexpr float arenaBehindCar = 2;  ///< of the near edge of an arena that lies ahead
constexpr float sideFenceThickness = 0.12f;
constexpr float endFenceThickness = 0.7f;
constexpr float dropSpotSpacing = 0.1f;
constexpr float maxDropReach = 60;  ///< keeps the list of spots in bounds however large the map

// In position units, unlike the lengths above; createObstracle subtracts it before anything is
// converted.
constexpr float endFenceInset = 3500;
constexpr float circleSpriteDiameter = 2.63f;

/// The corner of the map cell nearest to the camera.
Vec2 cameraCell() {
    // Rounds to the nearest multiple of the cell size: with a size of 10, a camera at (14, -6)
    // gives (10, -10). Without a camera the result is the origin.
    const Camera* camera = CameraTools::getMainCamera();
    if (!camera) return {};
    const Vec2 cells = Vec2(camera->object().localPosition()) / BattleMapControler::mapGridSize;
    return Vec2(roundToInt(cells.x), roundToInt(cells.y)) * BattleMapControler::mapGridSize;
}

/// A model that cannot be loaded gives an empty block, which holds nobody back.
Block takeBlock(std::string_view pool, std::string_view modelName) {
    Block block = PoolTools::getSharedItem<Base3DViewExpand>(pool);
    // The pool comes first, then a fresh model, then a bare container. In a bare container partOf
    // finds no walls, so the functions that shape a block do nothing to it.
    if (!block) block = ViewTools::create3DModel(modelName, BattleConst::model_other);
    if (!block) block = ViewTools::create3DContainer(modelName);
    block->setVisible(true);
    return block;
}

void poolBlock(Block& block, std::string_view pool) {
    if (!block) return;
    PoolTools::cacheItem(pool, block);
    block->setToCacheCtn();
    // Clearing the caller's pointer makes a second call do nothing, so a block cannot enter the
    // pool twice.
    block = nullptr;
}

SceneObject* partOf(const BaseViewExpand& view, std::string_view name) {
    return view.__cobject ? view.__cobject->findChild(name) : nullptr;
}

SceneObject* showOutline(const BaseViewExpand& block, Vec2 size, float y) {
    SceneObject* sprite = partOf(block, "debugSprite");
    if (!sprite) return nullptr;
    sprite->setLocalScale({size, 10});
    sprite->setLocalPosition({0, y, 0});
    ViewTools::setTargetSortLayer(sprite, 1, 0);
    return sprite;
}

void placeWall(const BaseViewExpand& block, std::string_view name, Vec2 position, Vec2 size, bool isShown) {
    SceneObject* wall = partOf(block, name);
    if (!wall) return;
    wall->setLocalPosition({position, 0});
    // Set both ways, since the field and the rectangular arenas draw from one pool: a block whose
    // ends were switched off for a vertical field may come back as an arena that needs all four
    // walls.
    wall->setActive(isShown);
    if (auto* collider = wall->getComponent<BoxCollider2D>()) collider->setSize(size);
}

/// The walls at the two ends are turned in the model, so every collider's length is its y. Returns the outline.
SceneObject* shapeRectBlock(const BaseViewExpand& block, Vec2 size, float thickness, bool hasSides, bool hasEnds) {
    // For a size of 20 by 10 and a thickness of 1, the left wall stands at x = -10 with a collider
    // of 1 by 10, and the lower one at y = -5 with a collider of 1 by 20.
    placeWall(block, "left", {-size.x / 2, 0}, {thickness, size.y}, hasSides);
    placeWall(block, "right", {size.x / 2, 0}, {thickness, size.y}, hasSides);
    placeWall(block, "down", {0, -size.y / 2}, {thickness, size.x}, hasEnds);
    placeWall(block, "up", {0, size.y / 2}, {thickness, size.x}, hasEnds);
    return showOutline(block, size, -size.y / 2);
}

/// From how near to how far from the centre drops fall between two walls; world units.
Vec2 dropBandWithin(float halfWallDistance) {
    // Walls 10 world units from the centre give a band from 2 to 9. Distances above 60 count as
    // 60, which gives 12 to 54.
    return Vec2(0.2f, 0.9f) * std::min(halfWallDistance / unitsPerWorldUnit, maxDropReach);
}

}  // namespace

void BattleMapControler::setData(const Json& /*jsonData*/) {
    InitView();
    initMapBlock();
    // The spots are worked out once; a later call keeps the list it finds.
    if (adjustPosArr.empty()) initRandomAreaPos();
}

Json BattleMapControler::mapTypeCfg(bool ignoreError) const {
    const Json& description = controler->battleData;
    return BattleFunc::instance().getCfgDatasByMultyKey("Level", description.find("stageId").asString(),
                                                        description.find("levelId").asString(), "mapType", ignoreError);
}

void BattleMapControler::InitView() {
    _bg = nullptr;
    const Json mapType = mapTypeCfg(true);
    // The last entry names the ground model, whatever the number of sizes before it. No entries at
    // all means the default ground, which is why the lookup above is told to ignore errors.
    const std::string modelName = mapType.empty() ? std::string(BattleConst::SCENE_BATTLESCENE_DEFAULT_BG)
                                                  : mapType[mapType.size() - 1].asString();

    const Block& root = controler->layerControler->rootCtn;
    SceneObject* stage = root && root->__cobject ? root->__cobject->childAt(0) : nullptr;
    SceneObject* backgrounds = stage ? stage->findPath("scene/bgctn") : nullptr;
    if (!backgrounds) return LogsManager::errorTag("battleError", "The battle container has no scene/bgctn");

    // Grounds of earlier battles stay as children here. This hides the others and shows the wanted
    // one again if OnDispose had switched it off.
    for (int i = 0; i < backgrounds->childCount(); ++i) {
        backgrounds->childAt(i)->setActive(backgrounds->childAt(i)->name() == modelName);
    }
    SceneObject* model = backgrounds->findChild(modelName);
    if (!model) {
        model = ViewTools::create3DObject(modelName, BattleConst::model_map);
        if (!model) return;
        // The name lets the next battle with this ground find the model by findChild instead of
        // creating another.
        model->setName(modelName);
        model->setParent(backgrounds);
    }
    _bg = ViewTools::bind3DObj(model->findChild("bg"));
    if (_bg) _bg->set3dPos(0, 0, 0);
}

float BattleMapControler::backgroundDepth() const {
    return _bg ? _bg->z() : 0;
}

bool BattleMapControler::checkIsFullMapBlock() const {
    return controler->mapBlockType == BattleConst::blockMap_type_full;
}

void BattleMapControler::initMapBlock() {
    const Json mapType = mapTypeCfg(false);
    // Returns the block of an earlier set-up first. On a full map mapBlock then stays null, which
    // UpdateFrame checks for.
    cacheMapBlock();
    if (checkIsFullMapBlock()) return;

    const int type = controler->mapBlockType;
    // Entry 1 is the width for a vertical field and the height for a horizontal one; a rectangle
    // has its width in entry 1 and its height in entry 2. A size that the type does not set keeps
    // the value it had.
    if (type == BattleConst::blockMap_type_vertical) {
        mapBlockWidth = mapType[1].asFloat();
        limitCameraMoveWidth = roadCameraWidth;
    } else if (type == BattleConst::blockMap_type_horizontal) {
        mapBlockHeight = mapType[1].asFloat();
    } else if (type == BattleConst::blockMap_type_rect) {
        mapBlockWidth = mapType[1].asFloat();
        mapBlockHeight = mapType[2].asFloat();
        limitCameraMoveWidth = rectCameraWidth;
        limitCameraMoveHeight = rectCameraHeight;
    }
    halfMapBlockWidth = mapBlockWidth * 0.5f;
    halfMapBlockHeight = mapBlockHeight * 0.5f;

    mapBlock = createRectBlock();
    // A rectangular field stays at this place for the whole battle; the other types are moved on
    // by UpdateFrame.
    mapBlock->set3dPos({cameraCell(), backgroundDepth()});
    controler->layerControler->a21->addChild(mapBlock);
    // A vertical field has walls at its sides and is open at its ends, a horizontal one the
    // reverse, and a rectangle is closed all round.
    shapeRectBlock(*mapBlock, Vec2(mapBlockWidth, mapBlockHeight) / unitsPerWorldUnit, fieldWallThickness,
                   type != BattleConst::blockMap_type_horizontal, type != BattleConst::blockMap_type_vertical);
    up = mapBlock->getChildByName("up");
    down = mapBlock->getChildByName("down");
    left = mapBlock->getChildByName("left");
    right = mapBlock->getChildByName("right");
}

// Lists the spots around the centre in two parts: columns to the left and right that run the full
// depth, and one row in front and behind that joins them. With walls 10 world units away on all
// sides, the columns cover x from 2 to 9 and z from 0 to 9, and the row covers x from 0 to 2 at z
// = 2.
void BattleMapControler::initRandomAreaPos() {
    const int type = controler->mapBlockType;
    const bool isRect = type == BattleConst::blockMap_type_rect;
    const Vec2 across = isRect || type == BattleConst::blockMap_type_vertical
                            ? dropBandWithin(halfMapBlockWidth)
                            : Vec2(BattleFunc::adjustMinWid, BattleFunc::adjustMaxWid);
    const Vec2 deep = isRect || type == BattleConst::blockMap_type_horizontal
                          ? dropBandWithin(halfMapBlockHeight)
                          : Vec2(BattleFunc::adjustMinhei, BattleFunc::adjustMaxhei);

    const auto addMirrored = [&](float x, float z) {
        // Works out one quarter and mirrors it into the other three. A spot on an axis mirrors
        // onto itself, so it is in the list twice.
        adjustPosArr.insert(adjustPosArr.end(), {{x, z}, {x, -z}, {-x, z}, {-x, -z}});
    };
    // The rounding of these sums decides how many spots there are, and so which one a draw picks.
    for (float x = across[0]; x <= across[1] && x >= 0; x += dropSpotSpacing) {
        for (float z = 0; z <= deep[1]; z += dropSpotSpacing) addMirrored(x, z);
    }
    // The near bound of the depth is used here alone; the columns above start at z = 0.
    for (float x = 0; x <= across[0]; x += dropSpotSpacing) addMirrored(x, deep[0]);
}

void BattleMapControler::UpdateFrame() {
    const int type = controler->mapBlockType;
    // Runs on every 60th count, including count 0. A rectangle is skipped altogether, so its
    // ground stays put as well.
    if (controler->updateCount % followFrames != 0 || type == BattleConst::blockMap_type_rect) return;

    const Vec2 cell = cameraCell();
    if (_bg) _bg->set3dPos({cell, _bg->z()});
    if (!mapBlock) return;
    // Each type follows the camera along its open direction and keeps its other coordinate, so the
    // walls go on limiting the same strip.
    if (type == BattleConst::blockMap_type_vertical) mapBlock->set3dPos(mapBlock->x(), cell.y, backgroundDepth());
    if (type == BattleConst::blockMap_type_horizontal) mapBlock->set3dPos(cell.x, mapBlock->y(), backgroundDepth());
}

void BattleMapControler::OnDispose() {
    cacheMapBlock();
    cacheBossMapBlock();
    // The ground goes with its battle, or the screens that follow, the showcase's among them, would stand on it.
    if (SceneObject* ground = _bg && _bg->__cobject ? _bg->__cobject->parent() : nullptr) ground->setActive(false);
    // The stored type would otherwise outlive the battle, and enterOneWave acts on it even for a
    // wave that brings no arena of its own.
    controler->refreshControler->bossObstacleType = NoArena;
}

void BattleMapControler::enterOneWave(const Json& waveCfg, bool isCenter) {
    RefreshControler& waves = *controler->refreshControler;
    // The entry is a list: the type, then a radius for a circle, or width, height and style for a
    // rectangle.
    if (const Json arena = waveCfg.find("bossObstacle"); !arena.isNull()) {
        waves.bossObstacleType = arena[0].asInt();
        if (waves.bossObstacleType == CircleArena) waves.bossObstacleR = arena[1].asFloat();
        if (waves.bossObstacleType == RectArena) {
            waves.bossObstacleWidth = arena[1].asFloat();
            waves.bossObstacleHeight = arena[2].asFloat();
            waves.bossObstacleStyle = arena[3].asInt();
        }
    }

    PerformanceControler& performance = *controler->performanceControler;
    // Tests the stored type, not this wave's entry: a wave without an entry gets the arena of an
    // earlier one until finishOneWave or OnDispose resets the type.
    if (waves.bossObstacleType == CircleArena) {
        performance.createBossCarrier(CircleArena, toInt(waves.bossObstacleR), 0, 1, isCenter);
    } else if (waves.bossObstacleType == RectArena) {
        performance.createBossCarrier(RectArena, toInt(waves.bossObstacleWidth), toInt(waves.bossObstacleHeight),
                                      waves.bossObstacleStyle, isCenter);
    }
}

void BattleMapControler::finishOneWave() {
    controler->refreshControler->bossObstacleType = NoArena;
    cacheBossMapBlock();
    removeFences();
}

// Pending calls are dropped before the standing fences are destroyed, so that no fence rises after
// its arena has gone.
void BattleMapControler::removeFences() {
    controler->clearCallBack(this);  // those still to be built
    controler->objControler->destoryInstanceArr(controler->obstracleArr);
}

void BattleMapControler::createBossBlock(int type, float param1, float param2, int param3, bool isCenter) {
    const BattleRoleView* car = controler->mainHero ? controler->mainHero->myView() : nullptr;
    // The arena is placed by the hero's view, so without one nothing is raised.
    if (!car) return;
    if (type == CircleArena) raiseCircleArena(param1, car->localPosition(), isCenter);
    if (type == RectArena) raiseRectArena({param1, param2}, param3, car->localPosition(), isCenter);
}

void BattleMapControler::raiseArena(Block block, bool isRound, Vec3 center) {
    // Has to come before _isArenaRound changes, because the flag still tells which pool the old
    // block belongs to. The new block was taken before this call, so it cannot be the one handed
    // back here.
    cacheBossMapBlock();
    bossMapBlock = std::move(block);
    _isArenaRound = isRound;
    bossMapBlock->set3dPos(center);
    controler->layerControler->a22->addChild(bossMapBlock);
}

void BattleMapControler::raiseCircleArena(float radius, Vec3 car, bool isCenter) {
    bossBlockR = radius;
    const float worldRadius = radius / unitsPerWorldUnit;
    // Unless centred, the arena lies ahead with its near edge 2 world units behind the car: for a
    // car at y = 5 and a radius of 10 the centre is 5 - 2 + 10 = 13, which puts the near edge at
    // 3.
    raiseArena(createCircleBlock(), true, {car.x, isCenter ? car.y : car.y - arenaBehindCar + worldRadius, car.z});

    showOutline(*bossMapBlock, Vec2(worldRadius), 0);
    const SceneObject* circle = partOf(*bossMapBlock, "circle");
    if (auto* collider = circle ? circle->getComponent<CircleCollider2D>() : nullptr) {
        // The sprite is scaled by the radius, and the collider is fitted to the drawn circle: a
        // world radius of 10 gives 10 * 2.63 * 0.5 = 13.15.
        collider->setRadius(worldRadius * circleSpriteDiameter * 0.5f);
    }
}

void BattleMapControler::raiseRectArena(Vec2 size, int style, Vec3 car, bool isCenter) {
    bossBlockWidth = size.x;
    bossBlockHeight = size.y;
    const Vec2 worldSize = size / unitsPerWorldUnit;
    const Vec3 center{car.x, isCenter ? car.y : car.y - arenaBehindCar + worldSize.y / 2, car.z};
    // The position controller gets the centre in position units, while the block itself is placed
    // in world units.
    controler->posControler->setBossCenter(center.x * unitsPerWorldUnit, center.y * unitsPerWorldUnit, size.x, size.y);
    raiseArena(createRectBlock(), false, center);

    SceneObject* outline = shapeRectBlock(*bossMapBlock, worldSize, arenaWallThickness, true, true);
    ViewTools::playAni(outline, "ui_battle_boss_block", false, 1, false);
    // The fences are built by a later call, and passing this as the owner lets removeFences cancel
    // it. The list's order has to match the indices that delayCreateObstacle reads; its centre is
    // in world units, its size in position units.
    controler->setCallBack(1, {this, &BattleMapControler::delayCreateObstacle}, this,
                           Json::array({int{RectArena}, center.x, center.y, center.z, size.x, size.y, style}));
}

void BattleMapControler::delayCreateObstacle(const Value& args) {
    const Json list = args.asJson();
    createObstracle(list[0].asInt(), list[1].asFloat(), list[2].asFloat(), list[3].asFloat(), list[4].asFloat(),
                    list[5].asFloat(), list[6].asInt());
}

void BattleMapControler::createObstracle(int type, float posx, float posy, float /*posz*/, float /*param1*/,
                                         float /*param2*/, int param3) {
    if (type != RectArena) return;
    const Vec2 center = Vec2(posx, posy) * unitsPerWorldUnit;
    // The size comes from the members set by raiseRectArena, not from the arguments. For a height
    // of 40000 the end fences stand 20000 - 3500 = 16500 from the centre, while the side fences
    // stand exactly on the edge.
    const Vec2 toSide{bossBlockWidth / 2, 0};
    const Vec2 toEnd{0, bossBlockHeight / 2 - endFenceInset};
    createFence(center - toSide, true, param3);
    createFence(center + toSide, true, param3);
    createFence(center + toEnd, false, param3);
    createFence(center - toEnd, false, param3);
}

void BattleMapControler::createFence(Vec2 position, bool isSide, int style) {
    // The second coordinate of the arena's plane is the unit's z. Side and end fences differ in
    // their model, and the style is passed on unchanged.
    const InstanceBossObstacle* fence = controler->objControler->createBossObstacle(
        Json::object({{"x", position.x},
                      {"z", position.y},
                      {"id", "1001"},
                      {"resName", isSide ? "bossObstacle" : "bossObstacle1"},
                      {"style", style}}));
    const BattleRoleView* view = fence ? fence->myView() : nullptr;
    SceneObject* part = view ? ViewTools::getChildByName(view->__cobject.get(), "obstacle", true) : nullptr;
    // Without a view or an obstacle part there is nothing to fit, and the fence keeps the size of
    // its model.
    if (!part) return;

    part->setLocalPosition({});
    // Sprite and collider sizes are multiplied by the part's own scale, so the length is divided
    // by it first: 20 world units at a scale of 2 need a size of 10. The thicknesses are used as
    // they are.
    const Vec2 length = Vec2(bossBlockWidth, bossBlockHeight) / unitsPerWorldUnit / Vec2(part->localScale());
    const Vec2 size = isSide ? Vec2(sideFenceThickness, length.y) : Vec2(length.x, endFenceThickness);
    if (auto* sprite = part->getComponent<SpriteRenderer>()) sprite->size = size;
    if (auto* collider = part->getComponent<BoxCollider2D>()) collider->setSize(size);
}

Block BattleMapControler::createRectBlock() {
    return takeBlock(PoolCode::POOL_MAPBLOCKCUB, "battleMapBlock");
}

Block BattleMapControler::createCircleBlock() {
    return takeBlock(PoolCode::POOL_CIRCLEMAPBLOCKCUB, "battleMapCircleBlock");
}

void BattleMapControler::cacheMapBlock() {
    poolBlock(mapBlock, PoolCode::POOL_MAPBLOCKCUB);
}

void BattleMapControler::cacheBossMapBlock() {
    // The two shapes have separate pools. Mixing them would hand a circle to createRectBlock,
    // where the four walls would not be found.
    poolBlock(bossMapBlock, _isArenaRound ? PoolCode::POOL_CIRCLEMAPBLOCKCUB : PoolCode::POOL_MAPBLOCKCUB);
}

}  // namespace cb
