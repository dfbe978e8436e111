#pragma once

#include <deque>
#include <vector>

#include "battle/core/BattleTicket.h"
#include "engine/core/Value.h"
#include "framework/CallBacks.h"

namespace cb {

/// A call that waits for a number of logic frames.
struct BattleDelayCallFunc {
    int id = 0;
    int frame = 0;       ///< left before the next firing
    int interval = 0;    ///< frames between firings after the first
    int times = 0;       ///< firings to come; 0 counts as 1, and a negative number never fires
    int totalFrame = 0;  ///< the first delay
    bool isCancelled = false;
    Value thisObj{};  ///< the owner, kept alive when shared pointers own it
    CommonCallBack1 callBackFunc{};
    Value callParam{};
    CommonCallBack1 endCallBack{};  ///< runs just before the last firing
    Value endParams{};
};

/// The delayed calls of a battle, filed by owner. Owners take their turns in the order of their first calls, and each
/// owner's calls run from the newest to the oldest. Records and lists are reused, so nothing is allocated once warm.
class DelayedCalls {
public:
    using Calls = std::vector<BattleDelayCallFunc*>;

    /// Gives the call its id, and returns that.
    int add(BattleDelayCallFunc call);

    /// Both return the lowest place in the owner's list from which a call was taken, or -1.
    int cancel(const Object* owner, const CommonCallBack1& callBack, const Value& param);
    int cancelById(const Object* owner, int id);
    void cancelAllOf(const Object* owner);
    /// Also forgets the owners and their order.
    void clear();

    /// Oldest first. Null for an owner that never had a call; holds until the next call is added.
    const Calls* callsOf(const Object* owner) const;
    /// The number of calls waiting.
    int size() const;

    /// Counts one logic frame down and fires what is due. The pass ends early after the turn in which a new owner
    /// appeared, and a call cancelled during its owner's turn may still fire in it: skill timing depends on both.
    void runPass(const bool& isSkillPause, BattleTicket battle);

private:
    struct Owner {
        ObjectId id;
        Calls calls;  ///< has storage only while it has calls: most owners are idle, and many never come back
    };

    int placeOf(ObjectId owner) const;
    int enrol(ObjectId owner);
    void notePlace(ObjectId owner, int place);
    void forgetGoneOwners();
    void runTurn(int place, const bool& isSkillPause, BattleTicket battle);
    void doOneCallInfo(BattleDelayCallFunc& info, int place, BattleTicket battle);
    template <class Matches>
    int cancelIf(int place, Matches matches);
    void unlist(int place, int index);
    BattleDelayCallFunc& getOneCacheTimeObj();
    void recycle(BattleDelayCallFunc& record);
    void recycleCancelled();

    std::vector<Owner> _owners;
    std::vector<int> _placeBySlot;  ///< by an object's slot; right only when the owner there has the object's id
    int _ownerlessPlace = -1;
    size_t _ownersAtLastSweep = 0;

    std::deque<BattleDelayCallFunc> _records;
    Calls _cacheTimeArr;
    Calls _tempTimeList;  ///< the calls of the owner whose turn it is, as they were when it began
    Calls _cancelled;     ///< may still be in `_tempTimeList`, so not yet free
    bool _isInTurn = false;
    int _timeId = 0;
};

}  // namespace cb
