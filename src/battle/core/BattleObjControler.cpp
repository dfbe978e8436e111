/*
 * Makes, enlists and retires the battle's units, bullets, effects and bars, reusing pooled ones
 * where it can. A new instance gets its pool id, view, position and data in that order, and the
 * method for its kind then enters it in the controller's lists. Many of these steps can end the
 * battle from inside, so methods take a ticket first and ask it before they go on. Roles come in
 * two stages, waiting and then normal, and can be dropped in between. Destruction pools the
 * instance, resets it and takes it out of the lists.
 */
#include "battle/core/BattleObjControler.h"

#include <fmt/format.h>

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleLogsManager.h"
#include "battle/core/BattleSceneManager.h"
#include "battle/core/PoolCode.h"
#include "battle/presentation/BattleFollowRenderView.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/presentation/PerformanceControler.h"
#include "battle/presentation/RoleBuffBar.h"
#include "battle/presentation/RoleHealthBar.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/skills/BattleAoeData.h"
#include "battle/skills/ConditionTrigger.h"
#include "battle/skills/PassiveSkillData.h"
#include "battle/skills/PassiveSkillTrigger.h"
#include "battle/skills/SkillActionData.h"
#include "battle/units/effects/InstanceBullet.h"
#include "battle/units/effects/InstanceEffect.h"
#include "battle/units/field/InstanceFollowRender.h"
#include "battle/units/field/InstanceMap.h"
#include "battle/units/field/InstanceObstruction.h"
#include "battle/units/roles/InstanceBoss.h"
#include "battle/units/roles/InstanceBossObstacle.h"
#include "battle/units/roles/InstanceEmpty.h"
#include "battle/units/roles/InstanceHeroExpand.h"
#include "battle/units/roles/InstanceSummoned.h"
#include "battle/world/map/BattleLayerControler.h"
#include "engine/scene/SceneObject.h"
#include "view/animation/SpriteFrameManager.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

namespace {

// Both showcase factors apply in the display game mode only, on top of the scale that the order
// asks for.
constexpr float showcaseCarScale = 2.5f;
constexpr float showcaseEffectScale = 1.6f;
// Scene layers of the separate physics bodies: the main car's goes on 9, that of other units on
// the player's side on 10.
constexpr int mainCarLayer = 9;
constexpr int allyLayer = 10;

// How a new view is to be built. lifeType stays -1 for effects, obstacles and maps, since only
// roles set it.
struct ViewKind {
    int aniMode;
    int lifeType = -1;
};

// Compares the dynamic type, so an object of a derived class does not match its base as it would
// with dynamic_cast.
template <class T>
bool isExactly(const InstanceBasic& instance) {
    return typeid(instance) == typeid(T);
}

bool isEffectModel(std::string_view model) {
    return model == BattleConst::model_effect || model == BattleConst::model_bullet;
}

// The order's model decides first and the exact class only after it. InstanceSummoned has no test
// of its own, so it falls through to the last line and gets a skeleton with LIFE_PLAYER.
ViewKind viewKindOf(const InstanceBasic& instance, const InstanceOrder& order) {
    using View = BattleRoleView;
    if (isEffectModel(order.model)) return {View::aniMode_particle};
    if (order.model == BattleConst::model_obs || order.model == BattleConst::model_map) {
        return {isExactly<InstanceBossObstacle>(instance) ? View::aniMode_skeleton : View::aniMode_spriteframe};
    }
    if (isExactly<InstanceMonster>(instance)) {
        // The resource name tells the two kinds of monster art apart: "monster_12" is played from
        // sprite frames, any other name as an animation.
        const bool hasSpriteFrames = order.resName.starts_with("monster_");
        return {hasSpriteFrames ? View::aniMode_spriteframe : View::aniMode_animation, BattleConst::LIFE_MONSTER};
    }
    if (isExactly<InstanceBoss>(instance)) return {View::aniMode_animation, BattleConst::LIFE_BOSS};
    if (isExactly<InstanceHeroExpand>(instance)) return {View::aniMode_skeleton, BattleConst::LIFE_PLAYER_EXPAND};
    return {View::aniMode_skeleton, BattleConst::LIFE_PLAYER};
}

float viewScaleOf(const InstanceBasic& instance, const InstanceOrder& order) {
    if (instance.controler->gameMode != BattleConst::battle_game_mode_display) return order.viewScale;
    if (isEffectModel(order.model)) return order.viewScale * showcaseEffectScale;
    return isExactly<InstanceHero>(instance) ? order.viewScale * showcaseCarScale : order.viewScale;
}

Vec3 toVec3(const PointExpand& point) {
    return {point.x, point.y, point.z};
}

/// Where a bullet starts before its own offset: in the area that fires it, or else in its owner's hand.
Vec3 muzzleOf(InstanceLogical& owner, const SkillActionData& skillAction, int boneIndex) {
    if (skillAction.bindAoeData) return toVec3(skillAction.bindAoeData->initTargtPos);
    // An owner without a view has no bones, so its hand counts as (0, 0) and the bullet starts at
    // the owner's position.
    const Vec2 hand = owner.myView() ? Vec2(owner.myView()->getBonePos(BattleConst::bone_hand, boneIndex)) : Vec2();
    // The bone's place is multiplied by unitsPerWorldUnit before the owner's position is added.
    // Only its x and y are used, so the depth is the owner's alone.
    return Vec3(hand * unitsPerWorldUnit, 0) + toVec3(owner.pos);
}

// Only the player's side gets the radius bonus, and a configured scale of zero or less counts as
// ratioOne, that is 1. With a bonus of half ratioOne and a configured scale of twice ratioOne, the
// bullet is 1.5 * 2 = 3 times defaultScale * cfgScale.
float bulletScale(const InstanceLogical& owner, const Json& row) {
    const float bonus = owner.camp == BattleConst::camp_player ? owner.getAttrValue(BattleConst::attr_bulletradio) : 0;
    const int configured = row.find("scale").asInt();
    const auto scale = static_cast<float>(configured > 0 ? configured : BattleConst::ratioOne);
    return (1 + bonus / BattleConst::ratioOne) * BattleFunc::defaultScale * owner.cfgScale * scale /
           BattleConst::ratioOne;
}

Json bulletRow(std::string_view id) {
    return BattleFunc::instance().getCfgDatas("Bullet", id, true);
}

}  // namespace

