#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"
#include "engine/core/Value.h"

namespace cb {

class BattleLogicalControler;

/// Plays the battle's sounds by their short names.
class BattleSoundControler : public Object {
public:
    explicit BattleSoundControler(BattleLogicalControler* controler);

    void setData() { soundTimeCache.clear(); }

    /// With `lastTime` above 0 the sound takes the cover channel, and is stopped after that many logic frames.
    void playSound(std::string_view soundName, int lastTime = -1);
    /// Stops the cover channel, whichever sound it plays by now.
    void stopSound(const Value& soundName);
    void delayPlaySound(const Value& soundName);
    /// `params` is a JSON array [_, _, name, lastTime].
    void playSoundByParams(const Value& params);
    /// Engine frames that must pass before the sound starts again.
    int getSoundInterval(std::string_view soundName) const;

    BattleLogicalControler* controler;
    OrderedMap<std::string, int> soundTimeCache;

private:
    static void copySoundInterValMap();
    std::string_view pathOf(std::string_view soundName);

    static const OrderedMap<std::string, int> _soundIntervalMap;
    std::map<std::string, std::string, std::less<>> _paths;  ///< by name, so that a hit's sound builds no text
};

}  // namespace cb
