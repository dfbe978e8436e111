#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Lists.h"
#include "engine/core/OrderedMap.h"
#include "framework/CallBacks.h"

namespace cb {

struct NamedMethod;

using IntArr1 = std::vector<int>;
using IntArr2 = std::vector<IntArr1>;
using StrArr1 = std::vector<std::string>;
using StrArr2 = std::vector<StrArr1>;

/// Building and converting JSON, list helpers, number texts, grid keys and calls by name.
class TableUtils {
public:
    /// Null for an empty text, and after an error line for a malformed one.
    static Json jsonStrToObj(std::string_view text);
    static std::string jsonObjToStr(const Json& node) { return node.dump(); }

    /// Sets pairs of key and value on `node`, or on a new object when that is null. A null value removes its key.
    static Json addJsonValue(Json node, const Values& keyvalueArr);
    /// Appends to `node`, or to a new array when that is null. Nulls and objects are skipped.
    static Json addJsonArray(Json node, const Values& valueArr);
    static Json turnArrayToJsonArr(Json node, const Values& arr) { return addJsonArray(std::move(node), arr); }
    static Json turnDicToJSObject(const OrderedMap<std::string, int>& map, Json obj = {});

    static bool checkIsJsonNode(const Value& value) { return value.kind() == Value::Kind::Json; }
    static bool isNumberType(Value::Kind type) { return type == Value::Kind::Int || type == Value::Kind::Number; }

    /// Objects are merged key by key; any other value replaces the receiver's.
    static void deepMerge(const Json& receiveObj, const Json& fromObj);
    /// Copies nothing and gives null; `Json::clone` is the deep copy.
    static Json deepCopy(const Json& /*from*/, const Json& /*toArr*/) { return {}; }
    /// A new array of the elements of both, or one side itself when the other is null.
    static Json mergeJsonArr(const Json& arr1, const Json& arr2);
    static Json jsonArrSlice(const Json& arr, int fromIndex, int toIndex, Json outArr = {});
    static int jsonIntArrIndexOf(const Json& arr, int value);
    static int jsonStringArrIndexOf(const Json& arr, std::string_view value);

    /// A null node converts to an empty list; where the two differ, ask the node.
    static IntArr1 turnJsonArrToIntArr1(const Json& arr);
    static IntArr2 turnJsonArrToIntArr2(const Json& arr);
    static StrArr1 turnJsonArrToStrArr1(const Json& arr);
    static StrArr2 turnJsonArrToStrArr2(const Json& arr);

    /// The conversion of a table cell, made the first time that very node is passed and kept until the next restart.
    /// For nodes that never change; use `turnJsonArrTo...` for any other.
    static const IntArr1& getCacheIntArr1(const Json& node);
    static const IntArr2& getCacheIntArr2(const Json& node);
    static const StrArr2& getCacheStrArr2(const Json& node);
    static void onGameDestory();

    /// Throws `std::invalid_argument` for a text that is not Base64.
    static std::string base64Decode(std::string_view text);

    template <class T>
    static int arrIndexOf(const std::vector<T>& arr, const std::type_identity_t<T>& value) {
        return isNull(value) ? -1 : indexOf(arr, value);
    }
    /// Both bounds are included; an `endIndex` of -1 means the last position.
    static int arrIntIndexOf(const IntArr1& arr, int value, int startIndex = 0, int endIndex = -1);

    template <class T>
    static T arrayPop(std::vector<T>& list) {
        if (list.empty()) return T();
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }

    template <class T>
    static T arrayShift(std::vector<T>& list) {
        if (list.empty()) return T();
        T first = std::move(list.front());
        list.erase(list.begin());
        return first;
    }

    template <class T>
    static std::vector<T>& copyOneArr(const std::vector<T>& from, std::vector<T>& toList) {
        return toList = from;
    }

    /// The first that is not null.
    template <class T>
    static T getAOrB(std::initializer_list<T> arr) {
        const auto found = std::ranges::find_if(arr, [](const T& element) { return !isNull(element); });
        return found == arr.end() ? T() : *found;
    }
    /// The first that is not 0.
    static int getIntAOrB(std::initializer_list<int> arr);

    template <class T>
    static void removeValue(std::vector<T>& list, const std::type_identity_t<T>& item) {
        eraseFirst(list, item);
    }

    /// Pads the list to `targetLen` elements; never shortens it.
    template <class T>
    static void setListCapacity(std::vector<T>& list, int targetLen, const std::type_identity_t<T>& addValue) {
        if (std::ssize(list) < targetLen) list.resize(targetLen, addValue);
    }

    /// Always `len` elements, empty ones past the source's end. Those copied are reversed unless `way` is 1.
    template <class T>
    static std::vector<T> sliceArr(const std::vector<T>& targetArr, int startIndex, int len, int way = 1) {
        std::vector<T> slice(std::max(len, 0));
        if (!elementAt(targetArr, startIndex)) return slice;
        const auto count = std::min(std::ssize(slice), std::ssize(targetArr) - startIndex);
        std::copy_n(targetArr.begin() + startIndex, count, slice.begin());
        if (way != 1) std::reverse(slice.begin(), slice.begin() + count);
        return slice;
    }

    /// Every element followed by a comma.
    template <class T>
    static std::string toArrString(const std::vector<T>& arr) {
        std::string text;
        for (const T& element : arr) text += Value(element).toString() + ",";
        return text;
    }

    /// The texts are made once and live as long as the process.
    static const std::string& getIntToString(int number);
    static const std::string& getStringAddInt(std::string_view text, int number);
    /// 0 for a text that is no integer.
    static int getStringToInt(std::string_view text);

    /// For y from -49999 to 50000.
    static constexpr int getKeyByPos(int x, int y) { return x * gridKeyStride + y; }
    /// {x, y}
    static std::array<int, 2> getPosByKey(int key);

    /// Calls nothing when there are more than six values.
    static void runDelegateByParams(const CommonCallBackN& func, const Values& paramsArr);

    /// These reach what the object's class has listed in `NamedMembers`.
    static Value damicGetValue(Object& obj, std::string_view key);
    static void damicSetValue(Object& obj, std::string_view key, const Value& value);
    static Value damicRunFunc(Object& obj, std::string_view methodName, const Values& args);
    static const NamedMethod* damicGetObjFunc(const Object& obj, std::string_view methodName);
    /// Finds methods that are not public too.
    static const NamedMethod* damicGetClassFunc(std::type_index type, std::string_view methodName);
    /// Extra values are dropped; too few are an error.
    static Value dymicRunByMethodInfo(const NamedMethod& met, Object* obj, const Values& p);
    static bool checkHasMethod(const Object& obj, std::string_view methodName);

private:
    static constexpr int gridKeyStride = 100000;

    template <class T>
    static bool isNull(const T& value) {
        if constexpr (requires { value.isNull(); }) {
            return value.isNull();
        } else if constexpr (std::is_constructible_v<bool, T> && !std::is_arithmetic_v<T>) {
            return !value;
        } else {
            return false;
        }
    }
};

}  // namespace cb
