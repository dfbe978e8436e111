/*
 * Converts between Json nodes and plain lists, packs grid positions into integers and calls
 * members by name. The Json builders change the node they are given and return it, so a caller
 * that passes null has to keep the result. List conversions go through convertEach; the getCache
 * functions put a store keyed by node identity in front of them, which lasts until onGameDestory.
 * A call by name goes from damicRunFunc through damicGetObjFunc to the class's NamedMembers table,
 * then to dymicRunByMethodInfo, which checks the number of values.
 */
#include "framework/utils/TableUtils.h"

#include <unordered_map>

#include "engine/core/Numbers.h"
#include "framework/bytes/Bytes.h"
#include "framework/services/LogsManager.h"
#include "framework/services/PoolKey.h"
#include "framework/utils/NamedMembers.h"

namespace cb {

namespace {

constexpr size_t maxDelegateParams = 6;

// Gives one result per element, and an empty list for anything that is not an array. std::invoke
// lets convert be a member such as &Json::asInt as well as a plain function.
template <class Convert>
auto convertEach(const Json& arr, Convert convert) {
    std::vector<std::invoke_result_t<Convert, const Json&>> converted;
    if (!arr.isArray()) return converted;
    converted.reserve(arr.size());
    for (const Json element : arr) converted.push_back(std::invoke(convert, element));
    return converted;
}

/// What nodes have been converted to. It holds on to each node, so that no other can take on its identity.
template <class Array>
class ConversionCache {
public:
    // The returned reference survives later insertions, because std::unordered_map does not move
    // its elements when it grows, but it does not survive clear. Empty nodes and those that are no
    // array share _empty and take no entry.
    const Array& get(const Json& node, Array (*convert)(const Json&)) {
        if (!node.isArray() || node.empty()) return _empty;
        const auto [entry, isNew] = _entries.try_emplace(node.identity());
        if (isNew) entry->second = {node, convert(node)};
        return entry->second.second;
    }

