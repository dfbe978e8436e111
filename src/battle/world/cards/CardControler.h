#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Object.h"

namespace cb {

class BattleCardData;
class BattleLogicalControler;

/// The hand of cards of one battle.
class CardControler : public Object {
public:
    explicit CardControler(BattleLogicalControler* controler) : controler(controler) {}

    /// Deals a new hand from an array of card ids.
    void setData(const Json& cardList);
    void updateFrame() {}
    void onExitBattle();

    std::shared_ptr<BattleCardData> getCardById(std::string_view cardId) const;

    BattleLogicalControler* controler;
    std::vector<std::shared_ptr<BattleCardData>> cardDataList;
};

}  // namespace cb
