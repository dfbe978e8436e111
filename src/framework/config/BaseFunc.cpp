/*
 * Forwards table lookups to ConfigManager and caches typed rows for derived accessors. The get
 * methods pass their arguments on unchanged and keep nothing. Typed rows go through recordOf,
 * which reads a row once, lets a record fill itself from it and then shares that record with later
 * callers. A table has to be registered in cfgInstanceMap before its typed rows are asked for.
 */
#include "framework/config/BaseFunc.h"

#include "framework/config/ConfigManager.h"
#include "framework/services/LogsManager.h"

namespace cb {

Json BaseFunc::getAllCfgData(std::string_view cfgsName, bool ignoreError) const {
    return ConfigManager::GetAllCfgData(cfgsName, ignoreError);
}

Json BaseFunc::getCfgDatas(std::string_view cfgsName, std::string_view id, bool ignoreError) const {
    return ConfigManager::GetCfgDatas(cfgsName, id, ignoreError);
}

Json BaseFunc::getCfgDatasByKey(std::string_view cfgsName, std::string_view id, std::string_view key1,
                                bool ignoreError) const {
    return ConfigManager::GetCfgDatasByKey(cfgsName, id, key1, ignoreError);
}

Json BaseFunc::getCfgDatasByMultyKey(std::string_view cfgsName, std::string_view id, std::string_view key1,
                                     std::string_view key2, bool ignoreError) const {
    return ConfigManager::GetCfgDatasByMultyKey(cfgsName, id, key1, key2, ignoreError);
}

IntArr1 BaseFunc::getIntArr1ByKey(std::string_view cfgsName, std::string_view id, std::string_view key1,
                                  bool ignoreError) const {
    return ConfigManager::GetIntArr1ByKey(cfgsName, id, key1, ignoreError);
}

IntArr2 BaseFunc::getIntArr2ByKey(std::string_view cfgsName, std::string_view id, std::string_view key1,
                                  bool ignoreError) const {
    return ConfigManager::GetIntArr2ByKey(cfgsName, id, key1, ignoreError);
}

StrArr2 BaseFunc::getStrArr2ByKey(std::string_view cfgsName, std::string_view id, std::string_view key1,
                                  bool ignoreError) const {
    return ConfigManager::GetStrArr2ByKey(cfgsName, id, key1, ignoreError);
}

std::string BaseFunc::getTranslate(std::string_view tid) const {
    return ConfigManager::GetTranslateByNative(tid);
}

// Does the work of getCfgInsDataById without knowing the row's class; makeRecord supplies an empty
// record of it. The first call for an id fixes the class, so a later call with an unrelated one
// gets null from the cast.
BaseFunc::Record BaseFunc::recordOf(std::string_view cfgName, std::string_view id, Record (*makeRecord)()) {
    const auto* records = cfgInstanceMap.find(cfgName);
    if (!records) {
        LogsManager::errorTag("cfgError", "The accessor keeps no typed rows of this table", cfgName);
        return nullptr;
    }
    if (Record known = records->valueOr(id)) return known;

    const Json row = getCfgDatas(cfgName, id);
    // Nothing is cached for a null row, so the next call looks it up again.
    if (row.isNull()) return nullptr;
    const Record record = makeRecord();
    // Filled before it is stored, so a throw from initData leaves no half-made record in the
    // cache.
    record->initData(row, id);
    return cfgInstanceMap[cfgName][id] = record;
}

}  // namespace cb