// The arguments of one shot, shared by createBullet and createFenlieBullet. It only borrows the
// id, the owner and the action, so it must not outlive the call it is built for.
struct BattleObjControler::BulletLaunch {
    std::string_view id;
    InstanceLogical& owner;
    SkillActionData& skillAction;
    Vec3 pos;
    int rotation;
    InstanceLogical* targetRole;
    int bulletIndex;
    bool isWorldPos;
    bool isSplit;
};

BattleObjControler::BattleObjControler(BattleLogicalControler* controler) : controler(controler) {}
BattleObjControler::~BattleObjControler() = default;

bool BattleObjControler::isRunning() const {
    return !controler->isDisposed();
}

// Null when the pool has nothing under this id; the caller then has to make a new instance.
InstanceBasic* BattleObjControler::takeFromPool(std::string_view cacheId) {
    InstanceBasic* instance = PoolTools::getItem<InstanceBasic>(cacheId);
    if (instance) instance->controler = controler;  // the pools serve every game mode
    return instance;
}

// False means that the battle ended during setData and the instance is already back in its pool,
// so the caller must not use it. The cacheId is set first because discard pools the instance under
// it.
bool BattleObjControler::setUp(InstanceBasic& instance, const InstanceOrder& order) {
    const BattleTicket battle = controler->ticket();
    instance.cacheId = order.cacheId;
    // A pooled instance that still has its view keeps it, and the order's scale and
    // viewExpandParams are then not applied.
    if (!instance.myView() && !order.resName.empty()) giveView(instance, order);
    if (BattleRoleView* view = instance.myView()) {
        view->setVisible(true);
        view->currentAni->setVisible(BattleDebugTool::debugIsHideView == 0);
    }
    instance.setPos(order.pos.x, order.pos.y, order.pos.z);
    if (battle.run([&] { instance.setData(order.data); })) return true;
    discard(instance);
    return false;
}

