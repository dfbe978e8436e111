/*
 * Pins down the results of the static helpers that the game's code builds on: seeded random
 * streams, table and JSON conversions, easing and vector maths, byte encoding with checksums and
 * ciphers, and object pools. Most expectations are exact numbers or texts, so a change in
 * rounding, draw order or byte order shows up here. The random streams, the easing flag and the
 * pools are state shared between calls, so tests reseed, read or clear them in a fixed order.
 */
#include <cmath>
#include <numeric>

#include <gmock/gmock.h>

#include "framework/bytes/ByteStreamWriter.h"
#include "framework/bytes/BytesReaderExpand.h"
#include "framework/bytes/CRCTools.h"
#include "framework/bytes/RijndaelTools.h"
#include "framework/maths/Equation.h"
#include "framework/maths/NumberUtils.h"
#include "framework/maths/RandomUtis.h"
#include "framework/maths/VectorTools.h"
#include "framework/services/PoolTools.h"
#include "framework/utils/CommonUtil.h"
#include "framework/utils/TableUtils.h"
#include "support/AllocationCounter.h"
#include "support/ConsoleCapture.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// The stream that the Random tests share. They seed it before drawing, because its state outlives
// a single test.
constexpr int stream = 3;

// Random streams

TEST(Random, TheGeneratorStepsFromItsSeed) {
    // A step computes 16807 × (state + 1) mod 2^31 − 1: seed 1 gives 33614, then 16807 × 33615 =
    // 564967305. The second argument is the number of steps already taken.
    RandomUtis::setOneRandomYinzi(1, 0, stream);
    EXPECT_EQ(RandomUtis::yinziGetOriginUint(stream), 33614);  // 16807 × (1 + 1)
    EXPECT_EQ(RandomUtis::yinziGetOriginUint(stream), 564967305);
    EXPECT_EQ(RandomUtis::yinziGetOriginUint(stream), 1380308555);

    RandomUtis::setOneRandomYinzi(1, 0, stream);
    EXPECT_EQ(RandomUtis::getOneRandom(stream), 33614.0f / 2147483648.0f);
    // One draw has been made, so moving to step 2 skips the second one and the next call returns
    // the third number.
    RandomUtis::gotoTargetStep(2, stream);
    EXPECT_EQ(RandomUtis::getUintRandom(stream), 1380308555u);
    // Starting at step 1 skips the first number, just as if it had been drawn.
    RandomUtis::setOneRandomYinzi(1, 1, stream);
    EXPECT_EQ(RandomUtis::yinziGetOriginUint(stream), 564967305);
}

TEST(Random, AWholeNumberDrawMayReachItsUpperBoundOnADrawOfOne) {
    // Its next state is 2147483637, which reads as exactly 1.0 in single precision.
    const int64_t seed = 955615528;
    RandomUtis::setOneRandomYinzi(seed, 0, stream);
    const int64_t next = RandomUtis::yinziGetOriginUint(stream);
    // Floats just below 2^31 lie 128 apart, so a state from 2147483584 (2^31 − 64) upwards rounds
    // to 2^31, and dividing by 2^31 then gives exactly 1.0.
    ASSERT_GE(next, 2147483584);
    RandomUtis::setOneRandomYinzi(seed, 0, stream);
    EXPECT_EQ(RandomUtis::getOneRandom(stream), 1.0f);
    RandomUtis::setOneRandomYinzi(seed, 0, stream);
    // The upper bound comes first. A draw of 1.0 gives 4 + 1.0 × (10 − 4) = 10, while draws below
    // 1.0 stay within 4 to 9, as the loop below checks.
    EXPECT_EQ(RandomUtis::getOneRandomInt(10, 4, stream), 10);

    RandomUtis::setOneRandomYinzi(1, 0, stream);
    for (int draw = 0; draw < 200; ++draw) {
        const int value = RandomUtis::getOneRandomInt(10, 4, stream);
        EXPECT_TRUE(value >= 4 && value <= 9) << value;
    }
}

