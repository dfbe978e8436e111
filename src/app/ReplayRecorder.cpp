/*
 * Records a battle by standing between the game and its scripts. At the start of each frame
 * `interpose` puts the recorder's delegates into the three callback slots and remembers the
 * scripts' own. During the frame the handlers add to `_line` and pass each call on, and at its end
 * `writeFrame` writes the line with the positions and empties it.
 */
#include "app/ReplayRecorder.h"

#include <bit>

#include <fmt/format.h>

#include "battle/core/BattleLogicalControler.h"
#include "battle/units/layers/InstanceBasic.h"
#include "engine/Engine.h"
#include "engine/core/Time.h"

namespace cb {

ReplayRecorder::ReplayRecorder(const std::filesystem::path& file, int drawEvery)
    : _file(std::fopen(file.c_str(), "w")),
      _drawEvery(drawEvery),
      _heroReports(this, &ReplayRecorder::onHeroReport),
      _reports(this, &ReplayRecorder::onReport),
      _events(this, &ReplayRecorder::onEvent) {
    // Thrown before the frame hooks are added: no destructor runs after this, so a hook would be
    // left pointing to a dead object.
    if (!_file) throw EngineError(fmt::format("cannot write {}", file.string()));
    Engine::frameBegan.add({this, &ReplayRecorder::interpose});
    Engine::frameEnded.add({this, &ReplayRecorder::writeFrame});
}

ReplayRecorder::~ReplayRecorder() {
    Engine::frameBegan.remove({this, &ReplayRecorder::interpose});
    Engine::frameEnded.remove({this, &ReplayRecorder::writeFrame});
    std::fclose(_file);
}

void ReplayRecorder::interpose() {
    const auto putFirst = [](auto& slot, const auto& ours, auto& theirs) {
        // Without this test a slot already taken would be saved as the scripts' own, and a report
        // would then call itself without end.
        if (slot == ours) return;
        theirs = slot;
        slot = ours;
    };
    putFirst(BattleSceneManager::heroUICallBack, _heroReports, _scriptHeroReports);
    putFirst(BattleSceneManager::otherUICallBack, _reports, _scriptReports);
    putFirst(MessageManager::tsDelegate, _events, _scriptEvents);
}

void ReplayRecorder::writeFrame() {
    // With 10, frames 10, 20, 30 are drawn. The first test also keeps 0 away from the remainder.
    if (_drawEvery > 0 && Time::frameCount % _drawEvery == 0) Engine::capture();
    BattleLogicalControler* battle = BattleSceneManager::controler;
    // Outside a battle a frame is still written if something was reported, with -1 as its logic
    // frame.
    if (!battle && _line.empty()) return;

    // Frame 120, logic frame 57, one report and object 8 at (1, 0, -2) give "120 57 r3:1,2,0 |
    // 8:3f800000,00000000,c0000000".
    fmt::print(_file, "{} {}{} |", Time::frameCount, battle ? battle->updateCount : -1, _line);
    _line.clear();
    for (const InstanceBasic* instance : battle ? battle->getAllInstanceArr() : std::vector<InstanceBasic*>{}) {
        const PointExpand& pos = instance->pos;
        fmt::print(_file, " {}:{:08x},{:08x},{:08x}", instance->dataId, std::bit_cast<uint32_t>(pos.x),
                   std::bit_cast<uint32_t>(pos.y), std::bit_cast<uint32_t>(pos.z));
    }
    std::fputc('\n', _file);
}

void ReplayRecorder::onHeroReport(InstanceHero* hero, int code, int a, int b) {
    // Noted before it is passed on, so anything the scripts set off in reply stands after it in
    // the line.
    _line += fmt::format(" h{}:{},{}", code, a, b);
    _scriptHeroReports(hero, code, a, b);
}

void ReplayRecorder::onReport(int code, int a, int b, int c) {
    _line += fmt::format(" r{}:{},{},{}", code, a, b, c);
    _scriptReports(code, a, b, c);
}

void ReplayRecorder::onEvent(const std::string& name, const OptionalText& payload) {
    _line += fmt::format(" e{}:{}", name, payload.value_or("null"));
    _scriptEvents(name, payload);
}

}  // namespace cb
