#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numeric>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Delegate.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Lists.h"
#include "engine/core/LiveList.h"
#include "engine/core/Numbers.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/SpareBlocks.h"
#include "engine/core/Value.h"
#include "support/AllocationCounter.h"

namespace cb {
namespace {

using testing::ElementsAre;

TEST(Json, KeepsKeyOrderAndPrintsWholeNumbersPlainly) {
    const std::string text = R"({"z":1,"a":[0.5,-3,10000000000,true,null],"m":"车\n\"\\"})";
    const Json json = Json::parse("\xEF\xBB\xBF" + text);
    EXPECT_EQ(json.dump(), text);
    json.set("z", 2.0);
    json.remove("a");
    json.set("a", "12");
    EXPECT_EQ(json.keyAt(0), "z");
    EXPECT_EQ(json.keyAt(2), "a");
    EXPECT_EQ(json["a"].asInt(), 12);
    EXPECT_EQ(json["z"].asString(), "2");
}

TEST(Json, ReadingAMissingKeyStoresItsDefaultButFindingDoesNot) {
    const Json json = Json::object();
    EXPECT_EQ(json.find("found").asInt(), 0);
    EXPECT_EQ(json["text"].asString(), "");
    EXPECT_EQ(json["count"].asInt(), 0);
    json["list"].asArray().push(1);
    EXPECT_EQ(json.dump(), R"({"count":0,"list":[1]})");
}

TEST(Json, APlainMemberWrittenAnewTakesTheValueInPlaceUnlessAHandleSharesIt) {
    const Json record = Json::object({{"id", "effect_monster_die"}, {"index", 1}, {"canMove", false}});
    const Json held = record.find("index");
    {
        const AllocationCounter allocations;
        record.set("id", "effect_monster_hit");  // no longer than the text before
        record.set("canMove", true);
        record.set("canMove", 0.5);
        EXPECT_EQ(allocations.count(), 0u);
    }
    record.set("index", 2);
    EXPECT_EQ(held.asInt(), 1);
    record.set("canMove", std::string("no"));
    record["extra"].set("n", 5);
    EXPECT_EQ(record.dump(), R"({"id":"effect_monster_hit","index":2,"canMove":"no","extra":{"n":5}})");
}

TEST(Json, RefusesMalformedAndVeryDeepTexts) {
    for (const std::string& text :
         {std::string(), std::string("{\"a\":"), std::string("[1,]"), std::string("1 2"), std::string("\"\xFF\""),
          std::string(1000000, '['), std::string("{\"a\":1}\0{\"b\":", 13), std::string("[\"a\0\"]", 6)}) {
        std::string error;
        EXPECT_TRUE(Json::tryParse(text, &error).isNull());
        EXPECT_NE(error, "") << text.substr(0, 10);
        EXPECT_THROW(Json::parse(text), JsonError);
    }
}

/// The parsing cases of a copy of the JSON test suite: the folder that `JSON_TEST_SUITE` names, else a
/// `JSONTestSuite` folder beside the project or up to two folders below the one that holds it. None: nothing to test.
std::filesystem::path jsonTestSuiteCases() {
    namespace fs = std::filesystem;
    if (const char* named = std::getenv("JSON_TEST_SUITE")) return fs::path(named) / "test_parsing";
    const fs::path cases = "JSONTestSuite/test_parsing";
    std::error_code error;
    std::vector<fs::path> level{fs::path(SOURCE_DIR).parent_path()};
    for (int depth = 0; depth <= 2; ++depth) {
        std::vector<fs::path> below;
        for (const fs::path& place : level) {
            if (fs::is_directory(place / cases, error)) return place / cases;
            for (const fs::directory_entry& entry : fs::directory_iterator(place, error)) {
                if (entry.is_directory(error)) below.push_back(entry.path());
            }
        }
        level = std::move(below);
    }
    return {};
}