// Views have pools of their own, apart from the instances, so one view can serve different
// instances in turn. An empty viewCacheId skips the pool and builds a new view.
void BattleObjControler::giveView(InstanceBasic& instance, const InstanceOrder& order) {
    const float scale = viewScaleOf(instance, order);
    std::shared_ptr<BattleRoleView> view;
    if (!order.viewCacheId.empty()) view = PoolTools::getSharedItem<BattleRoleView>(order.viewCacheId);
    if (view) {
        view->setVisible(true);
        // The view may have been sized for another user, for example a bullet with the same model
        // but a larger configured scale.
        view->setViewScale(scale);
        SpriteFrameManager::insertSpriteFrame(view->spFrameData);
    } else {
        // The kind is chosen only for a new view; one from the pool keeps the animation mode and
        // life type it was built with.
        const ViewKind kind = viewKindOf(instance, order);
        view = std::make_shared<BattleRoleView>();
        view->setData(order.resName, scale, order.viewIndex, order.model, kind.aniMode, order.resName, kind.lifeType);
        view->viewCacheKey = order.viewCacheId;
    }
    if (!order.viewExpandParams.isNull()) view->setBodyList(order.viewExpandParams);

    instance.viewCacheId = order.viewCacheId;
    instance.setViewName(order.resName);
    instance.setView(view);
    if (view->spFrameData) SpriteFrameManager::playDefaultLabel(*view->spFrameData, true);
}

// The record is built at the first request for an id and kept, so repeated shots of one bullet do
// not build it again.
Json BattleObjControler::commonData(std::string_view id) {
    Json& data = _commonData[id];
    if (data.isNull()) data = Json::object({{"id", id}});
    return data;
}

// Roles

InstanceLogical* BattleObjControler::createRole(std::string_view id, const Json& roleData, int xIndex, int yIndex,
                                                int lifeType, int camp, float offsetX, float offsetZ, float offsetY) {
    const BattleTicket battle = controler->ticket();
    InstanceLogical* role = onlyCreateRole(id, roleData, xIndex, yIndex, lifeType, camp, offsetX, offsetZ, offsetY);
    if (!role) return nullptr;
    // onlyCreateRole does not do this. It comes before the role is applied, so that born triggers
    // can already find the role by its id.
    controler->setInstanceToMap(role);
    ApplyRoleCampAndProp(*role);
    // Passives and born triggers run while the role is applied and may end the battle; the role is
    // then not handed out.
    return battle.ended() ? nullptr : role;
}

InstanceLogical* BattleObjControler::onlyCreateRole(std::string_view id, const Json& roleData, int xIndex, int yIndex,
                                                    int lifeType, int camp, float offsetX, float offsetZ,
                                                    float offsetY) {
    const BattleTicket battle = controler->ticket();
    // Grid indexes run along x and z, while offsetY is the height above landOffsetY. Cell (3, 7)
    // with offsetX 0.5 and offsetZ -0.25 gives x 3.5 and z 6.75.
    const Vec3 pos(static_cast<float>(xIndex) + offsetX, offsetY + BattleFunc::landOffsetY,
                   static_cast<float>(yIndex) + offsetZ);
    InstanceLogical* role = takeRole(id, roleData, lifeType, pos);
    if (!role) return nullptr;

    // While it waits an exit passes it by, so whatever happens below it is pooled exactly once.
    role->useState = BattleConst::instance_use_wait;
    role->formationId = roleData.find("formationId").asString();
    controler->layerControler->a22->addChild(role->_myView);
    // clang-format off
    const bool isRunning = battle.run(
        [&] { givePhysicsView(*role, lifeType, camp); },
        [&] { enlist(*role, camp, xIndex, yIndex); },
        [&] { role->initSomeAttr(); },
        [&] { role->bindCollider(); },
        [&] { if (camp == BattleConst::camp_enemy) role->createShade(); });
    // clang-format on
    if (!isRunning) {
        // The role is not in _waitingRoles yet, so destoryWaitingRoles will not meet it a second
        // time.
        discard(*role);
        return nullptr;
    }
    // It stays here until ApplyRoleCampAndProp takes it into the battle or destoryWaitingRoles
    // drops it.
    _waitingRoles.push_back(role);
    return role;
}

