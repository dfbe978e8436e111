/*
 * Writes a small game to files and table rows, boots the application on it and records what its
 * battles report. SetUp lays down all the content first, then boots, then calls setUpStage, which
 * needs the booted scene roots. From there, callbacks and script events fill `reports` and
 * `events`, which reportsOf and eventsOf filter. Battles start through tryEnterBattle, which keeps
 * the controller that battle(), car() and spawnMonster work on, so a battle must be entered before
 * these are used.
 */
#include "battle/BattleFixture.h"

#include <stdexcept>

#include <fmt/format.h>

#include "battle/world/waves/RefreshControler.h"
#include "engine/core/Files.h"
#include "engine/scene/Scene.h"
#include "framework/config/ConfigManager.h"
#include "framework/resources/ResourceConst.h"
#include "framework/services/MessageManager.h"
#include "view/screen/DevicePerformanceUtil.h"

namespace cb {

namespace {

// Tables whose rows sit under two keys, such as stage and then level in "Level". addTables passes
// this on to setRows as its last argument, so a new table of this shape in tables.json has to be
// listed here too.
constexpr std::array twoKeyTables = {"Level",    "LevelWave", "SkillUpdate",  "Equip",
                                     "HeroStar", "Castle",    "HeroLocation", "SoldierLocation"};

// The formation's slot "1" holds "car", a key into the outer "heros" and not a hero id; the id is
// the "heroId" there. The seed is fixed, so each battle starts from the same one unless a test
// changes it.
constexpr std::string_view usualDescription = R"({
    "stageId": 1, "levelId": 1,
    "formation": {"heros": {"1": "car"}},
    "heros": {"car": {"heroId": "1001", "level": 1, "star": 1}},
    "userData": {}, "rogueData": {"seed": 7}})";

Json readJson(const char* path) {
    return Json::parse(readFile(std::filesystem::path(SOURCE_DIR) / path).value());
}

/// A WAV file of two silent samples.
std::string silence() {
    using namespace std::string_literals;
    // The `s` suffix keeps the whole length. As a plain C string the text would end at its first
    // zero byte, right after the RIFF size begins. The data length of 4 goes with the four zero
    // bytes that follow it, two per sample.
    return "RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x22\x56\0\0\x44\xac\0\0\2\0\x10\0data\4\0\0\0\0\0\0\0"s;
}

}  // namespace

void BattleFixture::SetUp() {
    addContent("tests/battle/content");
    addTables();
    addModels();
    addImages();
    for (const std::string_view sound : {SoundConst::hit_monster, SoundConst::car_addhp, SoundConst::citie_xishou,
                                         SoundConst::hedan_baozha, SoundConst::get_exp, SoundConst::levelup,
                                         SoundConst::get_gold, SoundConst::died_hit, SoundConst::died_normal}) {
        addSound(sound);
    }
    // Runs after the usual content and before boot, so the application starts with a test's own
    // files already in place.
    addOwnContent();
    boot();
    setUpStage();
}

void BattleFixture::setUpStage() {
    DevicePerformanceUtil::initScreenAdapter(640, 1136, 0, 0);
    // sceneRoot has to exist by now, which is why this follows boot().
    container = &Scene::create("battleCtn", Scene::find("stageRoot/sceneRoot"));
    // The innermost call runs first, giving battleCtn/battleScene/scene/bgctn.
    Scene::create("bgctn", &Scene::create("scene", &Scene::create("battleScene", container.get())));

    // Both callbacks hold a copy of this lambda, since the local one is gone once setUpStage
    // returns. onReport gets the parameter and not the element of `reports`, because a reaction
    // that causes another report may make the vector move its elements.
    const auto record = [this](const Report& report) {
        reports.push_back(report);
        onReport(report);
    };
    BattleSceneManager::otherUICallBack = [record](int code, int a, int b, int c) { record({code, a, b, c}); };
    // This callback carries one number fewer, so `c` is 0. The hero is what tells its reports from
    // those of otherUICallBack, where it stays null.
    BattleSceneManager::heroUICallBack = [record](InstanceHero* hero, int code, int a, int b) {
        record({code, a, b, 0, hero});
    };
    MessageManager::tsDelegate = [this](const std::string& name, const OptionalText& payload) {
        // A payload may be JSON text wrapped in a JSON string, and is then parsed twice:
        // "{\"a\":1}" with its quotes ends as the object {"a":1}. A missing payload is parsed as
        // empty text.
        const Json parsed = Json::tryParse(payload.value_or(""));
        events.push_back({name, parsed.isString() ? Json::tryParse(parsed.asString()) : parsed});
    };
}

void BattleFixture::addTables() {
    const Json tables = readJson("tests/battle/tables.json");
    for (int i = 0; i < tables.size(); ++i) {
        setRows(tables.keyAt(i), tables[i].dump(), contains(twoKeyTables, tables.keyAt(i)));
    }
    addFile("bundles/scriptab/Assets/Scripts/configs/globalCfgs.json", ConfigManager::GlobalConfigMap.dump());
}

void BattleFixture::addModels() {
    const Json folders = readJson("tests/battle/models.json");
    for (int folder = 0; folder < folders.size(); ++folder) {
        const Json models = folders[folder];
        for (int i = 0; i < models.size(); ++i) addModel(folders.keyAt(folder), models.keyAt(i), models[i].dump());
    }
}

