#pragma once

#include <memory>

#include "battle/core/BattleFwd.h"
#include "battle/skills/SkillRows.h"
#include "engine/core/Lists.h"
#include "engine/core/Value.h"

namespace cb {

/// A scratch list that can travel with an event. It lives on the stack of whoever raises the event.
template <class T>
class EventList final : public Object, public ScratchList<T> {
public:
    EventList() = default;
    explicit EventList(T only) { this->push_back(std::move(only)); }
    explicit EventList(const std::vector<T>& items) : ScratchList<T>(items) {}

    operator Value() { return this; }
};

using UnitList = EventList<InstanceLogical*>;
/// What passives fill to have other skill effects run in place of one.
using SubstitutionList = EventList<std::shared_ptr<SkillActionData>>;

/// The values that travel with an event; `ConditionTrigger` lists them for each opportunity.
///
///     ConditionTrigger::onOpportunityByInstance(opportunity, holder, {UnitList(&holder), effect, buff});
struct EventParams {
    Value p1{}, p2{}, p3{}, p4{};
};

/// False, and logged, when a row of that table is set to listen to an event that carries no `T` in this place.
/// A null value passes.
template <class T>
bool fitsEvent(const Value& value, std::string_view table, std::string_view id) {
    if (value.isNull() || value.as<T>()) return true;
    reportFault(table, id, "does not fit the values of its event");
    return false;
}

}  // namespace cb
