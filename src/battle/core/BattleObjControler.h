#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/BattleFwd.h"
#include "engine/core/Json.h"
#include "engine/core/Lists.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"

namespace cb {

/// What `BattleObjControler::createInstance` is to make.
struct InstanceOrder {
    Json data{};
    std::string_view cacheId{};  ///< the object's pool
    std::string_view model{};    ///< the view's folder, a `BattleConst::model_` name
    std::string_view resName{};  ///< the view's model; empty for no view
    Vec3 pos{};
    float viewScale = 1;
    int viewIndex = 0;
    Json viewExpandParams{};
    std::string_view viewCacheId{};  ///< the view's pool; empty when the view stays with its object
};

/// Where battle objects come from and go back to. Each is taken from its pool when one is there, entered in the
/// battle's lists, and taken out of them when it is destroyed, which only pools it again.
///
/// Every `create` that gives a battle object gives null once the battle has ended, even when it ends on the way.
/// The things that lie on the field are in BattleObjControlerField.cpp.
class BattleObjControler : public Object {
public:
    explicit BattleObjControler(BattleLogicalControler* controler);
    ~BattleObjControler() override;

    /// A new object that lives, at this address, until the next restart.
    template <class T>
    T& make() {
        return static_cast<T&>(*_instances.emplace_back(std::make_unique<T>(controler)));
    }

    template <class T>
    T* createInstance(const InstanceOrder& order) {
        if (!isRunning()) return nullptr;
        T* instance = dynamic_cast<T*>(takeFromPool(order.cacheId));
        _tempIsCacheItem = instance != nullptr;
        if (!instance) instance = &make<T>();
        return setUp(*instance, order) ? instance : nullptr;
    }

    // Roles

    /// The role stands at (xIndex + offsetX, offsetY, yIndex + offsetZ). Null, and logged, when its row names no model.
    InstanceLogical* createRole(std::string_view id, const Json& roleData, int xIndex, int yIndex, int lifeType,
                                int camp, float offsetX = 0, float offsetZ = 0, float offsetY = 0);
    /// Leaves the role waiting, until `ApplyRoleCampAndProp` brings it into play.
    InstanceLogical* onlyCreateRole(std::string_view id, const Json& roleData, int xIndex, int yIndex, int lifeType,
                                    int camp, float offsetX = 0, float offsetZ = 0, float offsetY = 0);
    void ApplyRoleCampAndProp(InstanceLogical& cacheItem);
    void checkInstancePassive(InstanceLogical& cacheItem);
    InstanceLogical* createSummoned(std::string_view id, const Json& data, float x, float z, InstanceLogical& fromRole,
                                    int liveFrame);
    /// One object for each id, whose "attrId" every call overwrites.
    Json getMonsterData(std::string_view id, std::string_view attrId);
    /// A summon's creation data, {"id": id, "level": level}. Nothing writes to a unit's creation data, so summons of
    /// one id and level share one, kept until a summon of another level asks: a turret summoned again and again in a
    /// battle's quiet frames builds it once.
    Json getSummonData(std::string_view id, int level);

    // Bullets and effects

    /// Unless `isWorldPos`, (x, y, offz) is an offset from the owner's hand or from the effect's area.
    InstanceBullet* createBullet(std::string_view id, InstanceLogical& owner, SkillActionData& skillAction, float x,
                                 float y, int rotation, InstanceLogical* targetRole, float offz = 0,
                                 bool isWorldPos = false, int bulletIndex = 0);
    /// A bullet that splits off another, at (oriX, oriY, offz).
    InstanceBullet* createFenlieBullet(std::string_view id, SkillActionData& actionData, InstanceLogical& owner,
                                       float oriX, float oriY, int rotation, float offz, InstanceLogical* targetRole,
                                       int bulletIndex);
    /// `data` has "id" and "index".
    InstanceEffect* createEffect(const Json& data);
    InstanceFollowRender* CreateFollowRender(InstanceBasic* target, std::string_view obsName, bool isShow,
                                             int followType, bool isEnemy);

    // Records and bars; never null