TEST(Random, AFullOrderIsAPermutationOfOneDrawEach) {
    RandomUtis::setOneRandomYinzi(12345, 0, stream);
    const std::vector<int> order = RandomUtis::getOneGroupIndex(6, 6, stream);
    EXPECT_THAT(order, UnorderedElementsAre(0, 1, 2, 3, 4, 5));
    // The step count proves that six places cost six draws. A different count would shift every
    // later draw from the same stream.
    EXPECT_EQ(RandomUtis::findYinzi(stream)->step, 6);

    const std::vector<std::string> names = {"a", "b", "c"};
    RandomUtis::setOneRandomYinzi(12345, 0, stream);
    EXPECT_THAT(RandomUtis::randomOneGroup(names, stream), UnorderedElementsAre("a", "b", "c"));
    // The out form appends: the item already in the list stays in front and three more follow,
    // which makes four.
    std::vector<std::string> out = {"first"};
    RandomUtis::setOneRandomYinzi(12345, 0, stream);
    RandomUtis::randomOneGroupToOut(names, out, stream);
    EXPECT_EQ(out.front(), "first");
    EXPECT_EQ(out.size(), 4u);
    EXPECT_EQ(RandomUtis::getOneGroupIndex(4, 2, stream).size(), 2u);
}

TEST(Random, TheShuffleDrawsFromOneBelowEachPlace) {
    // Seed 1: the draws are 33614, 564967305 and 1380308555 over 2^31. The first pick draws from 0..1 for the
    // place 2 (so never 2), and so on.
    RandomUtis::setOneRandomYinzi(1, 0, stream);
    const float v1 = 33614.0f / 2147483648.0f, v2 = 564967305.0f / 2147483648.0f;
    // v1 × 2 is about 0.00003 and v2 × 1 about 0.26, so both indices are 0. The picks are 0, then
    // 2 (swapped into its place), then the remaining 1: {0, 2, 1}.
    const int first = static_cast<int>(std::floor(v1 * 2)), second = static_cast<int>(std::floor(v2 * 1));
    std::vector<int> pool = {0, 1, 2};
    std::vector<int> expected = {pool[first]};
    std::swap(pool[first], pool[2]);
    expected.push_back(pool[second]);
    std::swap(pool[second], pool[1]);
    expected.push_back(pool[0]);
    EXPECT_EQ(RandomUtis::getOneGroupIndex(3, 3, stream), expected);

    // A first draw of exactly 1.0 picks the last place itself, which is still in the list.
    RandomUtis::setOneRandomYinzi(955615528, 0, stream);
    // floor(1.0 × 2) = 2, one more than an ordinary first draw can reach.
    EXPECT_EQ(RandomUtis::getOneGroupIndex(3, 3, stream).front(), 2);
}

TEST(Random, WeightsAndAreas) {
    RandomUtis::setOneRandomYinzi(1, 0, stream);
    // With no weight anywhere, the last index is the answer, not -1 or an error.
    EXPECT_EQ(RandomUtis::getOneIndexByWeight(std::vector<float>{0, 0, 0}, stream), 2);
    // A draw of 33614 / 2^31 is tiny: the first position with a weight takes it.
    RandomUtis::setOneRandomYinzi(1, 0, stream);
    EXPECT_EQ(RandomUtis::getOneIndexByWeight(std::vector<float>{0, 3, 1}, stream), 1);

    // Must exist before the call whose error line it captures. Asking for 5 indices out of 3 logs
    // that line and still returns the three there are.
    const ConsoleCapture console;
    RandomUtis::setOneRandomYinzi(7, 0, stream);
    EXPECT_THAT(RandomUtis::getIndexArrByWeight(std::vector<float>{1, 1, 1}, 5, stream), UnorderedElementsAre(0, 1, 2));
    EXPECT_THAT(console.errors,
                ElementsAre("errorTag:RandomError, msg:getIndexArrByWeight  ````  arr长度小于nums！！"));

    RandomUtis::setOneRandomYinzi(9, 0, stream);
    for (int draw = 0; draw < 50; ++draw) {
        // The bounds may come in either order. The last argument sets the rounding: -1 was checked
        // for range only, 0 gives whole numbers and 2 gives hundredths.
        const float any = RandomUtis::getOneRandomFromArea(10, 2, stream, -1);
        EXPECT_TRUE(any >= 2 && any <= 10);
        const float whole = RandomUtis::getOneRandomFromArea(10, 2, stream, 0);
        EXPECT_EQ(whole, std::round(whole));
        const float hundredths = RandomUtis::getOneRandomFromArea(0, 1, stream, 2);
        // Compared with a tolerance, because most hundredths have no exact float value.
        EXPECT_NEAR(hundredths * 100, std::round(hundredths * 100), 1e-3);
    }
}