/// The JSON test suite's parsing cases, where a copy of it is found: every y_ text is taken, every n_ text refused,
/// and an i_ text may go either way; what is taken prints a text that parses back the same.
TEST(Json, TakesTheConformanceSuitesValidTextsAndRefusesItsInvalidOnes) {
    const std::filesystem::path folder = jsonTestSuiteCases();
    if (folder.empty() || !std::filesystem::is_directory(folder)) GTEST_SKIP() << "no copy of the JSON test suite";
    std::map<std::string, std::array<int, 2>> counts;  // by the name's first letter: refused, taken
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        const std::optional<std::string> text = readFile(entry.path());
        ASSERT_TRUE(text) << name;
        std::string error;
        const Json json = Json::tryParse(*text, &error);
        const bool taken = error.empty();
        ++counts[name.substr(0, 1)][taken];
        if (name.starts_with("y_")) {
            EXPECT_TRUE(taken) << name << ": " << error;
        } else if (name.starts_with("n_")) {
            EXPECT_FALSE(taken) << name;
        }
        if (taken) {
            EXPECT_EQ(Json::parse(json.dump()).dump(), json.dump()) << name;
        }
    }
    for (const auto& [kind, count] : counts) {
        testing::Test::RecordProperty(kind + "_taken", count[1]);
        testing::Test::RecordProperty(kind + "_refused", count[0]);
    }
    EXPECT_GT(counts["y"][1], 0);
    EXPECT_GT(counts["n"][0], 0);
}

TEST(Numbers, ConversionsAreDefinedEverywhere) {
    EXPECT_EQ(toInt(std::nan("")), 0);
    EXPECT_EQ(toInt(1e30), INT32_MAX);
    EXPECT_EQ(toInt<int64_t>(-1e30), INT64_MIN);
    EXPECT_EQ(toInt(-1.9), -1);
    EXPECT_THAT((std::array{roundToInt(0.5), roundToInt(1.5), roundToInt(-2.5)}), ElementsAre(0, 2, -2));
    for (const char* text : {"", "1x", "1.5", "99999999999"}) EXPECT_FALSE(parseInt(text)) << text;
    EXPECT_FALSE(parseDouble("nan"));
}

TEST(OrderedMap, StaysInInsertionOrderThroughGrowthAndRemoval) {
    OrderedMap<int, int> map;
    for (int key = 100; key > 0; --key) map[key] = key * key;
    for (int key = 3; key < 100; ++key) map.erase(key);
    map[50] = 5;
    std::vector<int> values;
    for (const auto& [key, value] : map) values.push_back(map.valueOr(key));
    EXPECT_THAT(values, ElementsAre(10000, 4, 1, 5));
}

TEST(LiveList, KeepsEachRecordBesideItsMemberThroughGapsAndAWalkThatFetchesAhead) {
    // Each record holds its member's number tenfold, so that a record that strayed from its member shows.
    struct Record {
        int tenfold = 0;
        int visits = 0;
    };
    constexpr int count = 40;
    constexpr size_t ahead = 3;
    std::vector<int> members(count);
    std::vector<LiveSlot> slots(count);
    LiveList<int, Record> list;
    for (int i = 0; i < count; ++i) list.add(members[i] = i, slots[i], {.tenfold = 10 * i});
    // Enough leave that the next to join closes the gaps, which moves the records along with their members.
    for (int i = 0; i < count; i += 2) list.remove(slots[i]);
    list.remove(slots[1]);
    list.add(members[1], slots[1], {.tenfold = 10});
    for (int i = 0; i < count; ++i) {
        if (slots[i].listed()) {
            EXPECT_EQ(list.beside(slots[i]).tenfold, 10 * i) << i;
        }
    }

    std::vector<std::string> events;
    list.forEachFetchingAhead<ahead>(
        [&](int& member, Record& record) {
            events.push_back(std::to_string(member));
            EXPECT_EQ(record.tenfold, 10 * member);
            ++record.visits;
            if (member == 19) list.remove(slots[23]);  // one already asked for, which must not be visited
        },
        [&](const Record& record) { events.push_back("fetch" + std::to_string(record.tenfold / 10)); });

    std::vector<int> visits;
    for (const std::string& event : events) {
        if (std::isdigit(event[0])) visits.push_back(std::stoi(event));
    }
    std::vector<int> expected;
    for (int i = 3; i < count; i += 2) {
        if (i != 23) expected.push_back(i);
    }
    expected.push_back(1);
    EXPECT_EQ(visits, expected);
    const auto at = [&](const std::string& event) { return std::ranges::find(events, event) - events.begin(); };
    // Each member is asked for `ahead` places before its visit: as many visits lie between, less the one let go.
    for (size_t i = ahead; i < expected.size(); ++i) {
        const int member = expected[i];
        const auto fetched = at("fetch" + std::to_string(member)), visited = at(std::to_string(member));
        const auto visitsBetween = std::count_if(events.begin() + fetched, events.begin() + visited,
                                                 [](const std::string& e) { return std::isdigit(e[0]); });
        const bool isPastTheGone = member > 23 && member <= 23 + 2 * static_cast<int>(ahead);
        EXPECT_EQ(visitsBetween, static_cast<int>(ahead) - (isPastTheGone ? 1 : 0)) << member;
    }
    for (int gone = 0; gone < count; gone += 2) EXPECT_EQ(at("fetch" + std::to_string(gone)), std::ssize(events));
    for (const int member : expected) EXPECT_EQ(list.beside(slots[member]).visits, 1) << member;
}

