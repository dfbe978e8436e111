#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/AttrId.h"
#include "battle/core/BattleFwd.h"
#include "battle/core/BattleTuning.h"
#include "engine/core/Strings.h"
#include "framework/config/BaseFunc.h"
#include "framework/maths/PointExpand.h"

namespace cb {

/// One row of "CarSlotCfg": a group of parts of the car's model.
struct BattleSlotInfoData {
    int type = 0;
    OptionalText parent;
    std::vector<std::string> slotNames;
};

/// The battle's way into the tables, its tuning values (see `BattleTuning`) and the helpers that all of it shares.
class BattleFunc : public BaseFunc, public BattleTuning {
public:
    /// A grid cell (i, j).
    using Cell = std::array<int, 2>;

    /// The first use after a start or restart reads the tuning values.
    static BattleFunc& instance();
    static void initGlobalParams();
    static void onGameDestory();
    static void reloadCfg() {}
    static void emptyFunc() {}

    BattleFunc();
    ~BattleFunc() override;

    void initCfgInstanceMap() override;

    // Rows

    /// The parsed "Target" row, shared by all who ask. Null, and logged, for an empty id.
    std::shared_ptr<BtChooseTartgetCfg> getBtTargetCfg(std::string_view targetId);
    /// Null when there is no such row.
    std::shared_ptr<const BattleSlotInfoData> getCarSlotInfo(std::string_view infoId);
    Json getEffectParam(std::string_view effectParamId);
    Json getHeroById(std::string_view id);
    Json getPlayerData(std::string_view id) { return getHeroById(id); }
    Json getRoleInfoData(std::string_view id, int /*level*/) { return getHeroById(id); }
    int getHeroCostEnergy(std::string_view id, int level);
    bool isMonsterBoss(std::string_view monsterId);

    // Skills

    Json getNormalSkills(const Json& cfgData, const Json& heroStarCfgData = {});
    Json getPassiveSkills(const Json& cfgData);
    /// Both give rows [skill id, level].
    Json getEnergySkills(const Json& cfgData, const Json& heroStarCfgData = {});
    Json getNormalSingleSkill(const Json& cfgData, const Json& heroStarCfgData = {});
    /// A whole number, or for "r_c" that cell (counted from 1) of `skillParams`, which when null are looked up in
    /// "SkillUpdate". What cannot be resolved is logged and gives 0.
    int getSkillValueByParams(std::string_view key, std::string_view skillId, int level, const Json& skillParams,
                              std::string_view tag);

    // Attributes

    /// Adds rows [attribute id, fixed, percent], each an array or a text with commas, to the table.
    void turnPropArrToTable(const Json& propArr, AttrTable& outTable);
    AttrTable turnPropArrToTable(const Json& propArr);
    /// The "BaseAttribute" row at that level, times `expandAdd`. The result holds until the next call: copy to keep it.
    const AttrTable& getBattleBaseAttr(std::string_view attrId, int level, float expandAdd = 1);
    AttrTable getBattleStarAttr(std::string_view heroId, int heroStar);
    /// For the scripts: the final values of the attributes listed with commas, as a JSON object's text.
    std::string getHeroAttrToTs(const OptionalText& attrIdStr, const std::string& heroInfoStr,
                                const std::string& userDataStr);
    AttrTable& countPropByDetail(AttrTable& outMap, std::string_view, const Json&, const Json&) { return outMap; }
    static int getPropStyle(AttrId id) { return idToShowMap.valueOr(id); }

    // Castles

    Json getCastleHitedArr(std::string_view id, int level);
    int getCastleUnlockLocationNum(std::string_view castleId, int castleLevel, int roleType, int roleAttackType);
    Json getCastleHitedPos(std::string_view castileId, std::string_view name);

    // Angles. The table functions work in whole degrees, and the paths of everything that moves depend on it.

    static void InitMathTrigonometric();
    static float GetMathCos(float rad);
    static float GetMathSin(float rad);
    /// Turns (nx, nz) by `ang`, from x towards z when `boo`. The result's y is 0.
    static PointExpand ratoteFormulationXZ(float nx, float nz, float ang, bool boo);
    /// The forms with an output point set only its x and z.
    static PointExpand& ratoteFormulationXZ(float nx, float nz, float ang, bool boo, PointExpand& outValue);
    static PointExpand& rotateByRadIndex(float nx, float nz, int radIndex, bool boo, PointExpand& outp);
    static PointExpand& ratoteFormulation(float nx, float nz, bool boo, PointExpand& outp);
    /// Null, and logged, for anything but the eight directions.
    static const RotationDataDefine* getAngleInfoByIndex(int index);
    /// The nearest of the eight directions.
    static int getRadToIndex(float rad);

    // Conversions

    static int turnMinisecondToframe(float minisecond);
    static float turnSpeedToFrame(float secondSpeed);
    static int turnAddSpeedToFrame(float secondAddSpeed);
    static float getShadeScale(float instanceWid);
    /// Layer 1 is in front of a unit, -1 behind it.
    static float getZorderOffset(int layer);

    /// Sets x and z to the centre of the cell. Cells count from 1.
    static PointExpand& getTruePosByGrid(Cell gridPos, PointExpand& tempPos);
    static Cell getGridPosByOrthoPos(const PointExpand& orthoPos);
    static Cell getGridPosByOrthoPosXZ(float x, float z);
    static int getKeyByPos(int x, int y);
    static Cell getPosByKey(int key);

    /// Where a bone is, `delay` logic frames into an action, by the recorded positions.
    static Vec3 getOfflineBoneCfg(std::string_view boneName, std::string_view roleName, Quat angle, float scaleValue,
                                  std::string_view actionName, int delay, int index);

    /// Castle locations by castle id; null unless set.
    static inline Json localPosition;
    /// The one description, filled anew each time, from which units have their effects made.
    static inline const Json cacheEffectJsonData = Json::object();

private:
    AttrTable buildBaseAttr(std::string_view attrId, int level);

    OrderedMap<std::string, std::shared_ptr<const BattleSlotInfoData>> slotInfoMap;
    OrderedMap<std::string, std::shared_ptr<BtChooseTartgetCfg>> _targetCfgs;
    OrderedMap<std::string, OrderedMap<int, AttrTable>> _cacheBaseAttrMap;  ///< by id and level, before any factor
    OrderedMap<std::string, bool> _monsBossMap;
    AttrTable tempAttrDic;
    std::shared_ptr<AttributeExtendData> _cacheAttrData;
};

}  // namespace cb
