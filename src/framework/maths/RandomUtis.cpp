/*
 * Draws repeatable random numbers from separate streams, each kept under its index in one shared
 * map. A stream must be seeded with setOneRandomYinzi before it is drawn from. Every advance
 * changes the stream's state and counts a step, so the same seed and the same order of draws give
 * the same results.
 */
#include "framework/maths/RandomUtis.h"

#include <numeric>

#include "engine/core/Lists.h"
#include "engine/core/Numbers.h"
#include "engine/core/OrderedMap.h"
#include "framework/services/LogsManager.h"

namespace cb {

namespace {

OrderedMap<int, RandomYinzi> _yinziToIndexDic;

// Null, after an error line, for an index that was never seeded.
RandomYinzi* seededStream(int index) {
    RandomYinzi* stream = _yinziToIndexDic.find(index);
    if (!stream) {
        LogsManager::tempCullTag = "RandomError" + std::to_string(index);
        LogsManager::errorTag("RandomError", "The stream was never seeded", index);
    }
    return stream;
}

// Splitting the state into quotient and remainder keeps the products small; a result of 0 or less
// is brought back up by RANDOM_MAX.
int64_t advance(RandomYinzi& stream) {
    const auto hi = toInt<int64_t>(std::floor(static_cast<double>(stream.r) / RandomUtis::MIDDLEVALUE));
    const int64_t lo = stream.r % RandomUtis::MIDDLEVALUE;
    // The textbook generator has no "+ 1", but saved runs replay with it.
    const int64_t next = RandomUtis::MODVALUE * (lo + 1) - RandomUtis::OFFSETVALUE * hi;
    ++stream.step;
    return stream.r = next > 0 ? next : next + RandomUtis::RANDOM_MAX;
}

}  // namespace

void RandomUtis::setOneRandomYinzi(int64_t yinzi, int step, int index) {
    _yinziToIndexDic[index] = {.initR = yinzi};
    gotoTargetStep(step, index);
}

// Rewinds to the seed and replays, so it can go back as well as forward, at a cost that grows with
// `step`.
void RandomUtis::gotoTargetStep(int step, int index) {
    RandomYinzi* stream = seededStream(index);
    if (!stream) return;
    stream->r = stream->initR;
    stream->step = 0;
    while (stream->step < step) advance(*stream);
}

const RandomYinzi* RandomUtis::findYinzi(int index) {
    return _yinziToIndexDic.find(index);
}

// An unseeded stream yields a constant 1.
int64_t RandomUtis::yinziGetOriginUint(int index) {
    RandomYinzi* stream = seededStream(index);
    return stream ? advance(*stream) : 1;
}

uint32_t RandomUtis::getUintRandom(int index) {
    return static_cast<uint32_t>(yinziGetOriginUint(index));
}

float RandomUtis::yinziGetNext(int index) {
    // The remainder can equal RANDOM_MAX, so 1 itself is a possible result.
    return static_cast<float>(yinziGetOriginUint(index) % (RANDOM_MAX + 1)) / static_cast<float>(RANDOM_MAX);
}

// With min 5 and restrict 10, a draw of 0.5 gives 5 + floor(2.5) = 7.
int RandomUtis::getOneRandomInt(int restrict, int min, int index) {
    return min + floorToInt(getOneRandom(index) * static_cast<float>(restrict - min));
}

// The bounds may come in either order. `damic` is the number of decimals kept, -1 for no rounding:
// with 2, 1.23456 becomes 1.23.
float RandomUtis::getOneRandomFromArea(float startNum, float endNum, int index, int damic) {
    const auto [low, high] = std::minmax(startNum, endNum);
    const float value = low + (high - low) * getOneRandom(index);
    if (damic == -1) return value;
    const auto scale = static_cast<float>(std::pow(10.0, damic));
    return static_cast<float>(roundHalfEven(value * scale)) / scale;
}

// Weights {1, 3} and a draw of 0.5 give the threshold 2, which 1 does not exceed, so position 1 is
// returned. An empty list gives -1.
int RandomUtis::getOneIndexByWeight(std::span<const float> arr, int index) {
    const float threshold = std::accumulate(arr.begin(), arr.end(), 0.0f) * getOneRandom(index);
    const int last = static_cast<int>(arr.size()) - 1;
    float total = 0;
    for (int i = 0; i < last; ++i) {
        total += arr[i];
        if (total > threshold) return i;
    }
    return last;
}

std::vector<int> RandomUtis::getIndexArrByWeight(std::span<const float> arr, int nums, int index) {
    ScratchList<float> weights;
    weights.assign(arr.begin(), arr.end());
    if (std::ssize(weights) < nums) {
        LogsManager::errorTag("RandomError", "getIndexArrByWeight  ````  arr长度小于nums！！");
        nums = static_cast<int>(weights.size());
    }
    std::vector<int> positions;
    while (std::ssize(positions) < nums) {
        positions.push_back(getOneIndexByWeight(weights, index));
        // The strict comparison in getOneIndexByWeight passes over a zero weight, which keeps this
        // position from being drawn again before the last place.
        weights[positions.back()] = 0;
    }
    return positions;
}

std::vector<int> RandomUtis::getOneGroupIndex(int restrict, int nums, int index) {
    ScratchList<int> pool;
    for (int position = 0; position < restrict; ++position) pool.push_back(position);

    // A `nums` of 0 asks for all positions.
    const int count = std::min(nums == 0 ? restrict : nums, restrict);
    std::vector<int> picked = SpareLists<int>::take();
    for (int last = restrict - 1; std::ssize(picked) < count; --last) {
        // Biased, since the last place is all but never drawn; replays depend on it.
        const int drawn = std::clamp(getOneRandomInt(last, 0, index), 0, last);
        picked.push_back(pool[drawn]);
        // Moves the drawn position out of the shrinking range: drawing 1 from {0, 1, 2, 3} leaves
        // {0, 3, 2} to draw from.
        std::swap(pool[drawn], pool[last]);
    }
    return picked;
}

// Takes back a list from getOneGroupIndex, which gets its lists from the same SpareLists.
void RandomUtis::recycle(std::vector<int>& positions) {
    SpareLists<int>::giveBack(positions);
}

}  // namespace cb