InstanceLogical* BattleObjControler::takeRole(std::string_view id, const Json& roleData, int lifeType, Vec3 pos) {
    const BattleTicket battle = controler->ticket();
    const bool isCar = lifeType == BattleConst::LIFE_PLAYER || lifeType == BattleConst::LIFE_PLAYER_EXPAND;
    const std::string resName =
        BattleFunc::instance().getCfgDatasByKey(isCar ? "Hero" : "Monster", id, "spine").asString();
    // Asked before the name is tested, so that a battle that has ended is not logged as a role
    // without a spine.
    if (battle.ended()) return nullptr;
    if (resName.empty()) {
        BattleLogsManager::battleError(fmt::format("创建角色id为{}时错误!!!", id));
        return nullptr;
    }

    fmt::memory_buffer cacheId;
    // The life type is part of the key because it selects the class below, and a pool must hold
    // one class only. Id 1001 at level 3 with life type 2 gives the prefix followed by "1001_3_2".
    fmt::format_to(fmt::appender(cacheId), "{}{}_{}_{}", PoolCode::POOL_ROLE, id, roleData.find("level").asString(),
                   lifeType);
    // The order points into the cacheId buffer, which therefore has to live until createInstance
    // returns. Views are pooled by resource name alone, so roles of different ids or levels can
    // share them.
    const InstanceOrder order{.data = roleData,
                              .cacheId = std::string_view(cacheId.data(), cacheId.size()),
                              .model = BattleConst::model_role,
                              .resName = resName,
                              .pos = pos,
                              .viewScale = controler->globalScale,
                              .viewIndex = 1,
                              .viewCacheId = resName};
    switch (lifeType) {
        case BattleConst::LIFE_PLAYER: return createInstance<InstanceHero>(order);
        case BattleConst::LIFE_PLAYER_EXPAND:
            // Written before the instance is made, because setData receives this same record.
            roleData.set("isExpandHero", 1);
            return createInstance<InstanceHeroExpand>(order);
        case BattleConst::LIFE_SUMMONED: return createInstance<InstanceSummoned>(order);
        case BattleConst::LIFE_BOSS: return createInstance<InstanceBoss>(order);
        // Any life type not named above becomes a plain monster.
        default: return createInstance<InstanceMonster>(order);
    }
}

// Enemies use their own view as the physics body; units on the player's side get a separate one in
// the scene. It runs ahead of bindCollider in onlyCreateRole.
void BattleObjControler::givePhysicsView(InstanceLogical& role, int lifeType, int camp) {
    if (camp == BattleConst::camp_enemy) {
        role.physicsView = role._myView;
        return;
    }
    // A key keeps its text, so a body taken again from its pool builds no new name.
    const PoolKey key = PoolKey(role.viewName) + "_physics";
    const std::string& name = key.toString();
    // Three sources are tried in turn: the pool, a model named after the view, such as
    // "car_physics" for "car", and at last an empty container, so a missing model does not stop
    // the role.
    std::shared_ptr<BaseViewExpand> body = PoolTools::getSharedItem<BaseViewExpand>(key);
    if (!body) body = ViewTools::create3DModel(name, BattleConst::model_role);
    if (!body) body = ViewTools::create3DContainer(name);
    body->setName(name);
    // The key does not contain the life type, so a reused body may come from the other layer and
    // is given its layer each time.
    if (body->__cobject) body->__cobject->setLayer(lifeType == BattleConst::LIFE_PLAYER ? mainCarLayer : allyLayer);
    controler->layerControler->a22->addChild(body);
    role.physicsView = std::move(body);
}

void BattleObjControler::enlist(InstanceLogical& role, int camp, int xIndex, int yIndex) {
    // The horde has neither skills nor AI: the chase alone moves it, and it costs no update.
    const bool isAlly = camp == BattleConst::camp_player;
    // An enemy with no normal skill and no aiIndexData is left out of this list, though it still
    // joins its camp's list later.
    if (isAlly || !role.normalSkills.empty() || role.aiIndexData) controler->_allInstanceArr.push_back(&role);
    role.setLifeKind();
    role.setCamp(camp);
    role.setFormation(xIndex, yIndex);
    if (BattleDebugTool::isDisbaleModel && role.myView()) role.myView()->setVisible(false);

    // Enemies have no health bar here, and neither does anyone in display mode, so hpBar is not
    // set for them.
    if (!isAlly || controler->gameMode == BattleConst::battle_game_mode_display) return;
    role.hpBar = createHealthBar(camp, role);
    role.hpBar->followTarget();
}

