#pragma once

#include "engine/core/Console.h"

namespace cb::fuzz {

/// Error lines are the expected answer to most inputs; printing them would only slow the run down.
inline void silenceConsole() {
    Console::output = [](LogLevel, std::string_view) {};
}

}  // namespace cb::fuzz