// JSON and table helpers

TEST(TableHelpers, GridKeysTurnBothWays) {
    // The key is x × 100000 + y: (-2, 3) gives -200000 + 3 = -199997. Turning it back needs y
    // within -49999 to 50000. At the edge, 550000 must read as (5, 50000) and not as (6, -50000).
    const std::pair<std::pair<int, int>, int> cases[] = {
        {{3, -2}, 299998}, {{-2, 3}, -199997}, {{0, 0}, 0}, {{5, 50000}, 550000}, {{-1, -49999}, -149999},
    };
    for (const auto& [cell, key] : cases) {
        EXPECT_EQ(TableUtils::getKeyByPos(cell.first, cell.second), key);
        EXPECT_EQ(TableUtils::getPosByKey(key), (std::array{cell.first, cell.second})) << key;
    }
}

TEST(TableHelpers, CachedConversionsAlwaysMatchTheNodeGiven) {
    const Json first = Json::parse("[1, 2.9, \"3\", \"x\"]");
    const Json second = Json::parse("[7]");
    // 2.9 is cut to 2, the text "3" becomes 3, and a text that is no number becomes 0. The first
    // node is asked for again after the second, so a cache that merely remembered its latest
    // result would fail.
    EXPECT_THAT(TableUtils::getCacheIntArr1(first), ElementsAre(1, 2, 3, 0));
    EXPECT_THAT(TableUtils::getCacheIntArr1(second), ElementsAre(7));
    EXPECT_THAT(TableUtils::getCacheIntArr1(first), ElementsAre(1, 2, 3, 0));
    EXPECT_THAT(TableUtils::getCacheIntArr2(Json::parse("[[1], [2, 3]]")),
                ElementsAre(ElementsAre(1), ElementsAre(2, 3)));
    EXPECT_THAT(TableUtils::getCacheStrArr2(Json::parse("[[\"a\", 1]]")), ElementsAre(ElementsAre("a", "1")));
}

TEST(TableHelpers, JsonValuesAndMerges) {
    // Keys and values alternate in one flat list. The second "a" replaces the value but keeps the
    // key's place, so "a" is still dumped first.
    const Json object = TableUtils::addJsonValue(
        {}, {Value("a"), Value(1), Value("b"), Value("x"), Value("c"), Value(true), Value("a"), Value(2.5)});
    EXPECT_EQ(object.dump(), R"({"a":2.5,"b":"x","c":true})");
    // Changes the object in place. A null value removes its key, and a last key without a value is
    // ignored.
    TableUtils::addJsonValue(object, {Value("b"), Value(), Value("trailing")});
    EXPECT_EQ(object.dump(), R"({"a":2.5,"c":true})");

    const Json into = Json::parse(R"({"o": {"x": 1}, "n": 5, "s": 1})");
    // Objects merge key by key and numbers are replaced, so n goes from 5 to 6. A number that
    // meets an object stays as it was, so s remains 1, while an absent key is added whole.
    TableUtils::deepMerge(into, Json::parse(R"({"o": {"y": 2}, "n": 6, "s": {"z": 1}, "new": {"k": 1}})"));
    EXPECT_EQ(into.dump(), R"({"o":{"x":1,"y":2},"n":6,"s":1,"new":{"k":1}})");

    EXPECT_EQ(TableUtils::mergeJsonArr(Json::parse("[1]"), Json::parse("[2, 3]")).dump(), "[1,2,3]");
    // The end index is exclusive: 1 to 3 takes the items at 1 and 2.
    EXPECT_EQ(TableUtils::jsonArrSlice(Json::parse("[1, 2, 3, 4]"), 1, 3).dump(), "[2,3]");
    // Items are converted before comparing, so the text "2" matches the number 2, and below the
    // number 1 matches the text "1".
    EXPECT_EQ(TableUtils::jsonIntArrIndexOf(Json::parse("[1, \"2\"]"), 2), 1);
    EXPECT_EQ(TableUtils::jsonStringArrIndexOf(Json::parse("[1, \"2\"]"), "1"), 0);
}

