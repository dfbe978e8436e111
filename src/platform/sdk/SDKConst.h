#pragma once

#include <string>

namespace cb {

/// The event names and login results that the SDK facade shares with the scripts, which may change them.
struct SDKConst {
    static inline std::string event_login_result = "event_login_result";
    static inline std::string event_init_result = "event_init_result";
    static inline std::string event_call_exit_game = "event_call_exit_game";

    static inline int login_reult_success = 1;
    static inline int login_reult_cachelogin = 2;
    static inline int login_reult_cancle = 3;
    static inline int login_reult_nocache = 4;
    static inline int login_reult_noauthority = 5;
    static inline int login_reult_error = 6;
};

}  // namespace cb