/// Walks the list 0 to `size` - 1 plainly and fetching ahead, with a visit that may change the list, and checks that
/// the fetching walk visits as the plain one does, fetches only elements still in the list, and fetches each stage of
/// the `checked` elements in turn before their visit. Gives the plain walk's visits.
template <class PlainWalk, class FetchingWalk, class Change>
std::vector<std::string> expectAFetchingWalkLikeAPlainOne(int size, PlainWalk plainWalk, FetchingWalk fetchingWalk,
                                                          Change change, std::initializer_list<int> checked) {
    const auto walk = [&](auto&& walker) {
        std::vector<int> list(size);
        std::iota(list.begin(), list.end(), 0);
        std::vector<std::string> events;
        walker(list, events, [&](int element) {
            events.push_back(std::to_string(element));
            change(list, element);
        });
        return events;
    };
    const auto plain = walk([&](auto& list, auto&, auto visit) { plainWalk(list, visit); });
    const auto fetching = walk([&](auto& list, auto& events, auto visit) {
        fetchingWalk(list, visit, [&](int element, int stage) {
            EXPECT_TRUE(contains(list, element)) << element;
            events.push_back(std::to_string(element) + "@" + std::to_string(stage));
        });
    });

    std::vector<std::string> visits;
    std::ranges::copy_if(fetching, std::back_inserter(visits),
                         [](const std::string& e) { return e.find('@') == std::string::npos; });
    EXPECT_EQ(visits, plain);
    const auto at = [&](const std::string& event) { return std::ranges::find(fetching, event) - fetching.begin(); };
    for (const int element : checked) {
        const auto visit = at(std::to_string(element));
        EXPECT_LT(at(std::to_string(element) + "@0"), at(std::to_string(element) + "@1")) << element;
        EXPECT_LT(at(std::to_string(element) + "@1"), at(std::to_string(element) + "@2")) << element;
        EXPECT_LT(at(std::to_string(element) + "@2"), visit) << element;
    }
    return plain;
}

TEST(Lists, WalksThatFetchAheadVisitAsPlainOnesAndFetchEachStageInTurnBeforeTheVisit) {
    // Backward, a visit that takes its element and the eight below it out of the list, as a blast may take a crowd's:
    // the walk then passes indices that are gone and meets again elements that it has visited, as a plain one does.
    expectAFetchingWalkLikeAPlainOne(
        20, [](auto& list, auto visit) { walkBackward(list, visit); },
        [](auto& list, auto visit, auto fetch) { walkBackwardFetchingAhead<3, 2>(list, visit, fetch); },
        [](std::vector<int>& list, int element) {
            if (element == 16) std::erase_if(list, [](int e) { return e >= 8 && e <= 16; });
        },
        {7, 5, 2});
    // Forward, a visit that appends two elements once: both walks go on to them, and no fetch reads past the end.
    const std::vector<std::string> visits = expectAFetchingWalkLikeAPlainOne(
        10, [](auto& list, auto visit) { walkForward(list, visit); },
        [](auto& list, auto visit, auto fetch) { walkForwardFetchingAhead<3, 2>(list, visit, fetch); },
        [](std::vector<int>& list, int element) {
            if (element == 4) list.insert(list.end(), {10, 11});
        },
        {6, 9, 11});
    EXPECT_EQ(visits.size(), 12);
}

