#pragma once

namespace cb {

/// Tells whether an object's movement and delayed calls go on while the battle is paused for a skill.
class IRunWithSkillPause {
public:
    virtual bool isRunWithSkillPause() const = 0;

protected:
    ~IRunWithSkillPause() = default;
};

}  // namespace cb