    std::shared_ptr<BattleSkillData> createSkillData(std::string_view skillId, int level, InstanceLogical& role,
                                                     int skillType);
    std::shared_ptr<PassiveSkillData> createPassiveSkill(std::string_view skillId, int level, InstanceLogical& role,
                                                         BattleSkillData* relyonSkill = nullptr);
    std::shared_ptr<BattleAoeData> createAoe(std::string_view aoeId, SkillActionData& skillAction,
                                             BattleSkillData& skill);
    void removeOneAoe(BattleAoeData& aoe);
    /// Their pools are `POOL_HPBAR` and `POOL_BUFFBAR` followed by the camp.
    std::shared_ptr<RoleHealthBar> createHealthBar(int camp, InstanceLife& instance);
    std::shared_ptr<RoleBuffBar> createBuffBar(int camp, InstanceLife& instance);
    /// Shadows are quads of `BattleShadowControler`, not objects.
    InstanceBasic* createShade() { return nullptr; }

    // Things that lie on the field

    /// `itemData[1]` is the item. Boxes become objects; every other drop is a quad of the item renderer.
    void createOneDropItem(const std::vector<int>& itemData, float x, float z, int protectFrame = 0);
    /// `equipData[1]` is the equipment and `equipData[2]` its quality.
    void createOneDropEquip(const std::vector<int>& equipData, float x, float z);
    /// One gate for each of the first `numType` rows; 3 counts as 2.
    void createOneCarnival(const std::vector<std::vector<int>>& array, int numType, float z, int gameTime, int index);
    /// `data` has "resName", "x", "z" and "style".
    InstanceBossObstacle* createBossObstacle(const Json& data);

    // Destruction. Null, and what is not in use, is left alone.

    /// `outRemoveAllArr` leaves the object in `_allInstanceArr`, for a caller that is emptying it.
    void destoryInstance(InstanceBasic* instance, bool outRemoveAllArr = false);
    void destoryRole(InstanceLogical* role);
    void destroyBullet(InstanceBullet* bullet);
    void destoryEffect(InstanceEffect* effect);
    void DestroyFollowRender(InstanceFollowRender* follow);
    void DestroyMap(InstanceMap* map);
    void destroyObstracle(InstanceObstruction* obstruction);
    /// The roles that were made and never placed.
    void destoryWaitingRoles();

    template <class T>
    void destoryInstanceArr(std::vector<T*>& list, bool outRemoveAllArr = false) {
        walkBackward(list, [&](T* instance) { destoryInstance(instance, outRemoveAllArr); });
        list.clear();
    }

    template <class T>
    void pushInsToArr(std::vector<T*>& list, std::type_identity_t<T>* ins, std::string_view /*tag*/ = {}) {
        list.push_back(ins);
    }

    BattleLogicalControler* controler;

private:
    struct BulletLaunch;

    bool isRunning() const;
    InstanceBasic* takeFromPool(std::string_view cacheId);
    bool setUp(InstanceBasic& instance, const InstanceOrder& order);
    void giveView(InstanceBasic& instance, const InstanceOrder& order);
    /// Pools an object that never came into play.
    void discard(InstanceBasic& instance);
    void leaveListOfModel(InstanceBasic& instance);
    Json commonData(std::string_view id);

    InstanceLogical* takeRole(std::string_view id, const Json& roleData, int lifeType, Vec3 pos);
    void givePhysicsView(InstanceLogical& role, int lifeType, int camp);
    void enlist(InstanceLogical& role, int camp, int xIndex, int yIndex);
    InstanceBullet* launchBullet(const BulletLaunch& launch);
    void createBox(const std::vector<int>& itemData, const Json& row, float x, float z);
    template <class T>
    T* createFieldObject(std::string_view cacheId, std::string_view model, std::string_view resName, float x, float z);

    std::vector<std::unique_ptr<Object>> _instances;
    RoleList _waitingRoles;
    OrderedMap<std::string, Json> _commonData;  ///< by id, for the objects whose data is nothing else
    OrderedMap<std::string, Json> monsDataCacheMap;
    OrderedMap<std::string, Json> _summonData;
    bool _tempIsCacheItem = false;  ///< the last `createInstance` took its object from the pool
};

}  // namespace cb