TEST(SpareLists, ALongListGivenBackUnderShortOnesServesWhatNeedsItsRoomAndAListThatOutgrowsItsOwnKeepsItsOrder) {
    struct Cell {
        int value = 0;
        bool operator==(const Cell&) const = default;
    };
    using Spare = SpareLists<Cell>;
    std::vector<Cell> longer(40), shorter(3), shortest(1);
    const Cell* const longStorage = longer.data();
    const Cell* const shortStorage = shorter.data();
    Spare::giveBack(longer);
    Spare::giveBack(shorter);
    Spare::giveBack(shortest);

    std::vector<Cell> list = Spare::take(2);  // the short one, given back last of those that fit
    EXPECT_EQ(list.data(), shortStorage);
    list.assign({{1}, {2}, {3}});
    {
        const AllocationCounter allocations;
        Spare::reserve(list, 30);
        EXPECT_EQ(allocations.count(), 0u);
    }
    EXPECT_EQ(list.data(), longStorage);
    EXPECT_EQ(list, (std::vector<Cell>{{1}, {2}, {3}}));
    // Its own storage went back, on top of the shortest.
    std::vector<Cell> next = Spare::take();
    EXPECT_EQ(next.data(), shortStorage);
    EXPECT_TRUE(next.empty());

    // With no list as long, it grows to at least twice its room, and a taker of such a length gets the last one given
    // back: the storage that it outgrew.
    list.resize(40);
    list.front().value = 7;
    Spare::reserve(list, 41);
    EXPECT_GE(list.capacity(), 80u);
    EXPECT_EQ(list.size(), 40u);
    EXPECT_EQ(list.front().value, 7);
    EXPECT_EQ(Spare::take(1000).data(), longStorage);

    // A snapshot made in a scratch list takes a spare list with room for it, though a shorter one was given back last.
    Spare::giveBack(list);
    Spare::giveBack(next);
    const std::vector<Cell> items(20, Cell{5});
    const AllocationCounter allocations;
    {
        const ScratchList<Cell> snapshot(items);
        EXPECT_EQ(snapshot, items);
    }
    EXPECT_EQ(allocations.count(), 0u);
}

TEST(SpareBlocks, BlocksSetAsideServeTheirTakersWithoutAllocatingAndAreNotSetAsideTwice) {
    constexpr size_t bytes = (size_t{3} << 20) + 5;  // of a size that nothing else here takes
    SpareBlocks::setAside(bytes, 3);
    SpareBlocks::setAside(bytes, 3);
    std::vector<void*> taken;
    taken.reserve(4);
    {
        const AllocationCounter allocations;
        for (int i = 0; i < 3; ++i) taken.push_back(SpareBlocks::take(bytes));
        EXPECT_EQ(allocations.count(), 0u);
    }
    const AllocationCounter allocations;
    taken.push_back(SpareBlocks::take(bytes));
    EXPECT_EQ(allocations.count(), 1u);
    for (void* block : taken) SpareBlocks::giveBack(block);
}

struct Counter : Object {
    void up() { ++count; }
    void down() { --count; }
    int count = 0;
};

TEST(Handles, AndDelegatesGoQuietWithTheirObjectThoughItsSlotIsReused) {
    auto counter = std::make_unique<Counter>();
    const Handle<Counter> handle = counter.get();
    const Value value = counter.get();
    const Delegate<void(int)> up = {counter.get(), &Counter::up};
    EXPECT_EQ(up, (Delegate<void(int)>{counter.get(), &Counter::up}));
    EXPECT_NE(up, (Delegate<void(int)>{counter.get(), &Counter::down}));

    counter.reset();
    counter = std::make_unique<Counter>();
    up(1);
    EXPECT_FALSE(handle || up || !value.isNull());
    EXPECT_EQ(counter->count, 0);
}

TEST(Event, ListenersMayComeAndGoWhileItIsSent) {
    Counter removed, added;
    Event<> event;
    event.add([&] {
        event.remove({&removed, &Counter::up});
        event.add({&added, &Counter::up});
    });
    event.add({&removed, &Counter::up});
    event();
    EXPECT_EQ(removed.count + added.count, 0);
    event();
    EXPECT_EQ(added.count, 1);
}

}  // namespace
}  // namespace cb
