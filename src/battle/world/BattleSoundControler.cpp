/*
 * Turns short sound names into asset paths and passes them to the shared AudioManager, doing
 * nothing while there is none. A sound with a duration also schedules its own stop through the
 * battle controller's callbacks.
 */
#include "battle/world/BattleSoundControler.h"

#include "battle/core/BattleLogicalControler.h"
#include "framework/services/AudioManager.h"

namespace cb {
namespace {

constexpr std::string_view soundBundle = "soundab";

}  // namespace

const OrderedMap<std::string, int> BattleSoundControler::_soundIntervalMap{{"Assets/Sound/coin_collect.mp3", 30}};

BattleSoundControler::BattleSoundControler(BattleLogicalControler* controler) : controler(controler) {
    copySoundInterValMap();
}

void BattleSoundControler::copySoundInterValMap() {
    if (!AudioManager::Am) return;
    for (const auto& [path, interval] : _soundIntervalMap) AudioManager::Am->setSoundIntervalMap(path, interval);
}

// Each path is looked up once and then kept. The returned view points into the map's node, which
// stays in place when further names are added.
std::string_view BattleSoundControler::pathOf(std::string_view soundName) {
    auto known = _paths.find(soundName);
    if (known == _paths.end()) known = _paths.emplace(soundName, AudioManager::getSoundPath(soundName)).first;
    return known->second;
}

void BattleSoundControler::playSound(std::string_view soundName, int lastTime) {
    if (!AudioManager::Am) return;
    // A duration of 30 holds the sound and stops it 30 logic frames later; with 0 or the default
    // -1 no stop is scheduled.
    const bool isHeld = lastTime > 0;
    AudioManager::Am->PlaySound(pathOf(soundName), soundBundle, isHeld);
    if (isHeld) controler->setCallBack(lastTime, {this, &BattleSoundControler::stopSound}, this, soundName);
}

void BattleSoundControler::stopSound(const Value& soundName) {
    if (AudioManager::Am) AudioManager::Am->StopSound(soundName.asText());
}

void BattleSoundControler::delayPlaySound(const Value& soundName) {
    playSound(soundName.asText());
}

// The first two entries are skipped; the name is at index 2 and the duration at index 3.
void BattleSoundControler::playSoundByParams(const Value& params) {
    const Json list = params.asJson();
    playSound(list[2].asString(), list[3].asInt());
}

int BattleSoundControler::getSoundInterval(std::string_view soundName) const {
    return _soundIntervalMap.valueOr(soundName, AudioManager::defaultSoundInterval);
}

}  // namespace cb
