/*
 * Turns script records into vectors, quaternions and colours: each reader gives `readRecord` the
 * member letters and, in the same order, the addresses to fill, then returns the filled local. The
 * throw behind `objectFrom` is here too.
 */
#include "engine/script/Convert.h"

namespace cb {

void rejectClass(const Object& given, const std::type_info& wanted) {
    throw ScriptTypeError("expected a " + classNameOf(wanted) + ", not a " + classNameOf(given));
}

Vec2 Convert<Vec2>::from(ScriptIn in) {
    Vec2 v;
    in.readRecord("xy", 2, {&v.x, &v.y});
    return v;
}

Vec3 Convert<Vec3>::from(ScriptIn in) {
    Vec3 v;
    in.readRecord("xyz", 2, {&v.x, &v.y, &v.z});
    return v;
}

Vec4 Convert<Vec4>::from(ScriptIn in) {
    Vec4 v;
    in.readRecord("xyzw", 4, {&v.x, &v.y, &v.z, &v.w});
    return v;
}

Quat Convert<Quat>::from(ScriptIn in) {
    Quat q;
    in.readRecord("xyzw", 4, {&q.x, &q.y, &q.z, &q.w});
    return q;
}

Color Convert<Color>::from(ScriptIn in) {
    Color c;
    in.readRecord("rgba", 3, {&c.r, &c.g, &c.b, &c.a});
    return c;
}

}  // namespace cb