TEST(TableHelpers, ListsSliceAndPickAsTold) {
    const std::vector<int> list = {1, 2, 3, 4};
    // Starting at index 1 with a 3 gives three items here, unlike jsonArrSlice, where the 3 is an
    // exclusive end. The last argument picks the order: 1 forwards, 0 backwards. Places beyond the
    // list are filled with zeros.
    EXPECT_THAT(TableUtils::sliceArr(list, 1, 3, 1), ElementsAre(2, 3, 4));
    EXPECT_THAT(TableUtils::sliceArr(list, 1, 3, 0), ElementsAre(4, 3, 2));
    EXPECT_THAT(TableUtils::sliceArr(list, 1, 5, 1), ElementsAre(2, 3, 4, 0, 0));
    // The separator follows the last item too, so a reader that splits on commas gets an empty
    // piece at the end.
    EXPECT_EQ(TableUtils::toArrString(std::vector<int>{1, 2, 3}), "1,2,3,");
    EXPECT_EQ(TableUtils::getIntAOrB({0, 0, 4}), 4);
    // The search starts at index 1, so the 5 at index 0 is passed over. With the further argument
    // of 1 it stops before index 2 and finds nothing.
    EXPECT_EQ(TableUtils::arrIntIndexOf({5, 6, 5}, 5, 1), 2);
    EXPECT_EQ(TableUtils::arrIntIndexOf({5, 6, 5}, 5, 1, 1), -1);
    EXPECT_EQ(TableUtils::getStringAddInt("role", 12), "role12");
    // Equal addresses show that the text is kept and returned by reference, not built anew per
    // call.
    EXPECT_EQ(&TableUtils::getIntToString(-7), &TableUtils::getIntToString(-7));
    EXPECT_EQ(TableUtils::getIntToString(-7), "-7");
}

TEST(TableHelpers, DelegatesGetTheirArgumentsUpToSix) {
    std::vector<size_t> sizes;
    const CommonCallBackN count = [&](const Values& args) { sizes.push_back(args.size()); };
    // Five calls leave four sizes: with seven arguments the delegate is not called at all, rather
    // than called with the first six.
    for (const size_t given : {0, 1, 2, 6, 7}) TableUtils::runDelegateByParams(count, Values(given, Value(1)));
    EXPECT_THAT(sizes, ElementsAre(0, 1, 2, 6));
}

// Points and maths