void BattleFixture::addImages() {
    addImage("img_common", "Assets/Images/dot");

    // The atlas itself is an empty object; its sprites are separate images in the same folder.
    // "shadowicon/shadowicon" thus puts shadow_tuoyuan.svg into Assets/Images/shadowicon.
    const auto addAtlas = [this](const char* bundle, const char* atlas, const std::vector<std::string>& sprites) {
        const std::filesystem::path path = fmt::format("Assets/Images/{}.spriteatlas", atlas);
        addFile(std::filesystem::path("bundles") / bundle / path, "{}");
        for (const std::string& sprite : sprites) addImage(bundle, (path.parent_path() / sprite).string());
    };
    addAtlas("img_shadowicon", "shadowicon/shadowicon", {"shadow_tuoyuan"});
    addAtlas("img_itemicon", "itemicon/itemicon", {"item_icon_11"});

    std::vector<std::string> frames, glyphs;
    for (const char* label : {"idle", "move", "dead"}) {
        // Frame numbers have a gap: each label has frames 0 and 2 but no 1.
        for (const int frame : {0, 2}) frames.push_back(fmt::format("monster_test_{}_{}", label, frame));
    }
    addAtlas("img_sequenceframes", "sequenceframes/role/mergeRole", frames);
    for (const char* style : {"common", "baoji"}) {
        glyphs.push_back(fmt::format("battle_txt_{}", style));
        for (int digit = 0; digit <= 9; ++digit) glyphs.push_back(fmt::format("battle_txt_{}_{}", style, digit));
    }
    addAtlas("img_txticon", "txticon/txticon", glyphs);

    for (const char* fence : {"side_1", "side_ci_2", "up_1", "up_ci_2"}) {
        addImage("img_fenceicon", fmt::format("Assets/Images/fenceicon/{}", fence));
    }
}

void BattleFixture::addModel(std::string_view folder, std::string_view name, std::string_view templateJson) {
    const std::string type = "m_" + toLower(folder);
    // The bundle is named after the model for single-model types and after the folder for others.
    // For monster_test_physics in "Role" that is m_monster_test_physics or m_role. Only the bundle
    // name is lowered; the path inside keeps its case.
    const std::string bundle = ResourceConst::IsSingleModel(type) ? "m_" + toLower(name) : type;
    addFile(fmt::format("bundles/{}/Assets/Model3d/{}/Prefabs/{}.template", bundle, folder, name), templateJson);
}

void BattleFixture::addSummonBody() {
    addModel("Role", "monster_test_physics",
             R"({"components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.3}]})");
}

void BattleFixture::addImage(std::string_view bundle, std::string_view path) {
    addFile(fmt::format("bundles/{}/{}.svg", bundle, path),
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
            R"(<circle cx="20" cy="20" r="20" fill="#fff"/></svg>)");
}

void BattleFixture::addSound(std::string_view name) {
    // The WAV bytes go under an .mp3 name.
    addFile(fmt::format("bundles/soundab/Assets/Sound/{}.mp3", name), silence());
}

Json BattleFixture::describeBattle(std::string_view changesJson) {
    const Json description = Json::parse(usualDescription);
    // `description` is const, yet the merge changes the value it refers to. It is parsed anew on
    // each call, so one test's changes don't reach the next description.
    TableUtils::deepMerge(description, Json::parse(changesJson));
    return description;
}

BattleLogicalControler* BattleFixture::tryEnterBattle(const Json& description) {
    BattleLogicalControler* entered =
        BattleSceneManager::enterBattle(description.dump(), container.get(), Scene::findRoot("uiRoot"));
    // A failed start leaves the previous controller in place, so battle() still gives the earlier
    // battle.
    if (entered) _battle = entered;
    return entered;
}

BattleLogicalControler& BattleFixture::enterBattle(std::string_view changesJson) {
    if (!tryEnterBattle(describeBattle(changesJson))) throw std::runtime_error("the battle did not start");
    return *_battle;
}

InstanceLogical& BattleFixture::spawnMonster(float x, float z, std::string_view id) {
    RefreshControler& waves = *battle().refreshControler;
    const bool isBoss = BattleFunc::instance().isMonsterBoss(id);
    InstanceLogical* monster =
        waves.showRole(Json::object({{"id", id},
                                     {"data", battle().objControler->getMonsterData(id, noBonusAttrId)},
                                     {"lifeType", isBoss ? BattleConst::LIFE_BOSS : BattleConst::LIFE_MONSTER},
                                     {"camp", BattleConst::camp_enemy},
                                     {"x", x},
                                     {"z", z},
                                     {"wave", waves.currentWave}}));
    if (!monster) throw std::runtime_error("the monster did not appear");
    return *monster;
}

std::vector<BattleFixture::Report> BattleFixture::reportsOf(int code) const {
    // Filters a copy, so `reports` stays whole and the order of arrival is kept.
    std::vector<Report> found = reports;
    std::erase_if(found, [code](const Report& report) { return report.code != code; });
    return found;
}

std::vector<Json> BattleFixture::eventsOf(std::string_view name) const {
    std::vector<Json> payloads;
    for (const ScriptEvent& event : events) {
        if (event.name == name) payloads.push_back(event.payload);
    }
    return payloads;
}

}  // namespace cb
