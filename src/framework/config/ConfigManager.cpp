/*
 * Answers lookups in the game's tables, expanding raw rows on demand and laying the hot overrides
 * over them. OnConfigGroupLoadComplete has to fill GlobalConfigMap first, and InitHotCfgs belongs
 * before the first reads. A read goes from GetCfgDatas through ChangeDataById to SetOneChangeData,
 * which leaves the finished row in cacheConfigs for later calls. Key listings and GetCfgIdsByValue
 * bypass that path and read the raw table. Translations have a cache of their own, keyed by id
 * alone.
 */
#include "framework/config/ConfigManager.h"

#include <fmt/format.h>

#include "engine/device/Device.h"
#include "framework/config/CfgTable.h"
#include "framework/resources/ResourceManager.h"
#include "framework/services/LogsManager.h"
#include "framework/utils/CommonUtil.h"

namespace cb {

namespace {

// The order gives languageIndex its meaning, and the first entry is what onApplicationEnd goes
// back to.
constexpr std::array<std::string_view, 3> languages = {"zh_CN", "en_US", "zh_TW"};

template <class... Args>
void reportFault(fmt::format_string<Args...> line, Args&&... args) {
    LogsManager::errorTag("cfgError", fmt::format(line, std::forward<Args>(args)...));
}

/// Whether the fault named by these pieces is new. One that recurs every frame costs no allocation.
bool isFirstTime(std::initializer_list<std::string_view> pieces) {
    // checkNeedLog takes no argument, so the tag has to be complete before the call.
    LogsManager::tempCullTag.clear();
    for (const std::string_view piece : pieces) LogsManager::tempCullTag += piece;
    return LogsManager::checkNeedLog();
}

// `lookup` only keeps the tags of the different lookups apart; it is not part of the message.
void reportMissingColumn(std::string_view lookup, std::string_view table, std::string_view id, std::string_view key) {
    if (isFirstTime({lookup, table, id, key}))
        reportFault("请找策划,配表名字:{}对应的id{}字段{}没有配置", table, id, key);
}

void reportMissingTranslation(std::string_view tid, const OptionalText& table) {
    LogsManager::errorTag("cfgError", "多语言配置缺失1:", tid, "cfgsName:", table);
}

// Logs an empty id and returns false, so that the caller can stop before it adds the "#".
bool isGivenTranslationId(std::string_view tid) {
    if (tid.empty()) reportFault("tid为空!");
    return !tid.empty();
}

/// The table as the file has it; nothing, after a line, when it is missing.
std::optional<CfgTable> requireTable(std::string_view name) {
    const Json node = ConfigManager::GlobalConfigMap.find(name);
    if (!node.isNull()) return CfgTable(node);
    reportFault("{}该表没有配置!", name);
    return std::nullopt;
}

// The handle shares its node with cacheConfigs: what SetOneChangeData sets through it is what
// ChangeDataById finds afterwards.
Json cachedRowsOf(std::string_view table) {
    return ConfigManager::cacheConfigs[table].asObject();
}

// The keys as an array, in the object's own order.
Json keysOf(const Json& object) {
    Json keys = Json::array();
    for (int i = 0; i < object.size(); ++i) keys.push(object.keyAt(i));
    return keys;
}

// Null becomes an absent text rather than the JSON word "null".
OptionalText toText(const Json& result) {
    return result.isNull() ? OptionalText() : result.dump();
}

}  // namespace

// Replaces only the raw file. Rows expanded from an earlier one stay in cacheConfigs, which is why
// reloadCfgs clears first.
void ConfigManager::OnConfigGroupLoadComplete() {
    const int64_t start = CommonUtil::GetTimeMiniStamp();
    GlobalConfigMap = ResourceManager::Instance().getCfgsDataByPath("globalCfgs");
    LogsManager::echo(fmt::format("loadCostTime:{}", CommonUtil::GetTimeMiniStamp() - start));
}

// Replaces the whole set of overrides instead of adding to it. Overrides are merged only while a
// row is being expanded, so call this before the rows concerned are read.
void ConfigManager::InitHotCfgs(std::string_view hotCfgStr) {
    // Text that is no object, malformed text too, just means no overrides.
    hotCfg = Json::tryParse(hotCfgStr).asObject();
}

// Puts new objects in place of the old ones, so a row that someone still holds keeps its contents.
void ConfigManager::OnGameDestroy() {
    initAllCfgs = Json::object();
    hotCfg = Json::object();
    cacheConfigs = Json::object();
}

// Unlike OnGameDestroy, this empties the maps in place. The loop runs over copies of the handles,
// and clear() works on the nodes they share with the members.
void ConfigManager::onGameDestory() {
    for (const Json& map : {GlobalConfigMap, cacheConfigs, hotCfg, initAllCfgs}) map.clear();
}

// The overrides go too and are not reloaded here; InitHotCfgs has to supply them again.
void ConfigManager::reloadCfgs() {
    onGameDestory();
    OnConfigGroupLoadComplete();
}

// Does nothing for a cached id, so a row is expanded once and every reader shares the same node.
// Otherwise the file's row with its overrides on top is cached, or the overrides alone when the
// file has no such row. An id in neither place leaves the cache without an entry.
void ConfigManager::SetOneChangeData(std::string_view cfgsName, std::string_view id, bool ignoreError) {
    const Json cache = cachedRowsOf(cfgsName);
    if (cache.has(id)) return;

    const CfgTable table(GlobalConfigMap.find(cfgsName));
    const Json rawRow = table.rows.find(id);
    const Json overrides = hotCfg.find(cfgsName).find(id);
    if (!rawRow.isNull()) {
        // expand() builds a new object, so the merge adds its columns there and not to the raw
        // row.
        const Json row = table.expand(id, rawRow);
        TableUtils::deepMerge(row, overrides);
        cache.set(id, row);
    } else if (!overrides.isNull()) {
        // Cached as it stands, without expand(): such an override must already be an object by
        // column name.
        cache.set(id, overrides);
    } else if (!ignoreError && isFirstTime({"cfgError2", cfgsName, id})) {
        reportFault("请找策划,配表名字:{}对应的id{}没有配置", cfgsName, id);
    }
}

// Tries the cache, has SetOneChangeData fill it, then looks again, since that method returns
// nothing. The second lookup still finds nothing when neither the file nor the overrides know the
// id.
Json ConfigManager::ChangeDataById(std::string_view cfgsName, std::string_view id, bool ignoreError) {
    if (id.empty()) {
        reportFault("传了空id,{}", cfgsName);
        return {};
    }
    if (Json row = cacheConfigs.find(cfgsName).find(id); row.isObject()) return row;
    SetOneChangeData(cfgsName, id, ignoreError);
    return cacheConfigs.find(cfgsName).find(id).asObject();
}

// Checks the table before the row, so that a table not yet loaded gets its own message. A missing
// row can give two lines, one from SetOneChangeData and one from here, as their tags differ.
Json ConfigManager::GetCfgDatas(std::string_view cfgsName, std::string_view id, bool ignoreError) {
    if (id.empty()) {
        LogsManager::errorTag("cfgSetError", fmt::format("传递了空key,cfgname:{}", cfgsName));
        return {};
    }
    if (!GlobalConfigMap.has(cfgsName)) {
        if (!ignoreError) reportFault("配表还没有加载成功:{}", cfgsName);
        return emptyTable;
    }
    if (Json row = ChangeDataById(cfgsName, id, ignoreError); !row.isNull()) return row;
    if (!ignoreError && isFirstTime({"cfgError", cfgsName, id})) {
        reportFault("请找策划,配表名字:{}对应的id找不到{}", cfgsName, id);
    }
    return emptyTable;
}

// A missing row ends up here as a null value as well, so it is also reported as a missing column.
Json ConfigManager::GetCfgDatasByKey(std::string_view cfgsName, std::string_view id, std::string_view key1,
                                     bool ignoreError) {
    Json value = GetCfgDatas(cfgsName, id, ignoreError)[key1];
    if (value.isNull() && !ignoreError) reportMissingColumn("cfgError3", cfgsName, id, key1);
    return value;
}

// Only a missing `key1` is reported; a missing `key2` returns null without a line. With id "7",
// key1 "2" and key2 "hp", a two-key table gives column "hp" of sub-row "2" in row "7".
Json ConfigManager::GetCfgDatasByMultyKey(std::string_view cfgsName, std::string_view id, std::string_view key1,
                                          std::string_view key2, bool ignoreError) {
    const Json subRow = GetCfgDatas(cfgsName, id, ignoreError).find(key1);
    if (!subRow.isNull()) return subRow[key2];
    if (!ignoreError) reportMissingColumn("cfgError4", cfgsName, id, key1);
    return {};
}

IntArr1 ConfigManager::GetIntArr1ByKey(std::string_view cfgsName, std::string_view id, std::string_view key1,
                                       bool ignoreError) {
    return TableUtils::turnJsonArrToIntArr1(GetCfgDatasByKey(cfgsName, id, key1, ignoreError));
}

IntArr2 ConfigManager::GetIntArr2ByKey(std::string_view cfgsName, std::string_view id, std::string_view key1,
                                       bool ignoreError) {
    return TableUtils::turnJsonArrToIntArr2(GetCfgDatasByKey(cfgsName, id, key1, ignoreError));
}

StrArr2 ConfigManager::GetStrArr2ByKey(std::string_view cfgsName, std::string_view id, std::string_view key1,
                                       bool ignoreError) {
    return TableUtils::turnJsonArrToStrArr2(GetCfgDatasByKey(cfgsName, id, key1, ignoreError));
}

// The first call expands every row of the file and notes the table in initAllCfgs; later calls
// return the cached rows at once. The result is the live cache object, not a copy.
Json ConfigManager::GetAllCfgData(std::string_view cfgsName, bool ignoreError) {
    if (!GlobalConfigMap.has(cfgsName)) {
        if (!ignoreError && isFirstTime({"noCfg", cfgsName})) reportFault("对应的配表没找到,请检查配置:{}", cfgsName);
        return emptyTable;
    }
    const CfgTable table(GlobalConfigMap.find(cfgsName));
    // With no rows in the file, the overrides serve as the whole table and are cached as such.
    if (table.rows.isNull()) {
        const Json overrides = hotCfg.find(cfgsName);
        cacheConfigs.set(cfgsName, overrides.isObject() ? overrides : Json::object());
        return overrides.isObject() ? overrides : emptyTable;
    }
    if (!initAllCfgs.has(cfgsName)) {
        // Rows that were expanded earlier are skipped inside, so handles already given out stay
        // the current ones.
        for (int i = 0; i < table.rows.size(); ++i) SetOneChangeData(cfgsName, table.rows.keyAt(i));
        initAllCfgs.set(cfgsName, true);
    }
    return cachedRowsOf(cfgsName);
}

// A missing table counts as 0 rows, after a line in the log.
int ConfigManager::GetCfgLength(std::string_view cfgsName) {
    const std::optional<CfgTable> table = requireTable(cfgsName);
    return table ? table->rows.size() : 0;
}

// Null means that the table is missing.
Json ConfigManager::GetCfgAllKeys(std::string_view cfgsName) {
    const std::optional<CfgTable> table = requireTable(cfgsName);
    return table ? keysOf(table->rows) : Json();
}

// In a two-key table the raw row is an object by second key, so its keys are the second keys and
// nothing needs expanding.
Json ConfigManager::GetMultyCfgAllKeyById(std::string_view cfgsName, std::string_view mainId) {
    const std::optional<CfgTable> table = requireTable(cfgsName);
    if (!table) return {};
    if (const Json subRows = table->rows.find(mainId); !subRows.isNull()) return keysOf(subRows);
    reportFault("{}该表的主键{}里面的副键没有配置！", cfgsName, mainId);
    return {};
}

// Scans every raw row and compares the cells as text. Null means a missing table or column; an
// empty array means that no row matched.
Json ConfigManager::GetCfgIdsByValue(std::string_view cfgsName, std::string_view key, std::string_view value,
                                     bool /*ignoreError*/) {
    const std::optional<CfgTable> table = requireTable(cfgsName);
    if (!table) return {};
    const int column = TableUtils::jsonStringArrIndexOf(table->columns, key);
    if (column < 0) {
        reportFault("配表{}没有这个key:{}", cfgsName, key);
        return {};
    }
    Json ids = Json::array();
    for (int i = 0; i < table->rows.size(); ++i) {
        // Raw array rows leave out the id, while the column names begin with it. With columns id,
        // type, level and the row [3, 10], "level" is column 2 and its cell is 1, the 10.
        const Json cell = table->rows[i].asArray()[column - 1];
        if (!cell.isNull() && cell.asString() == value) ids.push(table->rows.keyAt(i));
    }
    return ids;
}

// A missing table gives the text of emptyTable, not an absent one, because emptyTable is not null.
OptionalText ConfigManager::GetAllCfgDataToString(std::string_view cfgsName, bool ignoreError) {
    return toText(GetAllCfgData(cfgsName, ignoreError));
}

// Only an empty id gives an absent text; a missing row gives that of emptyTable.
OptionalText ConfigManager::GetCfgDatasToString(std::string_view cfgsName, std::string_view id, bool ignoreError) {
    return toText(GetCfgDatas(cfgsName, id, ignoreError));
}

OptionalText ConfigManager::GetCfgDatasByKeyToString(std::string_view cfgsName, std::string_view id,
                                                     std::string_view key1, bool ignoreError) {
    return toText(GetCfgDatasByKey(cfgsName, id, key1, ignoreError));
}

OptionalText ConfigManager::GetCfgDatasByMultyKeyToString(std::string_view cfgsName, std::string_view id,
                                                          std::string_view key1, std::string_view key2,
                                                          bool ignoreError) {
    return toText(GetCfgDatasByMultyKey(cfgsName, id, key1, key2, ignoreError));
}

OptionalText ConfigManager::GetCfgAllKeysToString(std::string_view cfgsName) {
    return toText(GetCfgAllKeys(cfgsName));
}

OptionalText ConfigManager::GetMultyCfgAllKeyByIdToString(std::string_view cfgsName, std::string_view mainId) {
    return toText(GetMultyCfgAllKeyById(cfgsName, mainId));
}

OptionalText ConfigManager::GetCfgIdsByValueToString(std::string_view cfgsName, std::string_view key,
                                                     std::string_view value, bool ignoreError) {
    return toText(GetCfgIdsByValue(cfgsName, key, value, ignoreError));
}

// Looks in the translation cache, then in the named table, or else through the tables one by one.
// A text found nowhere is reported, and the id is returned so that there is something to show.
std::string ConfigManager::GetTranslateByTs(std::string_view tid, const OptionalText& cfgsName) {
    if (!isGivenTranslationId(tid)) return "";
    // The tables and the cache are keyed with the "#", so "12" and "#12" both become "#12".
    const std::string id = (tid.starts_with('#') ? "" : "#") + std::string(tid);

    std::string text;
    // The cache is asked before `cfgsName` is considered: an id once found is answered from there,
    // whichever table is named later.
    if (const Json* entry = cacheTranslateDic.find(id)) {
        text = entry->find(languageId).asString();
    } else if (cfgsName && !cfgsName->empty()) {
        text = translateFrom(cfgsName, id);
    } else {
        // Stops at the first text that is not empty. A table that has the id but no text in the
        // current language is passed over.
        for (int i = 0; i < GlobalConfigMap.size() && text.empty(); ++i) {
            const std::string table = GlobalConfigMap.keyAt(i);
            if (containsText(table, "Translate")) text = translateFrom(table, id);
        }
    }
    if (text.empty()) reportMissingTranslation(id, cfgsName);
    return text.empty() ? id : text;
}

// `cfgsName` must hold a value, as it is dereferenced unchecked. An override is an object of texts
// by language id and replaces the file's entry whole, without a merge.
std::string ConfigManager::translateFrom(const OptionalText& cfgsName, std::string_view tid) {
    const Json overrides = hotCfg.find(*cfgsName).find(tid);
    if (overrides.isNull()) return FindTranslateValue(GlobalConfigMap.find(*cfgsName), tid, cfgsName);
    cacheTranslateDic[tid] = overrides;
    return overrides.find(languageId).asString();
}

std::string ConfigManager::FindTranslateValue(const Json& node, std::string_view tid, const OptionalText& cfgsName) {
    if (node.isNull()) reportMissingTranslation(tid, cfgsName);
    const CfgTable table(node);
    const Json texts = table.rows.find(tid);
    if (texts.isNull() || table.columns.isNull()) return "";

    // Gathers the texts of all languages, so that SetLanguage can switch without clearing the
    // cache. Columns id, zh_CN, en_US with the row ["a", "b"] give "a" under zh_CN and "b" under
    // en_US; null cells are left out.
    const Json entry = Json::object();
    for (int column = 1; column < table.columns.size(); ++column) {
        const Json language = table.columns[column];
        if (!language.isNull() && !texts[column - 1].isNull()) entry.set(language.asString(), texts[column - 1]);
    }
    cacheTranslateDic[tid] = entry;
    return entry.find(languageId).asString();
}

// Placeholders count from 1 and the array from 0: "#1 x #2" with {"Sword", "3"} becomes "Sword x
// 3".
std::string ConfigManager::GetTranslateByNative(std::string_view tid, const OptionalText& cfgsName,
                                                const StrArr1& replaceArr) {
    std::string text = GetTranslateByTs(tid, cfgsName);
    for (size_t i = 0; i < replaceArr.size(); ++i) text = replaceAll(text, fmt::format("#{}", i + 1), replaceArr[i]);
    return text;
}

// An unlisted language still becomes languageId, but languageIndex keeps its previous value.
void ConfigManager::SetLanguage(std::string_view lan) {
    languageId = lan;
    if (const int index = indexOf(languages, lan); index >= 0) languageIndex = index;
}

void ConfigManager::onApplicationEnd() {
    cacheTranslateDic.clear();
    languageId = systemLanguage = languages[0];
    languageIndex = 0;
}

// Plain "Chinese" counts as simplified, and everything that is not Chinese becomes English. Only
// systemLanguage is set; languageId waits for SetLanguage.
void ConfigManager::initSystemLanguage() {
    const std::string& language = Device::facts().language;
    if (language == "Chinese" || language == "ChineseSimplified") {
        systemLanguage = "zh_CN";
    } else {
        systemLanguage = language == "ChineseTraditional" ? "zh_TW" : "en_US";
    }
    Console::log(fmt::format("sysTemLanguage:{}_{}", language, systemLanguage));
}

}  // namespace cb
