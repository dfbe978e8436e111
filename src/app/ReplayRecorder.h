#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "battle/core/BattleSceneManager.h"
#include "framework/services/MessageManager.h"

namespace cb {

/// Writes what a battle did, one line for each engine frame on which one runs or reports: the frame, the logic frame,
/// every report to the scripts and every event they were sent, and each object's position as the bits of its floats.
/// Two runs of one battle with one seed and touches give the same file; a difference is the first frame that went
/// astray. With `drawEvery` above 0, every so many frames are also drawn, headless, which must change nothing.
///
///     ReplayRecorder recorder("normal.replay", 10);
class ReplayRecorder {
public:
    /// Throws `EngineError` when the file cannot be written.
    ReplayRecorder(const std::filesystem::path& file, int drawEvery);
    ReplayRecorder(const ReplayRecorder&) = delete;
    ~ReplayRecorder();

private:
    /// The scripts set the callbacks when they like; each frame puts ours before theirs again.
    void interpose();
    void writeFrame();

    void onHeroReport(InstanceHero* hero, int code, int a, int b);
    void onReport(int code, int a, int b, int c);
    void onEvent(const std::string& name, const OptionalText& payload);

    std::FILE* _file = nullptr;
    int _drawEvery = 0;
    std::string _line;  ///< what the frame reported so far
    battleHeroIntThreeDelegate _heroReports, _scriptHeroReports;
    intFourDelegate _reports, _scriptReports;
    stringTwoDelegate _events, _scriptEvents;
};

}  // namespace cb