TEST(Maths, EasedStepsAndAngles) {
    // The result is the step, (10 − 0) × 0.1 = 1, to be taken off the current position. A step
    // smaller than the minimum is raised to it with its sign kept: -0.1 becomes -0.5. When less
    // than the minimum remains, the step is the whole remainder, 0.2, and the move is complete.
    EXPECT_FLOAT_EQ(Equation::easyToTargetPos(10, 0, 0.1f, 0.5f), 1);
    // The flag is static and describes the latest call, so it has to be read before the next one.
    EXPECT_FALSE(Equation::tempEasyComplete);
    EXPECT_FLOAT_EQ(Equation::easyToTargetPos(0, 10, 0.01f, 0.5f), -0.5f);
    EXPECT_FLOAT_EQ(Equation::easyToTargetPos(0.2f, 0, 0.1f, 0.5f), 0.2f);
    EXPECT_TRUE(Equation::tempEasyComplete);
    EXPECT_FLOAT_EQ(Equation::easyToTargetPos(0.5f, 0, 0.1f, 0.5f), 0.5f);  // exactly `min`: not complete
    EXPECT_FALSE(Equation::tempEasyComplete);

    // Differences take the short way round: -170 − 170 = -340, which becomes 20. getAngDis
    // measures from the first angle to the second, so 350 − 10 = 340 becomes -20.
    EXPECT_FLOAT_EQ(Equation::easyToTargetAngle(-170, 170, 1, 0, 1), 20);
    EXPECT_FLOAT_EQ(Equation::getAngDis(10, 350, 1), -20);
    // In radians: 4 is more than π, so a full turn is taken off, leaving about -2.28.
    EXPECT_FLOAT_EQ(Equation::adjustAngle(4), 4 - Equation::MATH2PI);
    // The names are the wrong way round; the values are what the game multiplies by.
    EXPECT_FLOAT_EQ(180 * Equation::RADIANTOANGLE, 3.1415927f);
    EXPECT_FLOAT_EQ(3.1415927f * Equation::ANGLETORADIAN, 180);
}

TEST(Maths, AnArcBetweenEqualHeightsRisesHalfTheTime) {
    // Carries two numbers rather than a point: x is the start speed and y the gravity. After time
    // 1 the height is 8 × 1 − 8 × 1² / 2 = 4, the peak asked for.
    PointExpand speeds;
    Equation::countSpeedByHHT(0, 0, 4, 2, speeds);
    // Up for 1, with gravity −2·4/1² = −8 and a start speed of 8.
    EXPECT_FLOAT_EQ(speeds.y, -8);
    EXPECT_FLOAT_EQ(speeds.x, 8);
}

TEST(Maths, VectorsPointsAndMergedNumbers) {
    // Filled with recognisable values, to show that a vector of length zero leaves the output
    // untouched instead of dividing by zero.
    PointExpand out(7, 8, 9);
    VectorTools::normalize(PointExpand(0, 0, 0), out);
    EXPECT_EQ(out, PointExpand(7, 8, 9));
    VectorTools::normalize(PointExpand(3, 0, 4), out);
    EXPECT_EQ(out, PointExpand(0.6f, 0, 0.8f));
    EXPECT_EQ(VectorTools::pointsDistance({}), 0);
    // The legs are 5 and 1 long, 6 in total. Without a second point there is no leg, so the length
    // is 0.
    const std::vector<PointExpand> path = {PointExpand(0, 0, 0), PointExpand(3, 4, 0), PointExpand(3, 4, 1)};
    EXPECT_EQ(VectorTools::pointsDistance(path), 6);
    EXPECT_EQ(VectorTools::pointsDistance(std::span(path).first(1)), 0);
    EXPECT_EQ(PointExpand(1, 2.5f, -3).toString(), "1_2.5_-3");
    EXPECT_EQ(PointExpand(1.5f, 0, -2).toString(), "1.5_0_-2");

    // The first number is shifted by the digits of the second, which is then added: 12 × 1000 +
    // 345. Zero counts as one digit, so 3 and 0 give 30, and -3 and 7 give -30 + 7 = -23, not -37.
    const std::pair<std::pair<int, int>, int> merges[] = {{{12, 345}, 12345}, {{3, 0}, 30}, {{-3, 7}, -23}};
    for (const auto& [values, merged] : merges) EXPECT_EQ(NumberUtils::mergeInt(values.first, values.second), merged);
}

// Bytes, CRC and AES

