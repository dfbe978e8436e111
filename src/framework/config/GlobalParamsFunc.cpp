/*
 * Gives typed access to the global parameters and their translations. Each getter names one of the
 * two tables and leaves the lookup to the inherited getCfgDatas or getCfgDatasByKey; the typed
 * ones then pick a fixed column.
 */
#include "framework/config/GlobalParamsFunc.h"

namespace cb {

namespace {

constexpr const char* paramsTable = "GlobalParams";
constexpr const char* translationTable = "TranslateGlobal";

}  // namespace

// Created on the first call and kept until the program ends.
GlobalParamsFunc& GlobalParamsFunc::instance() {
    static const auto _instance = create<GlobalParamsFunc>();
    return *_instance;
}

StrArr1 GlobalParamsFunc::getCfgsPathArr() const {
    return {paramsTable, translationTable};
}

Json GlobalParamsFunc::getGlobalCfgDatas(std::string_view id, bool ignoreError) const {
    return getCfgDatas(paramsTable, id, ignoreError);
}

Json GlobalParamsFunc::getTranslateGlobalCfgDatas(std::string_view id) const {
    return getCfgDatas(translationTable, id);
}

// `id1` is the row and `id2` the column.
Json GlobalParamsFunc::getDataByTwoId(std::string_view id1, std::string_view id2) const {
    return getCfgDatasByKey(paramsTable, id1, id2);
}

int GlobalParamsFunc::getDataNum(std::string_view id) const {
    return getGlobalCfgDatas(id)["num"].asInt();
}

std::string GlobalParamsFunc::getDataString(std::string_view id) const {
    return getGlobalCfgDatas(id)["string"].asString();
}

Json GlobalParamsFunc::getDataArray(std::string_view id) const {
    return getGlobalCfgDatas(id)["arr"].asArray();
}

// Passes on the reference from TableUtils, so no array is copied here.
const IntArr1& GlobalParamsFunc::getDataToIntArr(std::string_view id) const {
    return TableUtils::getCacheIntArr1(getDataArray(id));
}

}  // namespace cb
