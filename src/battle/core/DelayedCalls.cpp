/*
 * Counts delayed calls down once a logic frame and fires them, owner by owner. The records live in
 * one deque and the owners' lists point into it; a finished or cancelled record is reset and
 * handed out again by a later add. Callbacks may add and cancel calls while a turn runs, so a turn
 * walks a copy of the owner's list, and records cancelled meanwhile are held back until that walk
 * is over.
 */
#include "battle/core/DelayedCalls.h"

#include <utility>

#include "battle/core/IRunWithSkillPause.h"
#include "engine/core/Lists.h"
#include "engine/core/ScopedValue.h"

namespace cb {

namespace {

constexpr int finishedTimes = -9;
constexpr size_t ownersWorthASweep = 256;

ObjectId idOf(const Object* owner) {
    return owner ? owner->objectId() : ObjectId{};
}

// A call without an owner, or whose owner lacks the interface, goes on counting through a skill
// pause.
bool countsDuringSkillPause(const BattleDelayCallFunc& call) {
    const auto* owner = call.thisObj.as<IRunWithSkillPause>();
    return !owner || owner->isRunWithSkillPause();
}

}  // namespace

int DelayedCalls::add(BattleDelayCallFunc call) {
    const ObjectId owner = idOf(call.thisObj.asObject());
    int place = placeOf(owner);
    if (place < 0) place = enrol(owner);

    BattleDelayCallFunc& record = getOneCacheTimeObj();
    record = std::move(call);
    // Ids start at 1 and clear does not reset the counter, so an id kept from before a clear does
    // not match a newer call.
    record.id = ++_timeId;

    Calls& calls = _owners[place].calls;
    if (calls.capacity() == 0) {
        // Room for the calls an owner usually has waiting at once (a buff's ticks and expiry beside an effect's
        // delay), so that the lists going round the spare ones seldom have to grow.
        constexpr size_t usualCalls = 4;
        calls = SpareLists<BattleDelayCallFunc*>::take();
        calls.reserve(usualCalls);
    }
    calls.push_back(&record);
    return record.id;
}

template <class Matches>
int DelayedCalls::cancelIf(int place, Matches matches) {
    if (place < 0) return -1;
    int lowest = -1;
    // Going from the end, a removal does not shift the places still to be visited, and the last
    // match is the lowest. With matches at 1 and 3, 3 is taken first and 1 is returned.
    for (int index = static_cast<int>(_owners[place].calls.size()) - 1; index >= 0; --index) {
        BattleDelayCallFunc* call = _owners[place].calls[index];
        if (!matches(*call)) continue;
        call->isCancelled = true;
        _cancelled.push_back(call);
        unlist(place, index);
        lowest = index;
    }
    // During a turn `_tempTimeList` may still point to these records. Freeing them now would let a
    // new call take one over and be counted down in the same walk.
    if (!_isInTurn) recycleCancelled();
    return lowest;
}

int DelayedCalls::cancel(const Object* owner, const CommonCallBack1& callBack, const Value& param) {
    return cancelIf(placeOf(idOf(owner)), [&](const BattleDelayCallFunc& call) {
        // A null `param` matches the callback whatever its parameter is.
        return call.callBackFunc == callBack && (param.isNull() || call.callParam == param);
    });
}

int DelayedCalls::cancelById(const Object* owner, int id) {
    return cancelIf(placeOf(idOf(owner)), [id](const BattleDelayCallFunc& call) { return call.id == id; });
}

void DelayedCalls::cancelAllOf(const Object* owner) {
    cancelIf(placeOf(idOf(owner)), [](const BattleDelayCallFunc&) { return true; });
}

void DelayedCalls::clear() {
    for (Owner& owner : _owners) {
        _cancelled.insert(_cancelled.end(), owner.calls.begin(), owner.calls.end());
        if (owner.calls.capacity() > 0) SpareLists<BattleDelayCallFunc*>::giveBack(owner.calls);
    }
    _owners.clear();
    _ownerlessPlace = -1;
    _ownersAtLastSweep = 0;
    _tempTimeList.clear();
    recycleCancelled();
}

const DelayedCalls::Calls* DelayedCalls::callsOf(const Object* owner) const {
    const int place = placeOf(idOf(owner));
    return place < 0 ? nullptr : &_owners[place].calls;
}

int DelayedCalls::size() const {
    // With 10 records, 6 of them free and 1 cancelled but not yet freed, 3 calls are waiting.
    return static_cast<int>(_records.size() - _cacheTimeArr.size() - _cancelled.size());
}

void DelayedCalls::runPass(const bool& isSkillPause, BattleTicket battle) {
    // The sweep moves owners to other places, so it must come before the walk. If 100 owners were
    // left by the last one, the next waits until there are 456.
    if (_owners.size() >= 2 * _ownersAtLastSweep + ownersWorthASweep) forgetGoneOwners();

    const size_t ownerCount = _owners.size();
    for (size_t place = 0; place < ownerCount; ++place) {
        if (_owners[place].calls.empty()) continue;
        runTurn(static_cast<int>(place), isSkillPause, battle);
        recycleCancelled();
        if (battle.ended() || _owners.size() != ownerCount) return;
    }
}

void DelayedCalls::runTurn(int place, const bool& isSkillPause, BattleTicket battle) {
    const ScopedValue inTurn(_isInTurn, true);
    _tempTimeList = _owners[place].calls;
    walkBackward(_tempTimeList, [&](BattleDelayCallFunc* call) {
        // The flag is a reference and is read anew for each call, so a change made by one callback
        // already counts for the next call.
        if (isSkillPause && !countsDuringSkillPause(*call)) return;
        --call->frame;
        doOneCallInfo(*call, place, battle);
    });
}

void DelayedCalls::doOneCallInfo(BattleDelayCallFunc& info, int place, BattleTicket battle) {
    // With frame 3, interval 2 and times 3, a call fires in passes 3, 5 and 7, and the last of
    // these finds times at 1.
    if (info.times < 0 || info.frame > 0) return;

    const bool isLast = info.times == 0 || --info.times == 0;
    info.frame = info.interval;
    const BattleDelayCallFunc call = info;  // the callbacks may reuse the record
    if (isLast) {
        info.times = finishedTimes;
        // A cancelled record is already off the list and waits in `_cancelled`; recycling it here
        // too would put it among the free records twice.
        if (!info.isCancelled) {
            unlist(place, indexOf(_owners[place].calls, &info));
            recycle(info);
        }
        call.endCallBack(call.endParams);
    }
    if (!battle.ended()) call.callBackFunc(call.callParam);
}

int DelayedCalls::placeOf(ObjectId owner) const {
    if (owner == ObjectId{}) return _ownerlessPlace;
    const int place = elementOr(_placeBySlot, owner.slot, -1);
    // A slot can pass to a newer object, and a sweep can move owners, so the noted place counts
    // only if the ids agree.
    const Owner* listed = elementAt(_owners, place);
    return listed && listed->id == owner ? place : -1;
}

int DelayedCalls::enrol(ObjectId owner) {
    const int place = static_cast<int>(_owners.size());
    _owners.push_back({owner, {}});
    notePlace(owner, place);
    return place;
}

void DelayedCalls::notePlace(ObjectId owner, int place) {
    if (owner == ObjectId{}) {
        _ownerlessPlace = place;
        return;
    }
    if (owner.slot >= _placeBySlot.size()) _placeBySlot.resize(owner.slot + 1, -1);
    _placeBySlot[owner.slot] = place;
}

// Each buff and skill effect may be an owner once, so a long battle would otherwise walk ever more of them.
void DelayedCalls::forgetGoneOwners() {
    // The order of the remaining owners is kept, as it is the order of their turns. If the second
    // of three goes, the third moves from place 2 to 1, which is why all places are noted again.
    std::erase_if(_owners, [](const Owner& owner) {
        return owner.calls.empty() && owner.id != ObjectId{} && !Object::find(owner.id);
    });
    for (size_t place = 0; place < _owners.size(); ++place) notePlace(_owners[place].id, static_cast<int>(place));
    _ownersAtLastSweep = _owners.size();
}

void DelayedCalls::unlist(int place, int index) {
    Calls& calls = _owners[place].calls;
    calls.erase(calls.begin() + index);
    if (calls.empty()) SpareLists<BattleDelayCallFunc*>::giveBack(calls);
}

BattleDelayCallFunc& DelayedCalls::getOneCacheTimeObj() {
    // Growing a deque at its end leaves its elements where they are, so pointers in the lists stay
    // valid.
    if (_cacheTimeArr.empty()) return _records.emplace_back();
    BattleDelayCallFunc* record = _cacheTimeArr.back();
    _cacheTimeArr.pop_back();
    return *record;
}

void DelayedCalls::recycle(BattleDelayCallFunc& record) {
    record = {};
    _cacheTimeArr.push_back(&record);
}

void DelayedCalls::recycleCancelled() {
    while (!_cancelled.empty()) {
        BattleDelayCallFunc* record = _cancelled.back();
        // Taken off before it is reset, so the loop stays right even if releasing its values
        // cancels further calls.
        _cancelled.pop_back();
        recycle(*record);
    }
}

}  // namespace cb