TEST(Bytes, NumbersAndTextsRoundTripBigEndian) {
    ByteStreamWriter writer;
    writer.WriteInt(1);
    EXPECT_THAT(writer.GetBuffer(), ElementsAre(0, 0, 0, 1));
    writer.WriteShort(0x12345);  // cut to 16 bits
    writer.WriteBool(true);
    writer.WriteLong(-2);
    writer.WriteFloat(1.5f);
    writer.WriteDouble(-0.25);
    writer.WriteUTF8WithLength("");
    writer.WriteUTF8WithLength("é!");
    // Values must be read in the order and with the widths they were written in, since a wrong
    // width would shift everything after it.
    BytesReaderExpand reader(writer.GetBuffer());
    EXPECT_EQ(reader.ReadInt(), 1);
    EXPECT_EQ(reader.ReadShort(), 0x2345);
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_EQ(reader.ReadLong(), -2);
    EXPECT_EQ(reader.ReadFloat(), 1.5f);
    EXPECT_EQ(reader.ReadDouble(), -0.25);
    // An empty text does not come back as an empty text but as no value, so callers cannot tell
    // the two apart.
    EXPECT_EQ(reader.ReadUTF8WithLength(), std::nullopt);
    EXPECT_EQ(reader.ReadUTF8WithLength(), "é!");
    EXPECT_EQ(reader.ReadInt(), 0);  // past the end: zero bytes
    // A single byte past the end raises, although ReadInt at the same place gives 0.
    EXPECT_THROW(reader.ReadByte(), std::exception);

    writer.Reset();
    EXPECT_TRUE(writer.GetBuffer().empty());
}

TEST(Bytes, ATextTooLongForItsCountRaisesAndWritesNothing) {
    ByteStreamWriter writer;
    writer.WriteByte(9);
    // The count is two bytes and stops at 32767. The length has to be checked before anything is
    // written, otherwise a stray count would follow the 9.
    EXPECT_THROW(writer.WriteUTF8WithLength(std::string(32768, 'a')), std::exception);
    EXPECT_THAT(writer.GetBuffer(), ElementsAre(9));
    writer.WriteUTF8WithLength(std::string(32767, 'a'));
    EXPECT_EQ(writer.GetBuffer().size(), 1u + 2 + 32767);
}

TEST(Bytes, CrcTextsHaveTenDigits) {
    // A sum below a billion has 1000000000 added: 891568578 becomes 1891568578. The sum for
    // "123456789" is 3421780262, already ten digits, and stays as it is.
    EXPECT_EQ(CRCTools::GetCRC32(bytesOf("abc")), 1891568578u);  // 0x352441C2 raised past a billion
    EXPECT_EQ(CRCTools::GetCRC32(bytesOf("abc"), 0), 1000000000u);
    EXPECT_EQ(CRCTools::GetCRC32(bytesOf("123456789")), 0xCBF43926u);
}

TEST(Bytes, AesRoundTripsAndRefusesEmptyTexts) {
    const std::string key = "0123456789abcdef";
    EXPECT_EQ(RijndaelTools::AesEncrypt("", key), std::nullopt);
    EXPECT_EQ(RijndaelTools::AesDecrypt("", key), std::nullopt);
    // The lengths cover the padding cases: less than a block, exactly 16 bytes, and several blocks
    // with multi-byte characters.
    for (const std::string text : {"a", "exactly sixteen!", "中文 and more than one block of text"}) {
        const OptionalText cipher = RijndaelTools::AesEncrypt(text, key);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(RijndaelTools::AesDecrypt(*cipher, key), text);
    }
    // A key of the wrong length raises, whereas an empty text merely gives no value.
    EXPECT_THROW(RijndaelTools::AesEncrypt("x", "short"), std::exception);

    const RijndaelTools blocks(Bytes(16, 1), Bytes(16, 2));
    const Bytes plain(32, 7);
    // The block form adds no padding: 32 bytes in, 32 bytes out. The 5 handed to Decrypt does not
    // shorten the result either.
    const Bytes cipher = blocks.Encrypt(plain);
    EXPECT_EQ(cipher.size(), 32u);
    EXPECT_EQ(blocks.Decrypt(cipher, 5), plain);
}

