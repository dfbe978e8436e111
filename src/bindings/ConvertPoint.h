#pragma once

#include "engine/script/Convert.h"
#include "framework/maths/PointExpand.h"

namespace cb {

/// What scripts know as a `PointExpand`.
struct ScriptPoint : Object, PointExpand {
    explicit ScriptPoint(PointExpand point) : PointExpand(point) {}
};

/// As a copy. A plain {x, y, z} is taken too.
template <>
struct Convert<PointExpand> {
    static bool fits(ScriptIn in) { return Convert<ScriptPoint>::fits(in) || Convert<Vec3>::fits(in); }
    static PointExpand from(ScriptIn in) {
        if (!Convert<Vec3>::fits(in)) return static_cast<PointExpand&>(Convert<ScriptPoint>::from(in));
        const Vec3 v = Convert<Vec3>::from(in);
        return {v.x, v.y, v.z};
    }
    static void to(ScriptOut out, const PointExpand& point) { Convert<ScriptPoint>::to(out, ScriptPoint(point)); }
};

}  // namespace cb