// The second stage of a role's creation, to be called once for each role that onlyCreateRole
// returned.
void BattleObjControler::ApplyRoleCampAndProp(InstanceLogical& cacheItem) {
    // Taken off the waiting list first, so that an exit set off further down does not drop the
    // role as a waiting one too.
    eraseFirst(_waitingRoles, &cacheItem);
    cacheItem.applyPosInit();
    // From here on destoryRole accepts the role, which it passes over while the role waits.
    cacheItem.useState = BattleConst::instance_use_normal;
    controler->getCampArr(cacheItem.camp).push_back(&cacheItem);
    if (cacheItem.camp == BattleConst::camp_player) controler->allUpdateHealthBarArr.push_back(&cacheItem);
    controler->instertToLifeInsMap(&cacheItem, cacheItem.camp);
    // Comes last, so that whatever the role's birth sets off already finds it in its camp's list.
    checkInstancePassive(cacheItem);
}

void BattleObjControler::checkInstancePassive(InstanceLogical& cacheItem) {
    const BattleTicket battle = controler->ticket();
    // The global attributes already in force reach the newcomer first; its own global passives are
    // put in force after that.
    PassiveSkillTrigger::runAllPassiveGlobalAttr(controler->globalPassiveAttrMap, cacheItem, 1);
    // Any of these passives may end the battle. The walk then still runs to its end, but the rest
    // are skipped.
    walkForward(cacheItem.passiveSkills, [&](const std::shared_ptr<PassiveSkillData>& passive) {
        if (!battle.ended()) controler->insterGlobalPassive(*passive);
    });
    if (battle.ended()) return;
    // Changes are counted once for all the passives above, and before the born trigger, so that
    // its conditions see the final values.
    if (cacheItem.attrData && cacheItem.attrData->hasDataChange) cacheItem.attrData->countAllAttr(false);
    if (battle.ended()) return;
    ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_onSelfBorn, cacheItem, {UnitList()});
}

InstanceLogical* BattleObjControler::createSummoned(std::string_view id, const Json& data, float x, float z,
                                                    InstanceLogical& fromRole, int liveFrame) {
    // The summoned unit takes the summoner's cell and camp, with x and z as offsets from that
    // cell: from cell (4, 6) with x 1 and z -1 it appears at x 5, z 5.
    InstanceLogical* role =
        createRole(id, data, fromRole.xPosIndex, fromRole.yPosIndex, BattleConst::LIFE_SUMMONED, fromRole.camp, x, z);
    // The cast holds because takeRole makes an InstanceSummoned for LIFE_SUMMONED. A liveFrame of
    // zero or less sets no time limit.
    if (role && liveFrame > 0) static_cast<InstanceSummoned*>(role)->setLiveFrame(liveFrame);
    return role;
}

Json BattleObjControler::getMonsterData(std::string_view id, std::string_view attrId) {
    Json& data = monsDataCacheMap[id];
    if (data.isNull()) data = Json::object({{"id", id}, {"level", 1}});
    // Written on each call, also into a record made earlier, so the entry for an id carries the
    // attrId asked for last.
    data.set("attrId", attrId);
    return data;
}

Json BattleObjControler::getSummonData(std::string_view id, int level) {
    Json& data = _summonData[id];
    // Another level replaces the whole record instead of changing it, so one handed out earlier
    // keeps its level. Only the latest level is held: asking for 2, 3 and 2 again builds three
    // records.
    if (data.isNull() || data.find("level").asInt() != level) data = Json::object({{"id", id}, {"level", level}});
    return data;
}

// Bullets and effects

InstanceBullet* BattleObjControler::createBullet(std::string_view id, InstanceLogical& owner,
                                                 SkillActionData& skillAction, float x, float y, int rotation,
                                                 InstanceLogical* targetRole, float offz, bool isWorldPos,
                                                 int bulletIndex) {
    const BattleTicket battle = controler->ticket();
    // Tested here as well as in debugRoleEcho, because the text is joined before that call and
    // other owners' shots should not pay for it.
    if (BattleDebugTool::checkIsDebugRole(&owner)) {
        BattleLogsManager::debugRoleEcho(&owner, fmt::format("{} 生成子弹id:{}", owner.dataId, id));
    }
    // A ticket taken after the end of a battle counts as ended at once, which stops late shots
    // here.
    if (battle.ended()) return nullptr;

    Vec3 pos(x, y, offz);
    if (!isWorldPos) {
        // For emptyInstance1 without an area, the x, y and offz passed in are ignored. With a
        // muzzle at (2, 1, 0) and an offset of (0.5, 0, 1), a unit's bullet starts at (2.5, 1, 1)
        // but this one at (2, 1, 0).
        const bool isCastFromSpot = &owner == controler->emptyInstance1 && !skillAction.bindAoeData;
        const Vec3 muzzle = muzzleOf(owner, skillAction, bulletRow(id).find("boneIndex").asInt());
        pos = isCastFromSpot ? muzzle : muzzle + pos;
    }
    return launchBullet({id, owner, skillAction, pos, rotation, targetRole, bulletIndex, isWorldPos, false});
}