TEST(Bytes, Md5DigestsAreUpperCaseHex) {
    EXPECT_EQ(CommonUtil::EncodingToMd5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(CommonUtil::EncodingToMd5ByByte(bytesOf("abc")), "900150983CD24FB0D6963F7D28E17F72");
}

// Pools

TEST(Pools, TheLastPutInComesOutFirst) {
    PoolTools::cacheItem("k", Value("A"));
    PoolTools::cacheItem("k", Value("B"));
    EXPECT_EQ(PoolTools::getItem("k"), Value("B"));
    EXPECT_EQ(PoolTools::getItem("k"), Value("A"));
    EXPECT_TRUE(PoolTools::getItem("k").isNull());
    EXPECT_TRUE(PoolTools::getItem("never").isNull());
    // getItem gives null both for an emptied pool and for one that never existed. getItems tells
    // them apart: nullptr means no such pool.
    EXPECT_EQ(PoolTools::getItems("never"), nullptr);

    std::vector<int> list = PoolTools::getOrCreateOneList<int>();
    list.assign({1, 2, 3});
    PoolTools::cacheOneList(list);
    // A list put back with three numbers comes out empty, so the next user need not clear it.
    EXPECT_TRUE(PoolTools::getOrCreateOneList<int>().empty());
}

TEST(Pools, PuttingBackEverythingThatAPoolMadeAllocatesNothing) {
    struct Record : Object {};
    // Starts from an empty pool. As `out` holds on to its records, the loop below cannot be handed
    // one twice and makes 100 new ones.
    PoolTools::clearOnePool("records");
    std::vector<std::shared_ptr<Record>> out;
    for (int i = 0; i < 100; ++i) out.push_back(PoolTools::getOrMakeShared<Record>("records"));
    // Created after the records, so it counts only what cacheItem allocates. A count of 0 means
    // that the pool got its room while making them.
    const AllocationCounter allocations;
    for (const std::shared_ptr<Record>& record : out) PoolTools::cacheItem("records", record);
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_EQ(PoolTools::getItems("records")->size(), 100u);
    PoolTools::clearAllCache();
}

TEST(Pools, ClearingForNewTablesKeepsOnlyPoolsThatStartWithAKeptObject) {
    struct Kept : Object, PoolTools::KeptWithoutConfig {};
    struct Plain : Object {};
    const auto kept = std::make_shared<Kept>();
    const auto plain = std::make_shared<Plain>();
    // The first object decides for its whole pool: "views" begins with a kept one and keeps the
    // plain one too, while "mixed" begins with a plain one and loses both.
    PoolTools::cacheItem("views", kept);
    PoolTools::cacheItem("views", plain);
    PoolTools::cacheItem("mixed", plain);
    PoolTools::cacheItem("mixed", kept);
    PoolTools::setCacheValue("tag", "1");
    PoolTools::clearAllCfgCache();
    ASSERT_TRUE(PoolTools::getItems("views"));
    EXPECT_EQ(PoolTools::getItems("views")->size(), 2u);
    // The pool is emptied but not removed, so getItems still returns a list here. After
    // clearAllCache at the end it returns nullptr.
    EXPECT_TRUE(PoolTools::getItems("mixed")->empty());
    EXPECT_TRUE(PoolTools::getCacheVale("tag").isNull());

    PoolTools::cacheItem("views-a", plain);
    PoolTools::cacheItem("b-views", plain);
    // Matches the tag anywhere in a pool's name, so "b-views" is emptied as well as "views".
    PoolTools::clearByContainerTag("views");
    EXPECT_TRUE(PoolTools::getItems("views")->empty());
    EXPECT_TRUE(PoolTools::getItems("b-views")->empty());
    PoolTools::clearAllCache();
    EXPECT_EQ(PoolTools::getItems("views"), nullptr);
}

}  // namespace
}  // namespace cb
