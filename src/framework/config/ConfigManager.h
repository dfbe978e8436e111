#pragma once

#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Strings.h"
#include "framework/utils/TableUtils.h"

namespace cb {

/// The game's tables and translations.
///
/// The file holds each table compactly: "t" is the layout of its rows, "m" the column names, "d" the rows by id, and
/// "k" is present when a row is a set of sub-rows by second key. A row is expanded to an object by column name when it
/// is first asked for, and the scripts' overrides are merged in then. Rows are shared: do not change them.
///
/// A lookup that finds its value allocates nothing. One that does not writes a "cfgError" line, unless `ignoreError`.
class ConfigManager {
public:
    /// Rows are arrays, without their keys.
    static constexpr int streamType_DelHead = 1;
    /// Rows are objects by column number, from 1.
    static constexpr int streamType_ShortHead = 2;

    /// The whole file.
    static inline Json GlobalConfigMap = Json::object();
    /// Expanded rows by table and id.
    static inline Json cacheConfigs = Json::object();
    /// Overrides by table and id; may be null.
    static inline Json hotCfg = Json::object();
    /// The tables whose rows have all been expanded.
    static inline Json initAllCfgs = Json::object();
    /// Stands in for a missing table or row. Reads leave their defaults in it, so test for it with `isSameNode`.
    static inline const Json emptyTable = Json::object();

    static inline std::string languageId = "zh_CN";
    /// 0 for "zh_CN", 1 for "en_US", 2 for "zh_TW".
    static inline int languageIndex = 0;
    /// The device's language, as one of those three.
    static inline std::string systemLanguage = "zh_CN";

    /// Loads the file from the scripts' bundle.
    static void OnConfigGroupLoadComplete();
    /// Rows that are already expanded stay as they are.
    static void InitHotCfgs(std::string_view hotCfgStr);
    /// At a restart: forgets rows and overrides, and keeps the file.
    static void OnGameDestroy();
    /// Forgets the file too.
    static void onGameDestory();
    static void reloadCfgs();

    /// All rows by id.
    static Json GetAllCfgData(std::string_view cfgsName, bool ignoreError = false);
    /// `emptyTable` for a missing table or row, null for an empty id.
    static Json GetCfgDatas(std::string_view cfgsName, std::string_view id, bool ignoreError = false);
    /// The row, or null.
    static Json ChangeDataById(std::string_view cfgsName, std::string_view id, bool ignoreError = false);
    /// Expands one row into the cache.
    static void SetOneChangeData(std::string_view cfgsName, std::string_view id, bool ignoreError = false);
    static Json GetCfgDatasByKey(std::string_view cfgsName, std::string_view id, std::string_view key1,
                                 bool ignoreError = false);
    /// In a two-key table `key1` is the second key and `key2` the column.
    static Json GetCfgDatasByMultyKey(std::string_view cfgsName, std::string_view id, std::string_view key1,
                                      std::string_view key2, bool ignoreError = false);

    /// Empty for a missing value.
    static IntArr1 GetIntArr1ByKey(std::string_view cfgsName, std::string_view id, std::string_view key1,
                                   bool ignoreError = false);
    static IntArr2 GetIntArr2ByKey(std::string_view cfgsName, std::string_view id, std::string_view key1,
                                   bool ignoreError = false);
    static StrArr2 GetStrArr2ByKey(std::string_view cfgsName, std::string_view id, std::string_view key1,
                                   bool ignoreError = false);

    /// These four read the file alone, without overrides, and always report a fault.
    static int GetCfgLength(std::string_view cfgsName);
    static Json GetCfgAllKeys(std::string_view cfgsName);
    static Json GetMultyCfgAllKeyById(std::string_view cfgsName, std::string_view mainId);
    static Json GetCfgIdsByValue(std::string_view cfgsName, std::string_view key, std::string_view value,
                                 bool ignoreError = false);

    /// The same as JSON text, for the scripts.
    static OptionalText GetAllCfgDataToString(std::string_view cfgsName, bool ignoreError = false);
    static OptionalText GetCfgDatasToString(std::string_view cfgsName, std::string_view id, bool ignoreError = false);
    static OptionalText GetCfgDatasByKeyToString(std::string_view cfgsName, std::string_view id, std::string_view key1,
                                                 bool ignoreError = false);
    static OptionalText GetCfgDatasByMultyKeyToString(std::string_view cfgsName, std::string_view id,
                                                      std::string_view key1, std::string_view key2,
                                                      bool ignoreError = false);
    static OptionalText GetCfgAllKeysToString(std::string_view cfgsName);
    static OptionalText GetMultyCfgAllKeyByIdToString(std::string_view cfgsName, std::string_view mainId);
    static OptionalText GetCfgIdsByValueToString(std::string_view cfgsName, std::string_view key,
                                                 std::string_view value, bool ignoreError = false);

    /// The text in the current language, or the id with its "#" when there is none. Without `cfgsName`, every table
    /// with "Translate" in its name is searched.
    static std::string GetTranslateByTs(std::string_view tid, const OptionalText& cfgsName = {});
    /// Likewise, with "#1", "#2" and so on replaced.
    static std::string GetTranslateByNative(std::string_view tid, const OptionalText& cfgsName = {},
                                            const StrArr1& replaceArr = {});
    /// The text of `tid` in the table `node`, or "".
    static std::string FindTranslateValue(const Json& node, std::string_view tid, const OptionalText& cfgsName);
    static void SetLanguage(std::string_view lan);
    /// The application has shut down: the translations and the language, which a restart keeps, start anew with the
    /// next.
    static void onApplicationEnd();
    static void initSystemLanguage();
    static bool is_language_zh_CN() { return languageId == "zh_CN"; }

private:
    static std::string translateFrom(const OptionalText& cfgsName, std::string_view tid);

    /// For each translation id, its texts by language id.
    static inline OrderedMap<std::string, Json> cacheTranslateDic;
};

}  // namespace cb
