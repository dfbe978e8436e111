#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace cb {

/// The state of one random stream.
struct RandomYinzi {
    int64_t initR = 0;  ///< the seed
    int64_t r = 0;      ///< the last value produced
    int step = 0;       ///< draws since the last reset
};

/// Numbered, seeded random streams. A battle replays from its seed, so the arithmetic and the number of draws of every
/// operation are fixed for good. `index` is the stream's number; drawing from one that was never seeded is an error.
class RandomUtis {
public:
    static constexpr int64_t RANDOM_MAX = 2147483647;
    static constexpr int64_t MIDDLEVALUE = 127773;
    static constexpr int64_t OFFSETVALUE = 2836;
    static constexpr uint32_t MODVALUE = 16807;

    /// Seeds the stream and skips `step` draws.
    static void setOneRandomYinzi(int64_t yinzi, int step, int index);
    /// Returns the stream to its seed and skips `step` draws.
    static void gotoTargetStep(int step, int index);
    static RandomYinzi newYinzi() { return {}; }
    /// Null for a stream that was never seeded.
    static const RandomYinzi* findYinzi(int index);

    static int64_t yinziGetOriginUint(int index);
    static uint32_t getUintRandom(int index);
    /// In (0, 1].
    static float yinziGetNext(int index);
    static float getOneRandom(int index) { return yinziGetNext(index); }
    /// In [min, restrict), but `restrict` itself for a draw of exactly 1: clamp the result before indexing with it.
    static int getOneRandomInt(int restrict, int min, int index);
    /// Rounded to `damic` decimals; -1 does not round.
    static float getOneRandomFromArea(float startNum, float endNum, int index, int damic = -1);

    /// The last position when all weights are 0, and so -1 for an empty list.
    static int getOneIndexByWeight(std::span<const float> arr, int index);
    /// `nums` positions in the order drawn; a drawn position's weight becomes 0.
    static std::vector<int> getIndexArrByWeight(std::span<const float> arr, int nums, int index);
    /// `nums` distinct positions below `restrict`; all of them when `nums` is 0.
    static std::vector<int> getOneGroupIndex(int restrict, int nums, int index);

    /// Appends the elements of `arr`, shuffled, to `resultArr`.
    template <class T>
    static std::vector<T>& randomOneGroupToOut(const std::vector<T>& arr, std::vector<T>& resultArr, int index) {
        const int count = static_cast<int>(arr.size());
        std::vector<int> order = getOneGroupIndex(count, count, index);
        for (const int position : order) resultArr.push_back(arr[position]);
        recycle(order);
        return resultArr;
    }

    template <class T>
    static std::vector<T> randomOneGroup(const std::vector<T>& arr, int index) {
        std::vector<T> shuffled;
        randomOneGroupToOut(arr, shuffled, index);
        return shuffled;
    }

private:
    static void recycle(std::vector<int>& positions);
};

}  // namespace cb
