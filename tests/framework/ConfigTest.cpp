/*
 * Checks how ConfigManager turns compact tables into rows, and what builds on that: overrides,
 * searches, typed rows, translations and script calls. A row lookup finds the table in
 * GlobalConfigMap, expands the row by the column names in m, merges in hotCfg and caches the
 * result, so the order of overriding and looking up matters. Missing rows come back as the shared
 * emptyTable and empty ids as null, with error lines that takeErrors returns and clears. The state
 * is static, so the fixture boots and loads the tables anew for each test.
 */
#include <gmock/gmock.h>

#include "framework/config/BaseFunc.h"
#include "framework/config/ConfigBaseInstance.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/GlobalParamsFunc.h"
#include "framework/resources/ResourceManager.h"
#include "support/AppFixture.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Tables in each of the file's layouts.
constexpr std::string_view tables = R"({
    "Arrays": {"t": 1, "m": ["id", "name", "num", "obj"],
               "d": {"1001": ["a", 5, {"x": 1, "y": 2}], "1002": ["", 0], "1003": ["c", "5", 1, 2]}},
    "Numbered": {"t": 2, "m": ["id", "a", "b", "c", "d"], "d": {"1001": {"2": "x", "5": 7}}},
    "TwoKeys": {"t": 1, "m": ["id", "lv", "hp"], "k": 1, "d": {"7": {"1": [10], "2": [20]}}},
    "NoRows": {"t": 1, "m": ["id"]},
    "EmptyRows": {"t": 1, "m": ["id"], "d": {}},
    "GlobalParams": {"t": 1, "m": ["id", "num", "string", "arr"],
                     "d": {"speed": ["12.9", "fast", [1, 2]], "neg": [-3.7]}},
    "TranslateGlobal": {"t": 1, "m": ["id", "zh_CN", "en_US"],
                        "d": {"#hi": ["你好", "hello"], "#rank": ["第#1名", "No.#1 of #10"], "#cn": ["只有中文"]}},
    "TranslateUi": {"t": 1, "m": ["id", "zh_CN", "en_US", "zh_TW"], "d": {"#ui": ["界面", "screen", "介面"]}}
})";

class Config : public AppFixture {
protected:
    void SetUp() override {
        boot();
        loadTables();
    }

    static void loadTables() { ConfigManager::GlobalConfigMap = Json::parse(tables); }

    static std::string row(std::string_view table, std::string_view id) {
        return ConfigManager::GetCfgDatasToString(table, id, true).value_or("none");
    }
};

TEST_F(Config, RowsExpandToTheirColumnsInEveryLayout) {
    // An array row follows m from the second name on, as the id is the key of the row. 1003 has
    // four cells for three columns, so the last gets an empty name. Numbered counts columns from 1
    // with the id as the first: 2 is a and 5 is d. In TwoKeys, 7 holds one row for each second
    // key, which becomes lv.
    const std::pair<std::pair<std::string_view, std::string_view>, std::string_view> cases[] = {
        {{"Arrays", "1001"}, R"({"id":"1001","name":"a","num":5,"obj":{"x":1,"y":2}})"},
        {{"Arrays", "1002"}, R"({"id":"1002","num":0})"},  // the empty text is left out, the 0 kept
        {{"Arrays", "1003"}, R"({"id":"1003","name":"c","num":"5","obj":1,"":2})"},
        {{"Numbered", "1001"}, R"({"id":"1001","a":"x","d":7})"},
        {{"TwoKeys", "7"}, R"({"1":{"id":"7","lv":"1","hp":10},"2":{"id":"7","lv":"2","hp":20}})"},
    };
    for (const auto& [where, expected] : cases) EXPECT_EQ(row(where.first, where.second), expected) << where.second;

    EXPECT_EQ(ConfigManager::GetCfgDatasByKey("Arrays", "1001", "num").asInt(), 5);
    EXPECT_EQ(ConfigManager::GetCfgDatasByMultyKey("TwoKeys", "7", "2", "hp").asInt(), 20);
    EXPECT_EQ(ConfigManager::GetCfgDatasByKeyToString("Arrays", "1001", "obj"), R"({"x":1,"y":2})");
    // Rows are expanded once and cached, so a caller that changes one changes it for later
    // callers.
    EXPECT_TRUE(ConfigManager::GetCfgDatas("Arrays", "1001").isSameNode(ConfigManager::GetCfgDatas("Arrays", "1001")));
    // The row holds the file's own nodes.
    EXPECT_TRUE(ConfigManager::GetCfgDatasByKey("Arrays", "1001", "obj")
                    .isSameNode(ConfigManager::GlobalConfigMap["Arrays"]["d"]["1001"][2]));
}

