#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace cb {

class BattleLogicalControler;

/// One "FormationRule" row at work in one wave, with the cycle of shapes that it spawns.
class FormationRuleData {
public:
    /// The "type" of a "FormationGraphic" row.
    enum GraphicType { Scattered = 1, Rectangle = 2, Triangle = 3, Circle = 4, Layout = 9 };

    void SetData(int wave, int rule, BattleLogicalControler* battle);
    /// Moves on to the next shape. False, after a logged error, when the rule has none to offer.
    bool RefreshGraphicId();

    std::string GetMonsterId() const { return std::to_string(monsterId); }
    int GetInitNum() const { return initNum; }
    int GetGraphicId() const { return graphicId; }

    // The columns of the current shape.
    int GetGraphicType() const;
    Json GetGraphicParams() const;
    bool GetGraphicIsFixed() const;
    Json GetGraphicMinParam() const;
    /// Its "surroundType".
    int GetGraphicIsRandom() const;

    BattleLogicalControler* controler = nullptr;
    int waveId = 0;
    int ruleId = 0;
    std::vector<int> lists;  ///< shape ids, used in turn; 0 draws one of `randomLists`
    std::vector<int> randomLists;
    int initNum = 0;
    int monsterId = 0;
    int index = 0;  ///< the next place in `lists`
    int graphicId = 0;

private:
    Json graphicColumn(std::string_view column, bool ignoreError) const;
};

}  // namespace cb