    void clear() { _entries.clear(); }

private:
    std::unordered_map<const void*, std::pair<Json, Array>> _entries;
    Array _empty;
};

ConversionCache<IntArr1> intArr1Cache;
ConversionCache<IntArr2> intArr2Cache;
ConversionCache<StrArr2> strArr2Cache;

bool hasJsonForm(const Value& value) {
    return !value.isNull() && value.kind() != Value::Kind::Object;
}

std::string keyTextOf(const Value& key) {
    if (!TableUtils::checkIsJsonNode(key)) return key.toString();
    std::string text = key.asJson().asString();
    LogsManager::warn("--传入了jsonkey" + text);
    return text;
}

template <class Predicate>
int firstIndexWhere(const Json& arr, Predicate matches) {
    for (int i = 0; i < arr.size(); ++i) {
        if (matches(arr[i])) return i;
    }
    return -1;
}

void reportUnknownMember(const Object& obj, std::string_view name) {
    LogsManager::errorTag("paramsError", "No such member", classNameOf(obj), name);
}

}  // namespace

Json TableUtils::jsonStrToObj(std::string_view text) {
    if (text.empty()) return {};
    std::string error;
    Json node = Json::tryParse(text, &error);
    if (!error.empty()) LogsManager::errorTag("jsonError", "Malformed JSON", error);
    return node;
}

Json TableUtils::addJsonValue(Json node, const Values& keyvalueArr) {
    if (node.isNull()) node = Json::object();
    // Testing i + 1 leaves out a key without a value: of three values only the first two are used.
    // It also avoids size() - 1, which would wrap around for an empty list.
    for (size_t i = 0; i + 1 < keyvalueArr.size(); i += 2) {
        if (keyvalueArr[i].isNull()) continue;
        const std::string key = keyTextOf(keyvalueArr[i]);
        const Value& value = keyvalueArr[i + 1];
        // Null removes the key and then fails hasJsonForm. A value of kind Object fails it too, so
        // the key keeps what it had.
        if (value.isNull()) node.remove(key);
        if (hasJsonForm(value)) node.set(key, value.asJson());
    }
    return node;
}

Json TableUtils::addJsonArray(Json node, const Values& valueArr) {
    if (node.isNull()) node = Json::array();
    for (const Value& value : valueArr) {
        if (hasJsonForm(value)) node.push(value.asJson());
    }
    return node;
}

Json TableUtils::turnDicToJSObject(const OrderedMap<std::string, int>& map, Json obj) {
    if (obj.isNull()) obj = Json::object();
    for (const auto& [key, number] : map) obj.set(key, number);
    return obj;
}

void TableUtils::deepMerge(const Json& receiveObj, const Json& fromObj) {
    if (!fromObj.isObject()) return;
    for (int i = 0; i < fromObj.size(); ++i) {
        const std::string key = fromObj.keyAt(i);
        const Json value = fromObj[i];
        if (!value.isObject()) {
            receiveObj.set(key, value);
            continue;
        }
        // The recursion writes into the receiver's own node, so a missing one is attached first.
        // {a: {x: 1}} with {a: {y: 2}} gives {a: {x: 1, y: 2}}, while an array is replaced whole.
        if (receiveObj.find(key).isNull()) receiveObj.set(key, Json::object());
        deepMerge(receiveObj.find(key), value);
    }
}

Json TableUtils::mergeJsonArr(const Json& arr1, const Json& arr2) {
    if (arr1.isNull()) return arr2;
    if (arr2.isNull()) return arr1;
    Json merged = Json::array();
    for (const Json element : arr1) merged.push(element);
    for (const Json element : arr2) merged.push(element);
    return merged;
}

Json TableUtils::jsonArrSlice(const Json& arr, int fromIndex, int toIndex, Json outArr) {
    if (outArr.isNull()) outArr = Json::array();
    // toIndex is excluded and the result starts at 0: from 2 to 5 fills positions 0, 1 and 2.
    // Elements of a given outArr after those stay as they were.
    for (int i = fromIndex; i < toIndex; ++i) outArr.setAt(i - fromIndex, arr[i]);
    return outArr;
}

int TableUtils::jsonIntArrIndexOf(const Json& arr, int value) {
    return firstIndexWhere(arr, [&](const Json& element) { return element.asInt() == value; });
}

int TableUtils::jsonStringArrIndexOf(const Json& arr, std::string_view value) {
    return firstIndexWhere(arr, [&](const Json& element) { return element.asString() == value; });
}

IntArr1 TableUtils::turnJsonArrToIntArr1(const Json& arr) {
    return convertEach(arr, &Json::asInt);
}

IntArr2 TableUtils::turnJsonArrToIntArr2(const Json& arr) {
    // A row that is not an array becomes an empty list, so row numbers stay the same: [[1, 2], 5]
    // gives {{1, 2}, {}}.
    return convertEach(arr, &turnJsonArrToIntArr1);
}

StrArr1 TableUtils::turnJsonArrToStrArr1(const Json& arr) {
    return convertEach(arr, &Json::asString);
}

StrArr2 TableUtils::turnJsonArrToStrArr2(const Json& arr) {
    return convertEach(arr, &turnJsonArrToStrArr1);
}

const IntArr1& TableUtils::getCacheIntArr1(const Json& node) {
    return intArr1Cache.get(node, &turnJsonArrToIntArr1);
}

const IntArr2& TableUtils::getCacheIntArr2(const Json& node) {
    return intArr2Cache.get(node, &turnJsonArrToIntArr2);
}

const StrArr2& TableUtils::getCacheStrArr2(const Json& node) {
    return strArr2Cache.get(node, &turnJsonArrToStrArr2);
}

// Ends the life of the references that the getCache functions have returned; callers must not keep
// one across this call.
void TableUtils::onGameDestory() {
    intArr1Cache.clear();
    intArr2Cache.clear();
    strArr2Cache.clear();
}

std::string TableUtils::base64Decode(std::string_view text) {
    return textOf(fromBase64(text));
}

int TableUtils::arrIntIndexOf(const IntArr1& arr, int value, int startIndex, int endIndex) {
    for (int i = std::max(startIndex, 0); i < std::ssize(arr) && (endIndex == -1 || i <= endIndex); ++i) {
        if (arr[i] == value) return i;
    }
    return -1;
}

int TableUtils::getIntAOrB(std::initializer_list<int> arr) {
    const auto* found = std::ranges::find_if(arr, [](int element) { return element != 0; });
    return found == arr.end() ? 0 : *found;
}

const std::string& TableUtils::getIntToString(int number) {
    return (PoolKey() + number).toString();
}

const std::string& TableUtils::getStringAddInt(std::string_view text, int number) {
    return (PoolKey(text) + number).toString();
}

int TableUtils::getStringToInt(std::string_view text) {
    return parseInt(text).value_or(0);
}

std::array<int, 2> TableUtils::getPosByKey(int key) {
    // A negative y borrows from x in the key, so the remainder has to be brought back towards 0.
    // {3, -2} has the key 299998, which splits into 2 and 99998; that is above 50000, so the
    // result is {3, -2}. A negative key has a negative remainder in C++, which the second test
    // handles: {-1, 2} has the key -99998 and splits into 0 and -99998.
    const int x = key / gridKeyStride;
    const int y = key % gridKeyStride;
    if (y > gridKeyStride / 2) return {x + 1, y - gridKeyStride};
    if (y < -gridKeyStride / 2) return {x - 1, y + gridKeyStride};
    return {x, y};
}

void TableUtils::runDelegateByParams(const CommonCallBackN& func, const Values& paramsArr) {
    if (paramsArr.size() <= maxDelegateParams) func(paramsArr);
}

Value TableUtils::damicGetValue(Object& obj, std::string_view key) {
    const auto getter = NamedMembers::of(typeid(obj)).getters.valueOr(key);
    if (!getter) reportUnknownMember(obj, key);
    return getter(obj);
}

void TableUtils::damicSetValue(Object& obj, std::string_view key, const Value& value) {
    const auto setter = NamedMembers::of(typeid(obj)).setters.valueOr(key);
    if (!setter) reportUnknownMember(obj, key);
    setter(obj, value);
}

Value TableUtils::damicRunFunc(Object& obj, std::string_view methodName, const Values& args) {
    if (const NamedMethod* method = damicGetObjFunc(obj, methodName)) return dymicRunByMethodInfo(*method, &obj, args);
    reportUnknownMember(obj, methodName);
    return {};
}

const NamedMethod* TableUtils::damicGetObjFunc(const Object& obj, std::string_view methodName) {
    const NamedMethod* method = damicGetClassFunc(typeid(obj), methodName);
    return method && method->isPublic ? method : nullptr;
}

const NamedMethod* TableUtils::damicGetClassFunc(std::type_index type, std::string_view methodName) {
    // Searches just the table of this very type; a base class's methods are found only if they are
    // listed there too.
    return NamedMembers::of(type).methods.find(methodName);
}

Value TableUtils::dymicRunByMethodInfo(const NamedMethod& met, Object* obj, const Values& p) {
    if (std::ssize(p) < met.parameterCount) {
        LogsManager::errorTag("paramsError", "参数长度过长-", met.parameterCount, p.size(), met.name, toArrString(p));
        return {};
    }
    // Cuts the list to the exact number that invoke expects: a method with two parameters called
    // with five values gets the first two.
    return met.invoke(obj, Values(p.begin(), p.begin() + met.parameterCount));
}

bool TableUtils::checkHasMethod(const Object& obj, std::string_view methodName) {
    return damicGetObjFunc(obj, methodName) != nullptr;
}

}  // namespace cb