TEST_F(Config, OverridesMergeIntoRowsExpandedAfterThem) {
    EXPECT_EQ(row("Arrays", "1002"), R"({"id":"1002","num":0})");
    // Merges by key and in depth: num becomes 9, y becomes 3, x stays, and z and extra are added.
    // 2000 has no row in the file to merge into, so it comes without an id.
    ConfigManager::InitHotCfgs(R"({"Arrays": {"1001": {"num": 9, "obj": {"y": 3, "z": 4}, "extra": "e"},
                                              "1002": {"num": 1},
                                              "2000": {"name": "only here"}}})");
    EXPECT_EQ(row("Arrays", "1001"), R"({"id":"1001","name":"a","num":9,"obj":{"x":1,"y":3,"z":4},"extra":"e"})");
    EXPECT_EQ(row("Arrays", "1002"), R"({"id":"1002","num":0})");  // already expanded
    EXPECT_EQ(row("Arrays", "2000"), R"({"name":"only here"})");

    // Text that does not parse clears the overrides and logs nothing; 1003 then expands from the
    // file alone.
    ConfigManager::InitHotCfgs("not json");
    EXPECT_TRUE(ConfigManager::hotCfg.isNull());
    EXPECT_THAT(takeErrors(), testing::IsEmpty());
    EXPECT_EQ(row("Arrays", "1003"), R"({"id":"1003","name":"c","num":"5","obj":1,"":2})");
}

TEST_F(Config, AllRowsOfATable) {
    ConfigManager::InitHotCfgs(R"({"Arrays": {"2000": {"name": "z"}}, "NoRows": {"k": {"v": 1}}})");
    EXPECT_EQ(ConfigManager::GetAllCfgData("Numbered").dump(), R"({"1001":{"id":"1001","a":"x","d":7}})");
    const Json arrays = ConfigManager::GetAllCfgData("Arrays");
    EXPECT_EQ(arrays.size(), 3);
    row("Arrays", "2000");
    EXPECT_EQ(arrays.size(), 4);  // the live cache: an override row joins once it is looked up

    // With no d in the file, the override stands in for the rows. An empty d is a table of its
    // own, so EmptyRows does not give emptyTable.
    EXPECT_EQ(ConfigManager::GetAllCfgDataToString("NoRows"), R"({"k":{"v":1}})");
    EXPECT_EQ(ConfigManager::GetAllCfgDataToString("EmptyRows"), "{}");
    EXPECT_FALSE(ConfigManager::GetAllCfgData("EmptyRows").isSameNode(ConfigManager::emptyTable));
    ConfigManager::InitHotCfgs("{}");
    EXPECT_TRUE(ConfigManager::GetAllCfgData("NoRows").isSameNode(ConfigManager::emptyTable));
    EXPECT_TRUE(ConfigManager::GetAllCfgData("Missing").isSameNode(ConfigManager::emptyTable));
    ConfigManager::GetAllCfgData("Missing");
    EXPECT_THAT(takeErrors(), ElementsAre("errorTag:cfgError, msg:对应的配表没找到,请检查配置:Missing"));
}

