/*
 * Holds three role kinds as plain integers, numbered from 1.
 */
#pragma once

namespace cb {

struct RoleType {
    static constexpr int ROLE = 1;
    static constexpr int HERO = 2;
    static constexpr int MONSTER = 3;
};

}  // namespace cb