InstanceBullet* BattleObjControler::createFenlieBullet(std::string_view id, SkillActionData& actionData,
                                                       InstanceLogical& owner, float oriX, float oriY, int rotation,
                                                       float offz, InstanceLogical* targetRole, int bulletIndex) {
    // A split bullet starts exactly at the given point, with no muzzle added, and is marked as
    // isFenlie.
    return launchBullet({id, owner, actionData, {oriX, oriY, offz}, rotation, targetRole, bulletIndex, false, true});
}

InstanceBullet* BattleObjControler::launchBullet(const BulletLaunch& launch) {
    const BattleTicket battle = controler->ticket();
    // Holds a share of the action for the whole launch, since the callbacks below could otherwise
    // release it before its skill is used at the end.
    const std::shared_ptr<SkillActionData> skillAction = shared(&launch.skillAction);
    const Json row = bulletRow(launch.id);
    const std::string model = row.find("model").asString();
    // Instances are pooled by bullet id but views by model, so bullets of different ids that look
    // the same share views.
    auto* bullet = createInstance<InstanceBullet>({.data = commonData(launch.id),
                                                   .cacheId = (PoolKey(PoolCode::POOL_BUTTLE) + launch.id).toString(),
                                                   .model = BattleConst::model_effect,
                                                   .resName = model,
                                                   .pos = launch.pos,
                                                   .viewScale = bulletScale(launch.owner, row),
                                                   .viewCacheId = model});
    if (!bullet) return nullptr;

    // The flags, the view and the camp's list are all dealt with before setOwner, because that
    // call launches the bullet.
    bullet->isWorldAlonePos = launch.isWorldPos;
    bullet->isFenlie = launch.isSplit;
    bullet->bulletIndex = launch.bulletIndex;
    if (BattleRoleView* view = bullet->myView()) {
        view->restartEffect();
        controler->layerControler->a22->addChild(view);
        if (BattleDebugTool::isDisableEffect) view->setVisible(false);
    }
    controler->getBulletArr(launch.owner.camp).push_back(bullet);
    bullet->setOwner(&launch.owner, skillAction, launch.rotation, launch.targetRole);

    // The launch itself may have ended the battle, or the bullet.
    if (battle.ended()) {
        destoryInstance(bullet);
        return nullptr;
    }
    // A bullet used up by its own launch is still returned, but joins no further list. Callers
    // that go on with it should ask checkIsUsing first.
    if (!bullet->checkIsUsing()) return bullet;
    controler->insterInstanceToArr(bullet);
    if (bullet->checkNeedSetToSkillArr()) launch.skillAction.skill->bulletArr.push_back(bullet);
    return bullet;
}

InstanceEffect* BattleObjControler::createEffect(const Json& data) {
    if (!isRunning()) return nullptr;
    const std::string id = data.find("id").asString();
    const PoolKey key = PoolKey(PoolCode::POOL_EFFECT) + id + "_" + data.find("index").asInt();

    PerformanceControler& performance = *controler->performanceControler;
    // The performance controller may supply an effect of the same id and index. It then only gets
    // new data, and neither the pool nor a new view is needed.
    InstanceEffect* effect = performance.getCacheEffect(key.toString());
    if (effect) {
        effect->setData(data);
    } else {
        effect = createInstance<InstanceEffect>({.data = data,
                                                 .cacheId = key.toString(),
                                                 .model = BattleConst::model_effect,
                                                 .resName = id,
                                                 .viewCacheId = id});
        if (!effect) return nullptr;
    }
    // Both new and reused effects are entered under their cacheId; leaveListOfModel takes them out
    // again.
    performance.setCacheEffect(effect, effect->cacheId);
    if (effect->myView()) effect->myView()->restartEffect();
    return effect;
}