TEST_F(Config, KeysCountsAndSearchesReadTheFile) {
    EXPECT_EQ(ConfigManager::GetCfgLength("Arrays"), 3);
    EXPECT_EQ(ConfigManager::GetCfgAllKeysToString("Arrays"), R"(["1001","1002","1003"])");
    EXPECT_EQ(ConfigManager::GetMultyCfgAllKeyByIdToString("TwoKeys", "7"), R"(["1","2"])");
    // Values are compared as text, so the number 5 of 1001 and the string 5 of 1003 both match.
    EXPECT_EQ(ConfigManager::GetCfgIdsByValueToString("Arrays", "num", "5"), R"(["1001","1003"])");
    EXPECT_EQ(ConfigManager::GetCfgIdsByValueToString("Arrays", "name", "a"), R"(["1001"])");
    // The id is no cell of an array row: nothing matches it.
    EXPECT_EQ(ConfigManager::GetCfgIdsByValueToString("Arrays", "id", "1001"), "[]");
    EXPECT_EQ(ConfigManager::GetCfgIdsByValueToString("Arrays", "id", ""), "[]");
    EXPECT_THAT(takeErrors(), IsEmpty());

    // The length and the keys of Missing each log the same line, so it is expected twice.
    EXPECT_EQ(ConfigManager::GetCfgLength("Missing"), 0);
    EXPECT_EQ(ConfigManager::GetCfgAllKeysToString("Missing"), std::nullopt);
    EXPECT_EQ(ConfigManager::GetMultyCfgAllKeyByIdToString("TwoKeys", "8"), std::nullopt);
    EXPECT_EQ(ConfigManager::GetCfgIdsByValueToString("Arrays", "nope", "1", true), std::nullopt);
    EXPECT_THAT(takeErrors(), ElementsAre("errorTag:cfgError, msg:Missing该表没有配置!",
                                          "errorTag:cfgError, msg:Missing该表没有配置!",
                                          "errorTag:cfgError, msg:TwoKeys该表的主键8里面的副键没有配置！",
                                          "errorTag:cfgError, msg:配表Arrays没有这个key:nope"));
}

TEST_F(Config, FaultsGiveNeutralValuesAndAreReportedOncePerRun) {
    const auto lookUpMissing = [] {
        // The missing id alone logs two lines, so the three lookups give four.
        EXPECT_TRUE(ConfigManager::GetCfgDatas("Arrays", "404").isSameNode(ConfigManager::emptyTable));
        EXPECT_TRUE(ConfigManager::GetCfgDatasByKey("Arrays", "1001", "nope").isNull());
        EXPECT_TRUE(ConfigManager::GetCfgDatasByMultyKey("TwoKeys", "7", "3", "hp").isNull());
    };
    const std::vector<std::string> firstTime = {
        "errorTag:cfgError, msg:请找策划,配表名字:Arrays对应的id404没有配置",
        "errorTag:cfgError, msg:请找策划,配表名字:Arrays对应的id找不到404",
        "errorTag:cfgError, msg:请找策划,配表名字:Arrays对应的id1001字段nope没有配置",
        "errorTag:cfgError, msg:请找策划,配表名字:TwoKeys对应的id7字段3没有配置",
    };
    lookUpMissing();
    lookUpMissing();
    EXPECT_EQ(takeErrors(), firstTime);

    // The restart forgets what was reported, and the tables have to be loaded again before the
    // same four lines can come back.
    ResourceManager::Instance().restartGame();
    loadTables();
    lookUpMissing();
    EXPECT_EQ(takeErrors(), firstTime);

    // An empty id gives null, where an unknown id or table gives emptyTable; callers have to tell
    // the two apart.
    EXPECT_TRUE(ConfigManager::GetCfgDatas("Arrays", "").isNull());
    EXPECT_TRUE(ConfigManager::GetCfgDatasByKey("Arrays", "", "num").isNull());
    EXPECT_TRUE(ConfigManager::GetCfgDatas("Missing", "1").isSameNode(ConfigManager::emptyTable));
    EXPECT_TRUE(ConfigManager::ChangeDataById("Arrays", "").isNull());
    const std::vector<std::string> errors = takeErrors();
    EXPECT_EQ(errors.front(), "errorTag:cfgSetError, msg:传递了空key,cfgname:Arrays");
    EXPECT_THAT(errors, testing::Contains("errorTag:cfgError, msg:配表还没有加载成功:Missing"));
    EXPECT_EQ(errors.back(), "errorTag:cfgError, msg:传了空id,Arrays");
}

TEST_F(Config, AMissingColumnReadAsANumberLeavesItsDefaultInTheSharedEmptyRow) {
    const Json missing = ConfigManager::GetCfgDatas("Arrays", "404", true);
    // Reading as a number writes the default 0 into the node. That node is emptyTable, shared by
    // the missing rows, so hp then exists for later misses as well. Reading as text writes
    // nothing.
    EXPECT_EQ(missing["hp"].asDouble(), 0);
    EXPECT_TRUE(ConfigManager::emptyTable.has("hp"));
    EXPECT_FALSE(ConfigManager::emptyTable.has("name"));
    EXPECT_EQ(missing["name"].asString(), "");
    EXPECT_FALSE(ConfigManager::emptyTable.has("name"));
}

