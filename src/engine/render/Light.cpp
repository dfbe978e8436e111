/*
 * Lists a light's values for Fields, and makes an enabled light with isSun the current sun,
 * replacing any before it.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSettings.h"
#include "engine/scene/Fields.h"

namespace cb {

void Light::describe(Fields& fields) {
    fields("color", color);
    fields("intensity", intensity);
    fields("cullingMask", cullingMask);
    fields("shadows", shadows, {"none", "hard", "soft"});
    fields("sun", isSun);
}

void Light::onEnable() {
    if (isSun) RenderSettings::sun = this;
}

}  // namespace cb
