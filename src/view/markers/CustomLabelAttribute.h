#pragma once

#include <string>

namespace cb {

/// The label that an editor shows for a field, in place of the field's own name.
struct CustomLabelAttribute {
    explicit CustomLabelAttribute(std::string name) : name(std::move(name)) {}

    std::string name;
};

}  // namespace cb