TEST_F(Config, TheTuningTableReadsNumbersTextsAndArrays) {
    GlobalParamsFunc& params = GlobalParamsFunc::instance();
    // The text 12.9 is read as a number and cut towards zero to 12; -3.7 gives -3, where rounding
    // down would give -4.
    EXPECT_EQ(params.getDataNum("speed"), 12);
    EXPECT_EQ(params.getDataNum("neg"), -3);
    EXPECT_EQ(params.getDataString("speed"), "fast");
    EXPECT_EQ(params.getDataArray("speed").dump(), "[1,2]");
    EXPECT_THAT(params.getDataToIntArr("speed"), ElementsAre(1, 2));
    EXPECT_THAT(params.getCfgsPathArr(), ElementsAre("GlobalParams", "TranslateGlobal"));

    // The first miss logs its two lines; the later calls miss the same row, already reported, and
    // return empty values in silence.
    EXPECT_EQ(params.getDataNum("absent"), 0);
    EXPECT_EQ(takeErrors().size(), 2u);
    EXPECT_EQ(params.getDataString("absent"), "");
    EXPECT_EQ(params.getDataArray("absent").size(), 0);
    EXPECT_THAT(takeErrors(), IsEmpty());
}

/// An accessor with typed rows of one table.
struct ArraysFunc : BaseFunc {
    struct Row : ConfigBaseInstance {
        // Starts at -1, so that the 0 of a row made from emptyTable proves initData ran.
        int num = -1;
        void initData(const Json& cfg, std::string_view id) override {
            ConfigBaseInstance::initData(cfg, id);
            num = cfg["num"].asInt();
        }
    };
    // The lookup by itself enters the table in the map; a table not entered, such as Numbered,
    // gives no typed rows.
    void initCfgInstanceMap() override { cfgInstanceMap["Arrays"]; }
};

TEST_F(Config, TypedRowsAreMadeOncePerId) {
    const std::unique_ptr<ArraysFunc> accessor = BaseFunc::create<ArraysFunc>();
    const auto row = accessor->getCfgInsDataById<ArraysFunc::Row>("Arrays", "1001");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->num, 5);
    EXPECT_EQ(row->_id, "1001");
    EXPECT_EQ(accessor->getCfgInsDataById<ArraysFunc::Row>("Arrays", "1001"), row);

    const auto missing = accessor->getCfgInsDataById<ArraysFunc::Row>("Arrays", "404");
    ASSERT_TRUE(missing);  // made from the empty row
    EXPECT_EQ(missing->num, 0);
    EXPECT_EQ(takeErrors().size(), 2u);
    EXPECT_EQ(accessor->getCfgInsDataById<ArraysFunc::Row>("Numbered", "1001"), nullptr);
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_F(Config, TranslationsFollowTheLanguage) {
    EXPECT_EQ(ConfigManager::GetTranslateByTs("hi"), "你好");
    EXPECT_EQ(ConfigManager::GetTranslateByTs("#hi"), "你好");
    ConfigManager::SetLanguage("en_US");
    // The index counts the language columns after the id: zh_CN 0, en_US 1, zh_TW 2. A language
    // without a column, such as fr_FR below, leaves it as it was.
    EXPECT_EQ(ConfigManager::languageIndex, 1);
    EXPECT_EQ(ConfigManager::GetTranslateByTs("hi"), "hello");  // cached, with every language
    EXPECT_EQ(ConfigManager::GetTranslateByTs("ui", "TranslateUi"), "screen");
    // The first argument replaces #1 as plain text, so A also takes the front of #10 and leaves
    // A0. B has no place in this text and is dropped.
    EXPECT_EQ(ConfigManager::GetTranslateByNative("rank", {}, {"A", "B"}), "No.A of A0");
    ConfigManager::SetLanguage("zh_TW");
    EXPECT_EQ(ConfigManager::languageIndex, 2);
    EXPECT_EQ(ConfigManager::GetTranslateByTs("ui"), "介面");
    ConfigManager::SetLanguage("fr_FR");
    EXPECT_EQ(ConfigManager::languageIndex, 2);
    ConfigManager::SetLanguage("zh_CN");
    EXPECT_EQ(ConfigManager::GetTranslateByNative("rank", {}, {"3"}), "第3名");
    EXPECT_THAT(takeErrors(), IsEmpty());
}