InstanceFollowRender* BattleObjControler::CreateFollowRender(InstanceBasic* target, std::string_view obsName,
                                                             bool isShow, int followType, bool isEnemy) {
    if (!isRunning()) return nullptr;
    const BattleTicket battle = controler->ticket();
    const std::string cacheId = fmt::format("{}{}", PoolCode::POOL_FOLLOW, obsName);
    // This does not go through setUp, because the view is a BattleFollowRenderView. An empty pool
    // and an object of another class both give null here, and a new one is made.
    auto* follow = dynamic_cast<InstanceFollowRender*>(takeFromPool(cacheId));
    if (!follow) follow = &make<InstanceFollowRender>();
    // Both fields must be set before discard can be reached: cacheId names the pool and classModel
    // the list to leave.
    follow->cacheId = cacheId;
    follow->classModel = BattleConst::model_other;
    if (!follow->view && !obsName.empty()) {
        follow->viewCacheId = obsName;
        follow->view = PoolTools::getOrMakeShared<BattleFollowRenderView>(obsName);
        follow->view->SetData(obsName, 1, BattleConst::model_other, followType, isShow);
    }
    if (battle.ended()) {
        discard(*follow);
        return nullptr;
    }

    follow->SetData(target);
    follow->setViewName(obsName);
    controler->followArr.push_back(follow);
    // An empty obsName may leave it without a view; it is in followArr all the same and gets
    // destroyed like the others.
    if (!follow->view) return follow;

    const auto* role = dynamic_cast<InstanceLogical*>(target);
    // The range shown is that of the first normal skill. Targets that are no InstanceLogical, or
    // have no such skill, get no refresh.
    if (role && !role->normalSkills.empty()) {
        follow->view->RefreshAttackRange(role->normalSkills.front()->chooseTartgetCfg, isEnemy, 0);
    }
    controler->layerControler->a21->addChild(follow->view);
    follow->view->setVisible(true);
    return follow;
}

// Records and bars

std::shared_ptr<BattleSkillData> BattleObjControler::createSkillData(std::string_view skillId, int level,
                                                                     InstanceLogical& role, int skillType) {
    return BattleSkillData::create(skillId, level, role, skillType);
}

std::shared_ptr<PassiveSkillData> BattleObjControler::createPassiveSkill(std::string_view skillId, int level,
                                                                         InstanceLogical& role,
                                                                         BattleSkillData* relyonSkill) {
    return PassiveSkillData::create(skillId, level, role, BattleConst::skill_kind_passive, relyonSkill);
}

std::shared_ptr<BattleAoeData> BattleObjControler::createAoe(std::string_view aoeId, SkillActionData& skillAction,
                                                             BattleSkillData& skill) {
    // Areas are reused by aoeId whichever skill had them before, so setData has to tie the record
    // to the new action.
    auto aoe = PoolTools::getOrMakeShared<BattleAoeData>(PoolKey(PoolCode::POOL_AOEDATA) + aoeId, aoeId);
    aoe->setData(skillAction);
    skill.aoeArr.push_back(aoe);
    return aoe;
}

// Only puts the area back in the pool, under the same key that createAoe looks in. The skill's
// aoeArr is not touched here.
void BattleObjControler::removeOneAoe(BattleAoeData& aoe) {
    PoolTools::cacheItem(PoolKey(PoolCode::POOL_AOEDATA) + aoe.aoeId, &aoe);
}

std::shared_ptr<RoleHealthBar> BattleObjControler::createHealthBar(int camp, InstanceLife& instance) {
    // Bars are pooled by camp, not by role, so a reused one may have belonged to another unit
    // until setData gives it this one.
    auto bar = PoolTools::getOrMakeShared<RoleHealthBar>(PoolKey(PoolCode::POOL_HPBAR) + camp);
    bar->setData(instance, BattleSceneManager::uiRootCtn.get());
    return bar;
}

std::shared_ptr<RoleBuffBar> BattleObjControler::createBuffBar(int camp, InstanceLife& instance) {
    auto bar = PoolTools::getOrMakeShared<RoleBuffBar>(PoolKey(PoolCode::POOL_BUFFBAR) + camp);
    bar->setData(instance, controler->layerControler->a23.get());
    return bar;
}

// Destruction

