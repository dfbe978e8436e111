#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/AttrId.h"
#include "engine/core/Delegate.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"

namespace cb {

/// A unit's attribute sheet. Its base and item layers are fixed when it is built; buffs and passives write the extra
/// layer, and the one-shot layer lasts for one hit. Everything else reads only the final values.
class AttributeExtendData final : public Object {
public:
    /// Attribute id, old and new final value.
    using ChangeListener = Delegate<void(AttrId, int, int)>;

    static constexpr int evolveNormal = 1;
    static constexpr int evolveSpecial = 2;

    AttributeExtendData(std::string_view id, const Json& roleData, int lifeType, const Json& userData,
                        const Json& cfgData, const Json& globalAttrMap, bool outRecount = false);

    /// Empties the sheet, keeping its storage, and builds it anew.
    void resetData(std::string_view newId, const Json& roleData, int newLifeType, const Json& userData,
                   const Json& newCfgData, const Json& globalAttrMap, bool outRecount = false);
    /// Zeroes a layer and keeps its keys.
    static void ResetDictionaryValue(AttrTable& layer);
    /// Builds the layers from the tables and the player's progress.
    void updateData(const Json& roleData, const Json& globalAttrMap, bool outRecount);
    /// Counts the builds, and so tells one use of a pooled unit from the next.
    int build() const { return _build; }

    /// The unit's own "BaseAttribute" row.
    std::string getAttrId() const;
    void countBaseAttr(const AttrTable& table);
    void addOneEvolve(std::string_view evolveId, int kind);
    void addOneEqui(const Json& equipInfo);
    void countPassiveAttr();
    void countExtraAttr(const Json& roleData);
    /// Makes the base values shares of the summoner's final ones.
    void countSummonedAttr(const AttributeExtendData& source);

    /// Adds to an attribute in one of this sheet's layers.
    void updateOneAttr(AttrId attrId, AttrValue amount, AttrTable& layer, bool outRecount = false);
    /// Adds to the one-shot layer.
    void changeOneTempAttr(AttrId attrId, AttrValue amount);
    /// Likewise for each member of an object from id to [fixed, percent].
    void changeTempAttr(const Json& changes);
    void clearTempAttr();

    /// Recounts a final value, and tells the listener unless `isInit`.
    void countOneProp(AttrId attrId, bool isInit);
    void countAllAttr(bool isInit);
    /// Holds until the next recount of that attribute.
    void setFinalAttr(AttrId attrId, int value);
    /// Triples the final speed.
    void ChangeRunAwayAtrr();
    void setPropChangeCallBack(ChangeListener listener) { _propChangeCall = std::move(listener); }

    /// The final value; 0, and a configuration error, for an id that "AttributeList" lacks.
    float getOneAttr(AttrId attrId) const;
    float getOneBaseAttr(AttrId attrId) const;
    /// The factor by which the passive bonus enlarges what this unit's buffs and passives add to an attribute.
    float amplifierFor(AttrId attrId, int addPassiveValue) const;

    /// The cooldown factor in 1/10000.
    int getSkillCdAdded(std::string_view skillId) const;
    float getSkillDmgAdd(int groupId) const;
    /// Adds to a skill group's damage factor, which starts at 1.
    void setSkillDmg(int groupId, float value);
    int getPassiveSkillDmg(int slotIndex) const;
    void setPassiveSkillDmg(int slotIndex, int value);
    /// Appends to the curve of `getExtDmgAdd`.
    void setExtDmgAdd(std::span<const int> values);
    /// The damage bonus, in 1/10000, against a target with that much hp.
    int getExtDmgAdd(float hp, float maxHp) const;

    /// Starts a counter at 0, or advances it.
    void setDecreaseAttr(AttrId key);
    /// Successive calls give 0, 1, 2 and so on.
    int getDecreaseAttr(AttrId key);
    /// -1 for a counter that was never started.
    int getOnlyReadDecreaseAttr(AttrId key) const;

    int calculatePower();

    AttrTable baseAttr;  ///< its percents are folded into the fixed values
    AttrTable starAttr;
    AttrTable itemAttr;
    AttrTable addAttr;
    int level = 1;
    AttrTable extraAttr;
    AttrTable tempOnceAttr;
    OrderedMap<AttrId, int> finalAttr;
    OrderedMap<std::string, int> skillCdMap;
    OrderedMap<AttrId, int> decreaseAttrMap;
    int lifeType = 0;
    std::string id;
    bool hasDataChange = false;
    bool hasCountPassive = false;
    bool hasCountExtra = false;
    Json cfgData;
    OrderedMap<int, float> skillDmgAddMap;
    OrderedMap<int, int> passiveSkillDmg;
    std::vector<int> extDmgAdd;  ///< [low hp ratio, its bonus, high hp ratio, its bonus]
    float equipExpandAdd = 1;    ///< scales the base tables of equipment
    int power = 0;
    float carnivalAttack = 0;  ///< stands in for the player's attack in the carnival

private:
    void loadOwnTable();
    void addMonsterTables(const Json& roleData);
    void addEndlessTable(std::string_view tableId);
    void addHeroRelativeTable(std::string_view tableId);
    void addPowerItems(const Json& items);
    void addNormalEvolves(const Json& schedule);
    void addSpecialEvolves(std::string evolveId);
    void addEquipment();
    void addPassive(const std::string& passiveId, const std::string& logTag);
    void addEquipExtras(const std::string& equipId);
    void foldBasePercents();

    Json _data;
    Json _globalAttrMap;
    Json _userData;
    bool _hasTempAttrChange = false;
    ChangeListener _propChangeCall;
    int _build = 0;
};

}  // namespace cb
