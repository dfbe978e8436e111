/*
 * Holds the hand of cards: deals it from a list of ids, finds cards by id and has them return
 * their units when the battle ends.
 */
#include "battle/world/cards/CardControler.h"

#include "battle/world/cards/BattleCardData.h"
#include "framework/services/LogsManager.h"

namespace cb {

void CardControler::setData(const Json& cardList) {
    // An empty list is reported and leaves the present hand as it was.
    if (cardList.empty()) return LogsManager::errorTag("cardError", "没有传递cardList属性");
    cardDataList.clear();
    for (int i = 0; i < cardList.size(); ++i) {
        BattleCardData& card = *cardDataList.emplace_back(std::make_shared<BattleCardData>(controler));
        card.cardIndex = i;
        card.setData(cardList[i].asString());
    }
}

void CardControler::onExitBattle() {
    // Cards give back their units before the list lets go of them.
    for (const auto& card : cardDataList) card->onSetToCache();
    cardDataList.clear();
}

std::shared_ptr<BattleCardData> CardControler::getCardById(std::string_view cardId) const {
    const auto found = std::ranges::find_if(cardDataList, [&](const auto& card) { return card->cardId == cardId; });
    return found == cardDataList.end() ? nullptr : *found;
}

}  // namespace cb
