#pragma once

namespace cb {

class IRunWithSkillPause {
public:
    /// Whether the object's movement and delayed calls go on while the battle is paused for a skill show.
    virtual bool isRunWithSkillPause() const = 0;

protected:
    ~IRunWithSkillPause() = default;
};

}  // namespace cb
