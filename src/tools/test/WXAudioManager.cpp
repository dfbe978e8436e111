/*
 * Hands out one shared manager, constructed on the first call.
 */
#include "tools/test/WXAudioManager.h"

namespace cb::wxexp {

WXAudioManager& WXAudioManager::instance() {
    static WXAudioManager manager;
    return manager;
}

}  // namespace cb::wxexp