TEST_F(Config, TheTranslationsAndTheLanguageLastUntilTheApplicationEnds) {
    ConfigManager::SetLanguage("en_US");
    EXPECT_EQ(ConfigManager::GetTranslateByTs("hi"), "hello");
    // Starting the application anew drops the cached translation and returns the language to
    // zh_CN, so the table set after it is read afresh.
    start();
    ConfigManager::GlobalConfigMap =
        Json::parse(R"({"TranslateGlobal": {"t": 1, "m": ["id", "zh_CN", "en_US"], "d": {"#hi": ["嗨", "hey"]}}})");
    EXPECT_EQ(ConfigManager::languageId, "zh_CN");
    EXPECT_EQ(ConfigManager::languageIndex, 0);
    EXPECT_EQ(ConfigManager::GetTranslateByTs("hi"), "嗨");
}

TEST_F(Config, AMissingTranslationGivesItsIdAfterALine) {
    ConfigManager::SetLanguage("en_US");
    // The row has a zh_CN cell only, and that text does not stand in for en_US.
    EXPECT_EQ(ConfigManager::GetTranslateByTs("cn"), "#cn");
    EXPECT_EQ(ConfigManager::GetTranslateByTs("nope"), "#nope");
    // TranslateGlobal has #hi, but it does not stand in for a table that was named and is missing.
    // This one call accounts for both of the equal lines below.
    EXPECT_EQ(ConfigManager::GetTranslateByTs("hi", "Nowhere"), "#hi");
    EXPECT_EQ(ConfigManager::GetTranslateByTs(""), "");
    EXPECT_THAT(takeErrors(), ElementsAre("errorTag:cfgError, msg:多语言配置缺失1:,#cn,cfgsName:,null",
                                          "errorTag:cfgError, msg:多语言配置缺失1:,#nope,cfgsName:,null",
                                          "errorTag:cfgError, msg:多语言配置缺失1:,#hi,cfgsName:,Nowhere",
                                          "errorTag:cfgError, msg:多语言配置缺失1:,#hi,cfgsName:,Nowhere",
                                          "errorTag:cfgError, msg:tid为空!"));
}

TEST_F(Config, OverrideEntriesAreTranslationsThemselves) {
    // A translation entry replaces the file's row instead of merging into it: #ui loses its 界面, so
    // in zh_CN its id comes back with an error.
    ConfigManager::InitHotCfgs(R"({"TranslateUi": {"#new": {"zh_CN": "新"}, "#ui": {"en_US": "only english"}}})");
    EXPECT_EQ(ConfigManager::GetTranslateByTs("new"), "新");
    EXPECT_EQ(ConfigManager::GetTranslateByTs("ui", "TranslateUi"), "#ui");
    EXPECT_THAT(takeErrors(), ElementsAre("errorTag:cfgError, msg:多语言配置缺失1:,#ui,cfgsName:,TranslateUi"));
    ConfigManager::SetLanguage("en_US");
    EXPECT_EQ(ConfigManager::GetTranslateByTs("ui"), "only english");
}

TEST_F(Config, TheScriptsReadTheSameRowsAsText) {
    // Rows and cells reach the script as JSON text, so a string cell keeps its quotes, and a
    // lookup without a result gives null.
    EXPECT_EQ(evaluate(R"(ConfigManager.GetCfgDatasToString("Numbered", "1001"))"), R"({"id":"1001","a":"x","d":7})");
    EXPECT_EQ(evaluate(R"(ConfigManager.GetCfgDatasByKeyToString("Arrays", "1001", "name"))"), R"("a")");
    EXPECT_EQ(evaluate(R"(ConfigManager.GetCfgDatasToString("Arrays", "", true))"), "null");
    EXPECT_EQ(evaluate(R"(ConfigManager.GetTranslateByTs("hi", null))"), "你好");
    takeErrors();
}

}  // namespace
}  // namespace cb
