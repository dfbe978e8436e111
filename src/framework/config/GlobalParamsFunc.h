#pragma once

#include "framework/config/BaseFunc.h"

namespace cb {

/// The tuning values of the table "GlobalParams": a number, a text or an array in each row.
class GlobalParamsFunc : public BaseFunc {
public:
    static GlobalParamsFunc& instance();

    StrArr1 getCfgsPathArr() const override;

    Json getGlobalCfgDatas(std::string_view id, bool ignoreError = false) const;
    Json getTranslateGlobalCfgDatas(std::string_view id) const;
    Json getDataByTwoId(std::string_view id1, std::string_view id2) const;

    int getDataNum(std::string_view id) const;
    std::string getDataString(std::string_view id) const;
    Json getDataArray(std::string_view id) const;
    const IntArr1& getDataToIntArr(std::string_view id) const;
};

}  // namespace cb