void BattleObjControler::destoryInstance(InstanceBasic* instance, bool outRemoveAllArr) {
    // Null and instances no longer in use are passed over, so a second call does nothing. Waiting
    // ones have to come through discard.
    if (!instance || !instance->checkIsUsing()) return;
    const PoolKey pool = instance->cacheId;
    // An object entered twice in a pool could be handed out to two users.
    if (!PoolTools::checkItemHasCache(pool, instance)) PoolTools::cacheItem(pool, instance);
    // The map goes by the id of the view's scene object, so the entry is removed before the
    // instance is reset.
    if (instance->classModel != BattleConst::model_effect) controler->removeInsFromMap(instance);
    instance->onSetToCache();
    // With outRemoveAllArr set, the instance stays in _allInstanceArr and the caller has to remove
    // it from there.
    if (!outRemoveAllArr) eraseFirst(controler->_allInstanceArr, instance);
    leaveListOfModel(*instance);
    controler->clearCallBack(instance);
}

// For instances that were never fully taken into the battle. The state is set to normal first, or
// destoryInstance would pass over a waiting role and it would not return to its pool.
void BattleObjControler::discard(InstanceBasic& instance) {
    instance.useState = BattleConst::instance_use_normal;
    destoryInstance(&instance);
}

// Roles have no branch here, since destoryRole clears their lists itself; destroyBullet does the
// same for the bullet lists.
void BattleObjControler::leaveListOfModel(InstanceBasic& instance) {
    const std::string& model = instance.classModel;
    if (model == BattleConst::model_effect) {
        controler->performanceControler->removeCacheEffect(dynamic_cast<InstanceEffect*>(&instance));
    } else if (model == BattleConst::model_obs) {
        eraseFirst(controler->obstracleArr, &instance);
    } else if (model == BattleConst::model_map) {
        eraseFirst(controler->mapArr, &instance);
    } else if (model == BattleConst::model_other) {
        eraseFirst(controler->followArr, &instance);
    }
}

void BattleObjControler::destoryRole(InstanceLogical* role) {
    if (!role || !role->checkIsUsing()) return;
    const BattleTicket battle = controler->ticket();
    // Roles may also be destroyed once the battle is over, so the state at the start is kept to
    // tell that case from an end that happens below.
    const bool wasRunning = !battle.ended();
    // The role's global passives are withdrawn while it is still in use, before it is reset and
    // pooled.
    walkBackward(role->passiveSkills, [this](const std::shared_ptr<PassiveSkillData>& passive) {
        controler->clearOnePassiveAttr(*passive);
    });
    // Clearing a passive ended the battle, and the role is left to that exit. If the battle was
    // over from the start, the work goes on, or the role would not be pooled.
    if (wasRunning && battle.ended()) return;

    destoryInstance(role);
    // A role may be in the living or the died list, and erasing from a list without it changes
    // nothing. The camp is read after the reset, so the reset has to keep it.
    eraseFirst(controler->getCampArr(role->camp), role);
    eraseFirst(controler->getDiedCampArr(role->camp), role);
    eraseFirst(controler->allUpdateHealthBarArr, role);
}

void BattleObjControler::destroyBullet(InstanceBullet* bullet) {
    if (!bullet || !bullet->checkIsUsing()) return;
    // Its owner may have been pooled and taken for the other side since.
    if (!eraseFirst(controler->bulletArr_1, bullet)) eraseFirst(controler->bulletArr_2, bullet);
    destoryInstance(bullet);
}

// This method and the three below add nothing of their own: the list to leave follows from
// classModel in leaveListOfModel.
void BattleObjControler::destoryEffect(InstanceEffect* effect) {
    destoryInstance(effect);
}

void BattleObjControler::DestroyFollowRender(InstanceFollowRender* follow) {
    destoryInstance(follow);
}

void BattleObjControler::DestroyMap(InstanceMap* map) {
    destoryInstance(map);
}

void BattleObjControler::destroyObstracle(InstanceObstruction* obstruction) {
    destoryInstance(obstruction);
}

void BattleObjControler::destoryWaitingRoles() {
    // The list is emptied before the walk, so a change to _waitingRoles during a discard cannot
    // disturb the loop.
    for (InstanceLogical* role : std::exchange(_waitingRoles, {})) discard(*role);
}

}  // namespace cb
